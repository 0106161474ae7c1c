// One try of one stage by one simulated player: a row of attempts.csv.
#pragma once
#include <istream>
#include <ostream>
#include <string>
#include <vector>

struct AttemptRow {
    int player = 0;
    int stage = 0;
    int attempt = 0;  // 1 for the first try of the stage
    // win, fail, back (a battle that never ended, left with the home button; counts as a fail for giving
    // up) or stuck (the game stopped answering the player's input).
    std::string result;
    double battleSeconds = 0;
    int hpLeft = 0, hpMax = 0;
    int coinsBefore = 0, coinsAfter = 0;
    int attackLevel = 0, hpLevel = 0, inkLevel = 0, offCoinLevel = 0;  // at the fight
    int fever = 0;                                                     // the gauge at the fight
    std::string summoned;                                              // sketch type of a summoned weapon
};

std::string AttemptCsvHeader();
std::string ToCsvLine(const AttemptRow& row);
// False for a line that is not a row (the header, a blank line, a broken line).
bool ParseCsvLine(const std::string& line, AttemptRow& row);
