// TableError: a table that cannot be used. what() is one line naming the table, the line, the column and
// the broken rule; the app prints it and exits with status 3.
#pragma once
#include <stdexcept>
#include <string>
#include <string_view>

class TableError : public std::runtime_error {
public:
    explicit TableError(const std::string& line) : std::runtime_error(line) {}

    // "TABLE: table_stageA line 12 column enemyHpValue: <rule>"
    static TableError At(std::string_view table, int line, std::string_view column, std::string_view rule) {
        return TableError("TABLE: " + std::string(table) + " line " + std::to_string(line) + " column " +
                          std::string(column) + ": " + std::string(rule));
    }
    // "TABLE: table_stageA: <rule>", for faults of the whole file.
    static TableError Whole(std::string_view table, std::string_view rule) {
        return TableError("TABLE: " + std::string(table) + ": " + std::string(rule));
    }
};
