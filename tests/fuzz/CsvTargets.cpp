// The CSV reader, checked against its regular-expression definition, and the whole table load.
#include <cmath>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include "engine/platform/Platform.h"
#include "game/data/CSVReader.h"
#include "game/data/DataManager.h"
#include "game/data/TableError.h"
#include "game/services/RemoteConfigData.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/FuzzTargets.h"

namespace fuzz {

namespace {

// The regex forms are slow and recurse per character; they judge only short texts.
constexpr size_t kRegexTextLimit = 256;
constexpr size_t kRegexLineLimit = 64;

std::vector<std::string> RegexPieces(const std::string& text, const std::regex& re) {
    std::vector<std::string> out;
    for (std::sregex_token_iterator it(text.begin(), text.end(), re, -1), end; it != end; ++it)
        out.push_back(it->str());
    return out;
}

}  // namespace

void Csv(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<CSVReader::Row> rows = CSVReader::Parse(text);
    int previous = 1;
    for (const CSVReader::Row& row : rows) {
        FUZZ_CHECK(row.line > previous);
        previous = row.line;
        for (const auto& cell : row.cells)
            if (const float* f = std::get_if<float>(&cell.second)) FUZZ_CHECK(std::isfinite(*f));
    }
    if (size > kRegexTextLimit) return;
    std::vector<std::string> lines = CSVReader::SplitLines(text);
    FUZZ_CHECK(lines == RegexPieces(text, CSVReader::LINE_SPLIT_RE));
    for (const std::string& line : lines) {
        if (line.empty() || line.size() > kRegexLineLimit) continue;
        std::vector<std::string> fast = CSVReader::SplitCells(line);
        std::vector<std::string> viaRegex = RegexPieces(line, CSVReader::SPLIT_RE);
        // The token iterator drops a trailing empty piece; compare on that form.
        while (!fast.empty() && fast.back().empty() && fast.size() > viaRegex.size()) fast.pop_back();
        FUZZ_CHECK(fast == viaRegex);
    }
}

namespace {

struct TableFolder {
    std::filesystem::path dir;
    engine::Engine engine;
    std::map<std::string, std::string> shipped;  // table name -> text
    std::vector<std::string> names;

    TableFolder() {
        dir = ScratchDir() / "tables";
        std::filesystem::create_directories(dir);
        for (const auto& entry : std::filesystem::directory_iterator(ShippedTables())) {
            if (entry.path().extension() != ".csv") continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::ostringstream s;
            s << in.rdbuf();
            shipped[entry.path().stem().string()] = s.str();
            names.push_back(entry.path().stem().string());
            WriteFile(dir / entry.path().filename(), s.str());
        }
        FUZZ_CHECK(!names.empty());
        engine.MakeCurrent();
        engine::PlatformDesc desc;
        desc.tablesDir = dir;
        engine.SetPlatform(std::make_unique<engine::Platform>(desc));
    }

    // The table whose header the text starts with, so the shipped files seed their own table; else one
    // chosen by the size.
    const std::string& Choose(const std::string& text) const {
        std::string first = text.substr(0, text.find_first_of("\r\n"));
        for (const auto& [name, content] : shipped)
            if (content.substr(0, content.find_first_of("\r\n")) == first) return name;
        return names[text.size() % names.size()];
    }
};

}  // namespace

void Tables(const uint8_t* data, size_t size) {
    QuietLog();
    // Never destroyed, like the shipped engine, whose reason holds for this one too.
    static TableFolder& folder = *new TableFolder;
    folder.engine.MakeCurrent();
    std::string text(reinterpret_cast<const char*>(data), size);
    const std::string& name = folder.Choose(text);
    WriteFile(folder.dir / (name + ".csv"), text);
    // Either stage table is read, as the remote choice decides; the size picks one per input.
    RemoteConfigData::stageTableType = size % 2 ? E_TABLE_STAGE_TYPE::B : E_TABLE_STAGE_TYPE::A;
    DataManager dm;
    bool loaded = false;
    try {
        dm.Init();
        loaded = true;
    } catch (const TableError& e) {
        // One line that names the table.
        std::string what = e.what();
        FUZZ_CHECK(what.rfind("TABLE: ", 0) == 0);
        FUZZ_CHECK(what.find('\n') == std::string::npos);
    }
    if (loaded) {
        FUZZ_CHECK(dm.IsLoaded());
        int top = dm.GetMaxStage();
        for (int stage : {1, 2, top, top + 1, top + 37, 100000})
            if (stage >= 1) FUZZ_CHECK(dm.GetInfiniteStageData(stage) != nullptr);
        for (int level = -1; level < 4; ++level)
            for (E_UPGRADE_TYPE type :
                 {E_UPGRADE_TYPE::ATTACK, E_UPGRADE_TYPE::INK, E_UPGRADE_TYPE::HP, E_UPGRADE_TYPE::OFF_COIN})
                (void)dm.GetUpgradePrice(type, level);
    }
    RemoteConfigData::stageTableType = E_TABLE_STAGE_TYPE::A;
    WriteFile(folder.dir / (name + ".csv"), folder.shipped.at(name));
}

}  // namespace fuzz
