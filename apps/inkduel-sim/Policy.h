// How a simulated player plays, read from a small JSON file (policies/NAME.json): how well it draws,
// how late it reacts, how it spends, how often it watches rewarded videos and when it gives up.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "apps/autoplay/Battle.h"

struct SimPolicy {
    std::string name;
    int propsLinked = 1;   // strokes from props to the weapon base, at most the props on screen
    float aimNoise = 0;    // reference pixels of scatter around each stroke's end points
    int strokeSteps = 12;  // pointer moves a stroke takes
    float powerRate = 0;   // chance of a power drawing when the fever gauge allows one
    float powerWander = 0.07f, powerTremble = 0.02f;  // the hand's noise while tracing one
    autoplay::BattleStyle battle;  // a simulated player steps closer after 300 quiet turns unless told
    SimPolicy() { battle.stallTurns = 300; }
    std::vector<std::string> spendOrder;  // upgrade kinds: ATTACK, HP, INK, OFF_COIN
    bool cheapestFirst = true;            // buy the cheapest of `spendOrder` first, else in its order
    int keepCoins = 0;                    // coins never spent
    float skinRate = 0;                   // chance of trying the skin shop's random buy at home
    float rewardedRate = 0;               // chance of watching the result screen's rewarded video
    int giveUpAfterFails = 10;            // fails on one stage after which the player quits
};

struct PolicyLoad {
    SimPolicy policy;
    std::string error;  // "POLICY: file ...: ..." when the file is bad
};

// NAME is a shipped policy (casual, skilled, spender) or a path to a JSON file.
PolicyLoad LoadPolicy(const std::string& nameOrFile, const std::filesystem::path& shippedDir);
PolicyLoad ParsePolicy(const std::string& text, const std::string& where);
