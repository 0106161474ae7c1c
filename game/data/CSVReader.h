// CSVReader: turns a table's text into rows of typed cells. It knows the dialect (line and cell splitting,
// quote and backslash trimming, int/float/text classification) and nothing about any table's columns.
// Numbers use '.' as the decimal point whatever the locale.
#pragma once
#include <cstdint>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

class CSVReader {
public:
    // One cell: a 32-bit int, a 32-bit float or text, as the reader classified it.
    using Value = std::variant<int32_t, float, std::string>;

    struct Row {
        int line = 0;  // 1-based line of the text; the header is line 1
        std::unordered_map<std::string, Value> cells;
        const Value* Find(const std::string& column) const;
    };

    // Cuts at every comma followed by an even number of double quotes up to the end of the line.
    static const std::regex SPLIT_RE;
    // CR LF, LF CR, LF or CR, tried in that order.
    static const std::regex LINE_SPLIT_RE;
    static constexpr char TRIM_CHARS[] = {'"'};

    // Reads the text resource `file` ("Table/table_upgrade"); nullopt when it is missing.
    static std::optional<std::vector<Row>> Read(std::string_view file);
    // The same on text already in memory.
    static std::vector<Row> Parse(std::string_view text);

    // Pieces of the dialect, public so tests can pin them down.
    static std::vector<std::string> SplitLines(std::string_view text);
    static std::vector<std::string> SplitCells(std::string_view line);
    static std::string TrimCell(std::string_view cell);
    static Value Classify(const std::string& cell);
    static std::optional<int32_t> ParseInt(std::string_view text);
    static std::optional<float> ParseFloat(std::string_view text);
};
