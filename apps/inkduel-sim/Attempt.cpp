/*
 * Writes and reads the rows of the attempts table, with the header, the writer and the parser
 * sharing one order of fifteen columns. A change to the columns must be made in all three. Text
 * cells are written without quoting, so they must hold no comma or line break.
 */
#include "apps/inkduel-sim/Attempt.h"

#include <charconv>
#include <cstdio>
#include <sstream>

std::string AttemptCsvHeader() {
    return "player,stage,try,result,battle_seconds,hp_left,hp_max,coins_before,coins_after,attack_level,"
           "hp_level,ink_level,off_coin_level,fever,summoned";
}

std::string ToCsvLine(const AttemptRow& r) {
    char seconds[32];
    // Three decimals, so a time read back is exact only to the millisecond.
    std::snprintf(seconds, sizeof seconds, "%.3f", r.battleSeconds);
    std::ostringstream out;
    out << r.player << ',' << r.stage << ',' << r.attempt << ',' << r.result << ',' << seconds << ','
        << r.hpLeft << ',' << r.hpMax << ',' << r.coinsBefore << ',' << r.coinsAfter << ',' << r.attackLevel
        << ',' << r.hpLevel << ',' << r.inkLevel << ',' << r.offCoinLevel << ',' << r.fever << ','
        << r.summoned;
    return out.str();
}

// Fields are stored as they parse, so after a false return `r` may be partly overwritten. The
// header has fifteen cells too and is refused at its first number.
bool ParseCsvLine(const std::string& line, AttemptRow& r) {
    std::vector<std::string> cells;
    std::string cell;
    std::istringstream in(line);
    while (std::getline(in, cell, ',')) cells.push_back(cell);
    // getline gives no cell after a final comma, so a row with an empty `summoned` would count
    // fourteen.
    if (!line.empty() && line.back() == ',') cells.emplace_back();
    if (cells.size() != 15) return false;
    auto toInt = [](const std::string& s, int& v) {
        auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        // The number must fill the whole cell: "12x" is refused.
        return ec == std::errc() && p == s.data() + s.size();
    };
    int* ints[] = {&r.player, &r.stage, &r.attempt};
    for (int i = 0; i < 3; ++i)
        if (!toInt(cells[i], *ints[i])) return false;
    r.result = cells[3];
    try {
        r.battleSeconds = std::stod(cells[4]);
    } catch (...) {
        return false;
    }
    int* rest[] = {&r.hpLeft,  &r.hpMax,    &r.coinsBefore,  &r.coinsAfter, &r.attackLevel,
                   &r.hpLevel, &r.inkLevel, &r.offCoinLevel, &r.fever};
    for (int i = 0; i < 9; ++i)
        if (!toInt(cells[5 + i], *rest[i])) return false;
    r.summoned = cells[14];
    return true;
}
