#include "game/data/CSVReader.h"

const std::regex CSVReader::SPLIT_RE(R"(,(?=(?:[^"]*"[^"]*")*(?![^"]*")))");
const std::regex CSVReader::LINE_SPLIT_RE("\r\n|\n\r|\n|\r");

const CSVReader::Value* CSVReader::Row::Find(const std::string& column) const {
    auto it = cells.find(column);
    return it == cells.end() ? nullptr : &it->second;
}
std::optional<std::vector<CSVReader::Row>> CSVReader::Read(std::string_view) { return std::nullopt; }
std::vector<CSVReader::Row> CSVReader::Parse(std::string_view) { return {}; }
std::vector<std::string> CSVReader::SplitLines(std::string_view) { return {}; }
std::vector<std::string> CSVReader::SplitCells(std::string_view) { return {}; }
std::string CSVReader::TrimCell(std::string_view cell) { return std::string(cell); }
CSVReader::Value CSVReader::Classify(const std::string& cell) { return cell; }
std::optional<int32_t> CSVReader::ParseInt(std::string_view) { return std::nullopt; }
std::optional<float> CSVReader::ParseFloat(std::string_view) { return std::nullopt; }
