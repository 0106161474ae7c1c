// StringTable: the texts a player sees, one row a key and one column a language, read from a UTF-8
// table with RFC 4180 quoting (a quoted cell may hold commas, doubled quotes and line breaks). The first
// column is the key; the header names the languages by their codes ("en", "pt-BR").
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class StringTable {
public:
    // Nullopt with `error` set ("line 4: ...") when the text is not such a table.
    static std::optional<StringTable> Parse(std::string_view csv, std::string& error);

    // The language codes in the header's order.
    const std::vector<std::string>& languages() const { return languages_; }
    // The keys in the table's order.
    const std::vector<std::string>& keys() const { return keys_; }
    bool HasLanguage(std::string_view code) const;
    // Null when the key is unknown, the language is not a column, or the cell is empty.
    const std::string* Find(std::string_view key, std::string_view language) const;

private:
    std::vector<std::string> languages_;
    std::vector<std::string> keys_;
    // Row after row, one cell a language: a hundred short rows, searched in order (smaller on the page
    // than a hash map, and quick enough for texts looked up when a screen is built).
    std::vector<std::string> cells_;
};
