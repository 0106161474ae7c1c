/*
 * Compares the whole text with the copy kept under its name, parsing on a difference.
 */
#include "game/data/TableCache.h"

#include <utility>

std::shared_ptr<const TableCache::Rows> TableCache::RowsOf(std::string_view name, std::string text) {
    auto it = kept_.find(std::string(name));
    if (it != kept_.end() && it->second.text == text) return it->second.rows;
    auto rows = std::make_shared<const Rows>(CSVReader::Parse(text));
    ++parseCount_;
    // Replaced rows live on while a caller holds them.
    kept_.insert_or_assign(std::string(name), Kept{std::move(text), rows});
    return rows;
}
