// How a simulated player plays, read from a small JSON file (policies/NAME.json): how well it draws,
// how late it reacts, how it spends, how often it watches rewarded videos and when it gives up.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "apps/autoplay/Battle.h"

// Which wanted upgrade a player buys next: the cheapest, the first in its order, or the one of the lowest
// level (the levels kept even, as a player who knows every kind matters would).
enum class SpendRule { Cheapest, InOrder, LowestLevel };

struct SimPolicy {
    std::string name;
    int propsLinked = 1;   // strokes from props to the weapon base, at most the props on screen
    float aimNoise = 0;    // reference pixels of scatter around each stroke's end points
    int strokeSteps = 12;  // pointer moves a stroke takes
    float powerRate = 0;   // chance of a power drawing when the fever gauge allows one
    float powerWander = 0.07f, powerTremble = 0.02f;  // the hand's noise while tracing one
    autoplay::BattleStyle battle;  // a simulated player steps closer after 300 quiet turns unless told
    SimPolicy() { battle.stallTurns = 300; }
    std::vector<std::string> spendOrder;        // upgrade kinds: ATTACK, HP, INK, OFF_COIN
    SpendRule spendRule = SpendRule::Cheapest;  // spend.rule: "cheapest", "inOrder" or "lowestLevel"
    int keepCoins = 0;                          // coins never spent
    float skinRate = 0;                         // chance of trying the skin shop's random buy at home
    float rewardedRate = 0;                     // chance of watching the result screen's rewarded video
    int giveUpAfterFails = 10;                  // fails on one stage after which the player quits
};

struct PolicyLoad {
    SimPolicy policy;
    std::string error;  // "POLICY: file: ..." naming the key, when the file is bad
};

// NAME is a shipped policy (casual, skilled, spender) or a path to a JSON file. Unknown keys and values
// of the wrong type are refused with the key named.
PolicyLoad LoadPolicy(const std::string& nameOrFile, const std::filesystem::path& shippedDir);
PolicyLoad ParsePolicy(const std::string& text, const std::string& where);
