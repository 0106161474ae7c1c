#include "game/data/StringTable.h"

#include <algorithm>
#include <iterator>

namespace {

// Splits RFC 4180 text into records of cells; false (with `error`) on a stray or unclosed quote.
bool SplitRecords(std::string_view text, std::vector<std::vector<std::string>>& records, std::string& error) {
    std::vector<std::string> record;
    std::string cell;
    bool quoted = false, afterQuote = false, any = false;
    int line = 1;
    auto endCell = [&] {
        record.push_back(std::move(cell));
        cell.clear();
        afterQuote = false;
    };
    auto endRecord = [&] {
        endCell();
        records.push_back(std::move(record));
        record.clear();
        any = false;
    };
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (quoted) {
            if (c == '"') {
                if (i + 1 < text.size() && text[i + 1] == '"') {
                    cell += '"';
                    ++i;
                } else {
                    quoted = false;
                    afterQuote = true;
                }
            } else {
                if (c == '\n') ++line;
                cell += c;
            }
            continue;
        }
        if (c == ',') {
            endCell();
            any = true;
        } else if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            if (any || !cell.empty() || !record.empty()) endRecord();
            ++line;
        } else if (c == '"') {
            if (!cell.empty() || afterQuote) {
                error = "line " + std::to_string(line) + ": a quote inside an unquoted cell";
                return false;
            }
            quoted = true;
            any = true;
        } else {
            if (afterQuote) {
                error = "line " + std::to_string(line) + ": text after a closing quote";
                return false;
            }
            cell += c;
            any = true;
        }
    }
    if (quoted) {
        error = "line " + std::to_string(line) + ": a quoted cell is not closed";
        return false;
    }
    if (any || !cell.empty() || !record.empty()) endRecord();
    return true;
}

}  // namespace

std::optional<StringTable> StringTable::Parse(std::string_view csv, std::string& error) {
    constexpr std::string_view bom = "\xEF\xBB\xBF";
    if (csv.substr(0, bom.size()) == bom) csv.remove_prefix(bom.size());
    std::vector<std::vector<std::string>> records;
    if (!SplitRecords(csv, records, error)) return std::nullopt;
    if (records.empty() || records[0].size() < 2 || records[0][0] != "key") {
        error = "line 1: the header must be key followed by language codes";
        return std::nullopt;
    }
    StringTable table;
    table.languages_.assign(records[0].begin() + 1, records[0].end());
    for (size_t r = 1; r < records.size(); ++r) {
        std::vector<std::string>& cells = records[r];
        std::string where = "row " + std::to_string(r + 1);
        if (cells.size() != records[0].size()) {
            error = where + ": " + std::to_string(cells.size()) + " cells, the header has " +
                    std::to_string(records[0].size());
            return std::nullopt;
        }
        std::string key = std::move(cells[0]);
        bool twice = std::find(table.keys_.begin(), table.keys_.end(), key) != table.keys_.end();
        if (key.empty() || twice) {
            error = where + ": the key " + (key.empty() ? "is empty" : "'" + key + "' is given twice");
            return std::nullopt;
        }
        table.keys_.push_back(std::move(key));
        table.cells_.insert(table.cells_.end(), std::make_move_iterator(cells.begin() + 1),
                            std::make_move_iterator(cells.end()));
    }
    return table;
}

bool StringTable::HasLanguage(std::string_view code) const {
    return std::find(languages_.begin(), languages_.end(), code) != languages_.end();
}

const std::string* StringTable::Find(std::string_view key, std::string_view language) const {
    auto row = std::find(keys_.begin(), keys_.end(), key);
    if (row == keys_.end()) return nullptr;
    auto column = std::find(languages_.begin(), languages_.end(), language);
    if (column == languages_.end()) return nullptr;
    size_t at = static_cast<size_t>(row - keys_.begin()) * languages_.size() +
                static_cast<size_t>(column - languages_.begin());
    const std::string& cell = cells_[at];
    return cell.empty() ? nullptr : &cell;
}
