#include "game/data/CSVReader.h"

#include <charconv>

#include "engine/core/Compat.h"
#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"

namespace {
bool IsSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string_view StripSpace(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

}  // namespace

const CSVReader::Value* CSVReader::Row::Find(const std::string& column) const {
    auto it = cells.find(column);
    return it == cells.end() ? nullptr : &it->second;
}

std::optional<std::vector<CSVReader::Row>> CSVReader::Read(std::string_view file) {
    auto text = engine::Engine::Current().platform().LoadTextResource(file);
    if (!text) return std::nullopt;
    return Parse(*text);
}

std::vector<CSVReader::Row> CSVReader::Parse(std::string_view text) {
    // Editors on some systems start a UTF-8 file with a byte-order mark; it is no part of the first column.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
    std::vector<Row> rows;
    std::vector<std::string> lines = SplitLines(text);
    if (lines.size() < 2) return rows;
    std::vector<std::string> header = SplitCells(lines[0]);
    for (size_t i = 1; i < lines.size(); ++i) {
        std::vector<std::string> cells = SplitCells(lines[i]);
        if (cells.empty() || cells[0].empty()) continue;
        Row row;
        row.line = static_cast<int>(i) + 1;
        for (size_t j = 0; j < header.size() && j < cells.size(); ++j)
            row.cells.insert_or_assign(header[j], Classify(TrimCell(cells[j])));
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<std::string> CSVReader::SplitLines(std::string_view text) {
    // The cuts of LINE_SPLIT_RE in one pass: the text before each line break, then the rest unless it is
    // empty (a text with no break at all is one line, even when empty).
    std::vector<std::string> out;
    size_t start = 0;
    bool cut = false;
    for (size_t i = 0; i < text.size();) {
        char c = text[i];
        if (c != '\r' && c != '\n') {
            ++i;
            continue;
        }
        // CR LF and LF CR count as one break, but two LFs are two breaks with an empty line
        // between. Quotes are not looked at, so a break inside a quoted cell cuts it as well.
        bool pair =
            i + 1 < text.size() && ((c == '\r' && text[i + 1] == '\n') || (c == '\n' && text[i + 1] == '\r'));
        out.emplace_back(text.substr(start, i - start));
        i += pair ? 2 : 1;
        start = i;
        cut = true;
    }
    if (!cut || start < text.size()) out.emplace_back(text.substr(start));
    return out;
}

std::vector<std::string> CSVReader::SplitCells(std::string_view line) {
    // Same cuts as SPLIT_RE (a comma followed by an even number of quotes to the end of the line), found
    // in one pass from the right; the regex costs a scan of the rest of the line at every comma.
    std::vector<std::string> out;
    if (line.empty()) return out;
    std::vector<size_t> cuts;
    size_t quotesAfter = 0;
    // In a,"b,c",d the comma before d has 0 quotes after it and cuts, the one between b and c has
    // 1 and stays, and the one after a has 2 and cuts.
    for (size_t i = line.size(); i-- > 0;) {
        if (line[i] == '"')
            ++quotesAfter;
        else if (line[i] == ',' && quotesAfter % 2 == 0)
            cuts.push_back(i);
    }
    size_t start = 0;
    // The cuts were collected from right to left, so they are walked backwards to give the cells
    // in line order.
    for (auto it = cuts.rbegin(); it != cuts.rend(); ++it) {
        out.emplace_back(line.substr(start, *it - start));
        start = *it + 1;
    }
    out.emplace_back(line.substr(start));
    return out;
}

// Strips all quotes from both ends, however many there are, and drops backslashes anywhere; quotes
// inside the cell stay.
std::string CSVReader::TrimCell(std::string_view cell) {
    auto isTrim = [](char c) { return c == TRIM_CHARS[0]; };
    while (!cell.empty() && isTrim(cell.front())) cell.remove_prefix(1);
    while (!cell.empty() && isTrim(cell.back())) cell.remove_suffix(1);
    std::string out;
    out.reserve(cell.size());
    for (char c : cell)
        if (c != '\\') out.push_back(c);
    return out;
}

CSVReader::Value CSVReader::Classify(const std::string& cell) {
    // Int goes first, since ParseFloat would accept whole numbers as well: 3 becomes an int and
    // 3.0 a float.
    if (auto i = ParseInt(cell)) return *i;
    if (auto f = ParseFloat(cell)) return *f;
    return cell;
}

std::optional<int32_t> CSVReader::ParseInt(std::string_view text) {
    text = StripSpace(text);
    // from_chars takes a minus but no plus, so the plus is removed here. A minus right after it is
    // refused, or +-5 would read as -5.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    int32_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, 10);
    // The whole text must be used up and fit 32 bits. 12a fails here and ends as text, while
    // 3000000000 overflows and Classify goes on to read it as a float.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<float> CSVReader::ParseFloat(std::string_view text) {
    text = StripSpace(text);
    std::string plain;
    plain.reserve(text.size());
    size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-') plain.push_back('-');
        ++i;
    }
    // Group separators may stand among the digits before the decimal point.
    bool digits = false, point = false;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (c >= '0' && c <= '9') {
            digits = true;
            plain.push_back(c);
        } else if (c == ',' && !point && digits) {
            // The separator is dropped, so 1,234.5 reads as 1234.5; a comma before the first digit
            // or after the point makes the cell text.
            continue;
        } else if (c == '.' && !point) {
            point = true;
            plain.push_back(c);
        } else if ((c == 'e' || c == 'E') && digits) {
            // The exponent is passed on as it stands; the check that the whole text was used
            // refuses a malformed one.
            plain.append(text.substr(i));
            break;
        } else {
            return std::nullopt;
        }
    }
    if (!digits) return std::nullopt;
    float value = 0;
    auto [end, ec] = engine::FromChars(plain.data(), plain.data() + plain.size(), value);
    if (ec != std::errc() || end != plain.data() + plain.size()) return std::nullopt;
    return value;
}
