// Reads analytics JSON Lines (the game's own event schema) as a stream and sums them up by stage: how many
// players reach each stage, win rate and tries, time per stage, coins earned and upgrade prices paid, ad
// impressions, and the difficulty spikes.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct StageRow {
    int stage = 0;
    int reached = 0;   // players who came to the stage
    int attempts = 0;  // battles ended with a clear or a fail
    int clears = 0;
    double winRate = 0;      // clears / attempts
    double medianTries = 0;  // per player: battles fought on the stage until its clear or giving up
    double p90Tries = 0;
    double medianPlaySeconds = 0;    // per player: the play times of every try, from play_end
    double medianBattleSeconds = 0;  // per player: the battle times of every try, from stage_end
    double coinsEarned = 0;          // coins earned on the stage per player who reached it
    double medianUpgradePrice = 0;   // of the upgrades bought on the stage; 0 when none were
    int upgradesBought = 0;
    int interstitials = 0, rewarded = 0, banners = 0;  // impressions
    bool spike = false;                                // median tries more than twice its neighbours'
};

struct RunStats {
    std::string label;
    int64_t events = 0;
    int64_t badLines = 0;
    int players = 0;
    std::vector<StageRow> stages;  // stage 1 up to the last stage anyone fought
};

// Every *.jsonl below a folder, or the file itself; sorted, so the report does not depend on the order
// the file system lists them in.
std::vector<std::filesystem::path> FindLogs(const std::vector<std::filesystem::path>& inputs);
// Empty `error` on success; a line that is not JSON is counted, not fatal.
RunStats ReadRun(const std::vector<std::filesystem::path>& logs, const std::string& label,
                 std::string& error);
// A stage whose median tries are more than twice those of each of its neighbours.
void MarkSpikes(std::vector<StageRow>& stages);
