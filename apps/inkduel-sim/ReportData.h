// Reads analytics JSON Lines (the game's own event schema) as a stream and sums them up by stage: how many
// players reach each stage, win rate and tries, time per stage, coins earned and upgrade prices paid, ad
// impressions, and the difficulty spikes.
//
// Ads, coins and upgrades are counted at the stage whose screens they belong to, from the order of a
// player's events: what follows a stage's start or end and precedes the next stage's start belongs to
// that stage (the game tags a result screen's events with the stage to come once the stage is won).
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
    double meanTries = 0;
    double p90Tries = 0;
    double medianPlaySeconds = 0;  // per player: the play times of every try, from play_end
    // Per player: the battle times of every try, each from the stage_start event to the stage_end event
    // (the events' own times; the game's whole-second stage_time where a log has no stage_start).
    double medianBattleSeconds = 0;
    double coinsEarned = 0;         // coins earned on the stage per player who reached it
    double medianUpgradePrice = 0;  // of the upgrades bought on the stage; 0 when none were
    int upgradesBought = 0;
    int interstitials = 0, rewarded = 0, banners = 0;  // impressions
    bool spike = false;                                // see MarkSpikes
    std::string whySpike;                              // "win rate 81.6 % against 100 % and 97.5 % beside it"
};

// What a run folder's run.json says of the run a report reads; empty for plain logs.
struct RunInfo {
    std::string folder;
    std::vector<std::pair<std::string, std::string>>
        settings;         // players, stages, policy, seed, tables, table
    std::string warning;  // "" for a complete run; else what is wrong ("still running", "incomplete: ...")
};

struct RunStats {
    std::string label;
    int64_t events = 0;
    int64_t badLines = 0;
    int players = 0;
    std::vector<StageRow> stages;  // stage 1 up to the last stage anyone fought
    std::vector<RunInfo> folders;  // the run folders read, in the order given
};

// What a report reads from its inputs: the logs and the run folders they come from.
struct LogSet {
    std::vector<std::filesystem::path> logs;
    std::vector<RunInfo> folders;
};

// The margins of the spike rules, stated on the page.
constexpr double kSpikeWinRateMargin = 0.10;   // win rate this much below both neighbours'
constexpr double kSpikeMeanTriesFactor = 1.5;  // mean tries this many times both neighbours'
// The changes against the compared run that are named.
constexpr double kChangeWinRate = 0.05;
constexpr double kChangeMeanTries = 0.20;  // relative

// Every *.jsonl below a folder, or the file itself; sorted, so the report does not depend on the order
// the file system lists them in. A run folder (one holding run.json) gives only the analytics logs of
// the players its run.json lists and that are complete.
LogSet CollectLogs(const std::vector<std::filesystem::path>& inputs);
std::vector<std::filesystem::path> FindLogs(const std::vector<std::filesystem::path>& inputs);
// Empty `error` on success; a line that is not JSON is counted, not fatal.
RunStats ReadRun(const std::vector<std::filesystem::path>& logs, const std::string& label,
                 std::string& error);
// A stage whose median tries are more than twice those of each of its neighbours, or whose win rate is
// kSpikeWinRateMargin below both neighbours', or whose mean tries are kSpikeMeanTriesFactor times both
// neighbours' (and a quarter of a try more).
void MarkSpikes(std::vector<StageRow>& stages);
// "stage 12: win rate 100 % → 81.6 %" for each stage whose win rate or mean tries moved by the margins.
std::vector<std::string> NamedChanges(const RunStats& before, const RunStats& after);
std::string Percent(double rate);
