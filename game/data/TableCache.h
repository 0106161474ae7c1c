// TableCache: the parsed rows of each game table, kept by name for as long as its owner lives (the
// content keeps one for the process), so a scene load parses only a table text it has not seen under
// that name. The text is still read every load: a table edited on disk, or the other stage table
// chosen, is parsed at the next load; an unchanged one is not parsed again.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "game/data/CSVReader.h"

class TableCache {
public:
    using Rows = std::vector<CSVReader::Row>;

    // The rows of `text`, read as table `name`; parsed now unless `name` was last parsed from this text.
    std::shared_ptr<const Rows> RowsOf(std::string_view name, std::string text);
    // Table texts parsed so far; the seam the tests count parses through.
    int parseCount() const { return parseCount_; }

private:
    struct Kept {
        std::string text;
        std::shared_ptr<const Rows> rows;
    };
    std::unordered_map<std::string, Kept> kept_;
    int parseCount_ = 0;
};
