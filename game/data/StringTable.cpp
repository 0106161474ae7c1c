/*
 * Parses CSV text into a string table and answers look-ups in it. Parse hands the text to
 * ReadRecords, which calls back with each finished record: the first becomes the header, every
 * later one adds a key and its cells. The first fault found on either side stops the reading, and
 * the half-built table is dropped. Languages, keys and cells lie in separate vectors joined only
 * by position, and Find relies on that.
 */
#include "game/data/StringTable.h"

#include <algorithm>

namespace {

// One pass over RFC 4180 text, handing each finished record to `take` (which may refuse it with an
// error); false (with `error`) on a stray or unclosed quote. Cells are kept in one vector reused for
// every record, so the whole table is never held twice.
template <class Take>
bool ReadRecords(std::string_view text, std::string& error, Take take) {
    std::vector<std::string> record;
    std::string cell;
    // any tells a line holding just an empty quoted cell from a blank line: both leave cell and
    // record empty, but only the former is handed on.
    bool quoted = false, afterQuote = false, any = false;
    int line = 1;
    auto fail = [&](const char* what) {
        error = "line " + std::to_string(line) + ": " + what;
        return false;
    };
    auto endCell = [&] {
        record.push_back(std::move(cell));
        // A moved-from string has no guaranteed content, so it is emptied before the next cell.
        cell.clear();
        afterQuote = false;
    };
    for (size_t i = 0; i <= text.size(); ++i) {
        char c = i < text.size() ? text[i] : '\n';  // the last record needs no line break of its own
        if (quoted) {
            if (i == text.size()) return fail("a quoted cell is not closed");
            // Of a doubled quote the second is skipped and the first falls through to the append
            // below, so "a""b" yields a"b.
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                ++i;
            } else if (c == '"') {
                quoted = false;
                afterQuote = true;
                continue;
            } else if (c == '\n') {
                ++line;
            }
            cell += c;
        } else if (c == ',') {
            endCell();
            any = true;
        } else if (c == '\r' || c == '\n') {
            // CRLF is taken as one line end, otherwise line would count it twice; a lone CR ends a
            // record too.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            if (any || !cell.empty() || !record.empty()) {
                endCell();
                if (!take(record)) return false;
                record.clear();
                any = false;
            }
            ++line;
        } else if (c == '"') {
            if (!cell.empty() || afterQuote) return fail("a quote inside an unquoted cell");
            quoted = any = true;
        } else {
            if (afterQuote) return fail("text after a closing quote");
            cell += c;
            any = true;
        }
    }
    return true;
}

}  // namespace

std::optional<StringTable> StringTable::Parse(std::string_view csv, std::string& error) {
    constexpr std::string_view bom = "\xEF\xBB\xBF";
    // Left in place, the byte order mark would become part of the first cell, which would then not
    // equal key.
    if (csv.substr(0, bom.size()) == bom) csv.remove_prefix(bom.size());
    constexpr const char* kHeader = "line 1: the header must be key followed by language codes";
    StringTable table;
    bool header = true;
    // Counts records with the header as 1; blank lines and breaks inside quotes are not counted,
    // so it can differ from the file line.
    size_t row = 1;
    auto take = [&](std::vector<std::string>& cells) {
        if (header) {
            header = false;
            if (cells.size() < 2 || cells[0] != "key") {
                error = kHeader;
                return false;
            }
            table.languages_.assign(cells.begin() + 1, cells.end());
            return true;
        }
        ++row;
        std::string& key = cells[0];
        std::string fault;
        if (cells.size() != table.languages_.size() + 1)
            fault = std::to_string(cells.size()) + " cells, the header has " +
                    std::to_string(table.languages_.size() + 1);
        else if (key.empty())
            fault = "the key is empty";
        else if (std::find(table.keys_.begin(), table.keys_.end(), key) != table.keys_.end())
            fault = "the key '" + key + "' is given twice";
        if (!fault.empty()) {
            error = "row " + std::to_string(row) + ": " + fault;
            return false;
        }
        table.keys_.push_back(std::move(key));
        for (size_t c = 1; c < cells.size(); ++c) table.cells_.push_back(std::move(cells[c]));
        return true;
    };
    if (!ReadRecords(csv, error, take)) return std::nullopt;
    // Text without any record never reaches take, so the error is still unset here.
    if (header) {
        error = kHeader;
        return std::nullopt;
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
    // With three languages, the key at index 2 and the language at index 1 give cell 2 * 3 + 1 =
    // 7.
    size_t at = static_cast<size_t>(row - keys_.begin()) * languages_.size() +
                static_cast<size_t>(column - languages_.begin());
    const std::string& cell = cells_[at];
    return cell.empty() ? nullptr : &cell;
}
