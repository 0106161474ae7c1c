/*
 * Turns JSON-lines event logs into per-stage figures for one run. FindLogs lists the files;
 * ReadRun cuts them into lines, parses each and hands the wanted events to the Aggregator, which
 * adds them up by player and stage. When the last file is read, Finish turns the sums into rows
 * and MarkSpikes compares each row with its neighbours. Lines that can't be used are counted,
 * while a file that can't be read ends the run with an error.
 */
#include "apps/inkduel-sim/ReportData.h"

#include <simdjson.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <string_view>
#include <unordered_map>

namespace fs = std::filesystem;

namespace {

// One player's sums on one stage, over all tries of it.
struct PlayerStage {
    int tries = 0;
    bool cleared = false;
    double playSeconds = 0, battleSeconds = 0;
    double earned = 0;
};

struct PlayerLog {
    std::map<int, PlayerStage> stages;
    int reached = 0;  // the furthest stage seen or unlocked
};

// Counts for a stage that are not kept per player.
struct StageTally {
    std::vector<int> upgradePrices;
    int interstitials = 0, rewarded = 0, banners = 0;
};

// The parameters of one event that the report reads.
struct Params {
    // Stays 0 when the event names no stage, and Event then drops it.
    int64_t stage = 0;
    // These views point into memory the parser owns and hold only until it parses the next line,
    // so Event must use them at once.
    std::string_view endType, gubun, state;
    double playTime = 0;
    int64_t stageTime = 0, var = 0, actionId = 0;
};

class Aggregator {
public:
    void Event(std::string_view name, std::string_view player, const Params& p) {
        if (p.stage <= 0) return;
        int stage = static_cast<int>(p.stage);
        PlayerLog& log = players_[std::string(player)];
        // This alone is what a draw_start event does: it has no branch below, but it marks the
        // stage as reached.
        log.reached = std::max(log.reached, stage);
        PlayerStage& s = log.stages[stage];
        StageTally& tally = stages_[stage];
        if (name == "stage_end") {
            if (p.endType == "clear" || p.endType == "fail") ++s.tries;
            // Clearing stage 4 sets reached to 5, so the player counts as having reached 5 even
            // without an event from it.
            if (p.endType == "clear") s.cleared = true, log.reached = std::max(log.reached, stage + 1);
            s.battleSeconds += static_cast<double>(p.stageTime);
        } else if (name == "play_end") {
            s.playSeconds += p.playTime;
        } else if (name == "asset") {
            if (p.gubun == "in") s.earned += static_cast<double>(p.var);
            // The sign is turned because an outflow is expected as a negative var: -150 is kept as
            // a price of 150.
            if (p.gubun == "out" && p.actionId >= 20001 && p.actionId <= 20004)
                tally.upgradePrices.push_back(static_cast<int>(-p.var));
        } else if (name == "ads" && p.state == "imps") {
            if (p.gubun == "is") ++tally.interstitials;
            if (p.gubun == "rv") ++tally.rewarded;
            if (p.gubun == "ba") ++tally.banners;
        }
    }

    // Rows run without gaps from stage 1 to the last stage where some player ended a try; stages
    // beyond it, reached but never ended, get no row.
    RunStats Finish(std::string label, int64_t events, int64_t bad) {
        RunStats run;
        run.label = std::move(label);
        run.events = events;
        run.badLines = bad;
        run.players = static_cast<int>(players_.size());
        int last = 0;
        for (const auto& [id, log] : players_)
            for (const auto& [stage, s] : log.stages)
                if (s.tries > 0) last = std::max(last, stage);
        for (int stage = 1; stage <= last; ++stage) {
            StageRow row;
            row.stage = stage;
            std::vector<double> tries, play, battle;
            double earned = 0;
            for (const auto& [id, log] : players_) {
                // A player counts for each stage up to the furthest reached, even one with no
                // events of its own.
                if (log.reached < stage) continue;
                ++row.reached;
                auto it = log.stages.find(stage);
                if (it == log.stages.end()) continue;
                const PlayerStage& s = it->second;
                // Added before the check for tries, because the coins are averaged over the
                // players who reached the stage, not just those who ended a try there.
                earned += s.earned;
                if (s.tries == 0) continue;
                row.attempts += s.tries;
                row.clears += s.cleared ? 1 : 0;
                tries.push_back(s.tries);
                play.push_back(s.playSeconds);
                battle.push_back(s.battleSeconds);
            }
            // A player's clear counts once however often the stage was won: players with 1, 2 and
            // 5 tries, two of whom cleared, give 2 / 8 = 0.25.
            row.winRate = row.attempts ? static_cast<double>(row.clears) / row.attempts : 0;
            row.medianTries = Quantile(tries, 0.5);
            row.p90Tries = Quantile(tries, 0.9);
            row.medianPlaySeconds = Quantile(play, 0.5);
            row.medianBattleSeconds = Quantile(battle, 0.5);
            row.coinsEarned = row.reached ? earned / row.reached : 0;
            if (auto t = stages_.find(stage); t != stages_.end()) {
                std::vector<double> prices(t->second.upgradePrices.begin(), t->second.upgradePrices.end());
                row.upgradesBought = static_cast<int>(prices.size());
                row.medianUpgradePrice = Quantile(prices, 0.5);
                row.interstitials = t->second.interstitials;
                row.rewarded = t->second.rewarded;
                row.banners = t->second.banners;
            }
            run.stages.push_back(row);
        }
        MarkSpikes(run.stages);
        return run;
    }

    // The nearest-rank quantile: a value some player really had.
    static double Quantile(std::vector<double> v, double q) {
        if (v.empty()) return 0;
        std::sort(v.begin(), v.end());
        // For five values the median is rank ceil(2.5) = 3 and the 0.9 quantile rank ceil(4.5) =
        // 5.
        size_t rank = static_cast<size_t>(std::ceil(q * static_cast<double>(v.size())));
        // The clamp keeps q = 0 at the first value and the index inside the list.
        return v[std::clamp<size_t>(rank, 1, v.size()) - 1];
    }

private:
    std::unordered_map<std::string, PlayerLog> players_;
    std::map<int, StageTally> stages_;
};

// Events with other names still count in `events`, but their user and parameters are not read.
bool Wanted(std::string_view name) {
    return name == "stage_end" || name == "play_end" || name == "asset" || name == "ads" ||
           name == "draw_start";
}

// A value of an unexpected type leaves the parameter at its default.
void Keep(simdjson::error_code) {}

// Reads the parameters the report needs from one event's "params" array.
simdjson::error_code ReadParams(simdjson::ondemand::array params, Params& p) {
    for (auto item : params) {
        simdjson::ondemand::object param;
        if (auto e = item.get_object().get(param)) return e;
        std::string_view key;
        // A parameter without a text name fails the whole event, while one without a value is
        // merely skipped below.
        if (auto e = param["name"].get_string().get(key)) return e;
        simdjson::ondemand::value value;
        if (param["value"].get(value)) continue;
        if (key == "stage")
            Keep(value.get_int64().get(p.stage));
        else if (key == "end_type")
            Keep(value.get_string().get(p.endType));
        else if (key == "gubun")
            Keep(value.get_string().get(p.gubun));
        else if (key == "state")
            Keep(value.get_string().get(p.state));
        else if (key == "play_time")
            Keep(value.get_double().get(p.playTime));
        else if (key == "stage_time")
            Keep(value.get_int64().get(p.stageTime));
        else if (key == "var")
            Keep(value.get_int64().get(p.var));
        else if (key == "action_id")
            Keep(value.get_int64().get(p.actionId));
    }
    return simdjson::SUCCESS;
}

// A simulated player's cuid comes from its run's seed and its number, so two runs made with one seed
// share cuids; such a player is told apart by the run folder (the one holding run.json) it was written in.
std::string RunScope(const fs::path& file) {
    std::error_code ec;
    // Climbs from the file's folder to the nearest one holding run.json: runs/a/logs/p.jsonl with
    // runs/a/run.json gives "runs/a|".
    for (fs::path dir = file.parent_path(); !dir.empty(); dir = dir.parent_path()) {
        if (fs::exists(dir / "run.json", ec)) return dir.lexically_normal().string() + "|";
        // The root is its own parent, so without this stop an absolute path would loop for ever.
        if (dir == dir.root_path()) break;
    }
    // Without a run.json there is no prefix, and equal cuids from different files count as one
    // player.
    return {};
}

}  // namespace

std::vector<fs::path> FindLogs(const std::vector<fs::path>& inputs) {
    std::vector<fs::path> out;
    for (const fs::path& in : inputs) {
        std::error_code ec;
        if (fs::is_directory(in, ec)) {
            for (const auto& e : fs::recursive_directory_iterator(in, ec))
                if (e.is_regular_file() && e.path().extension() == ".jsonl") out.push_back(e.path());
        } else {
            // A path that is not a folder is taken whatever its extension; if it can't be opened,
            // ReadRun reports it.
            out.push_back(in);
        }
    }
    // Sorting makes the order independent of how the file system lists a folder. Duplicates stay,
    // so inputs that overlap would have their events counted twice.
    std::sort(out.begin(), out.end());
    return out;
}

RunStats ReadRun(const std::vector<fs::path>& logs, const std::string& label, std::string& error) {
    Aggregator agg;
    int64_t events = 0, bad = 0;
    simdjson::ondemand::parser parser;
    // Files are read in slices that end at a line break, so memory stays flat for any size of log.
    constexpr size_t kSlice = 8 << 20;
    // simdjson may read past the end of a line, so the buffer is longer than the largest slice by
    // its padding.
    std::vector<char> buffer(kSlice + simdjson::SIMDJSON_PADDING);
    std::string player;
    for (const fs::path& file : logs) {
        const std::string scope = RunScope(file);
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            error = "REPORT: cannot read " + file.string();
            return {};
        }
        size_t carried = 0;
        while (true) {
            in.read(buffer.data() + carried, static_cast<std::streamsize>(kSlice - carried));
            size_t filled = carried + static_cast<size_t>(in.gcount());
            // A short read means the end of the file. A file that ends exactly on a full slice
            // takes one more round, which finds either nothing or just the carried tail.
            bool end = filled < kSlice;
            if (filled == 0) break;
            size_t cut = filled;
            // Before the end of the file the slice is cut after its last line break; at the end
            // the last line may lack one and is taken whole.
            if (!end) {
                while (cut > 0 && buffer[cut - 1] != '\n') --cut;
                if (cut == 0) {
                    error = "REPORT: " + file.string() + " has a line longer than 8 MiB";
                    return {};
                }
            }
            const char* data = buffer.data();
            size_t lineStart = 0;
            // One line at a time: a broken line is skipped and counted without losing the ones after it.
            while (lineStart < cut) {
                const char* nl =
                    static_cast<const char*>(std::memchr(data + lineStart, '\n', cut - lineStart));
                size_t lineEnd = nl ? static_cast<size_t>(nl - data) : cut;
                size_t len = lineEnd - lineStart;
                if (len > 0) {
                    // The padding past the line may hold the next line's bytes; ondemand stops at the
                    // line's end and needs only readable bytes there.
                    simdjson::ondemand::document doc;
                    std::string_view name, cuid;
                    Params p;
                    // simdjson's get returns an error code that is zero on success, hence the
                    // negations; after the first failure the later steps are not tried.
                    bool ok =
                        !parser.iterate(data + lineStart, len, len + simdjson::SIMDJSON_PADDING).get(doc);
                    simdjson::ondemand::object obj;
                    ok = ok && !doc.get_object().get(obj);
                    ok = ok && !obj["name"].get_string().get(name);
                    if (ok) {
                        // Counted as soon as the name is read, so a line whose parameters then
                        // fail is in both `events` and `bad`.
                        ++events;
                        if (Wanted(name)) {
                            player.clear();
                            simdjson::ondemand::object user;
                            if (!obj["user"].get_object().get(user)) {
                                if (user["cuid"].get_string().get(cuid)) cuid = {};
                                if (!cuid.empty()) player.assign(scope).append(cuid);
                            }
                            // Without a cuid the file's path serves as the player, so such events
                            // of one file belong to one player.
                            if (player.empty()) player = file.string();
                            simdjson::ondemand::array params;
                            ok = !obj["params"].get_array().get(params) && !ReadParams(params, p);
                            if (ok) agg.Event(name, player, p);
                        }
                    }
                    if (!ok) ++bad;
                }
                lineStart = lineEnd + 1;
            }
            if (end) break;
            // The unfinished line moves to the front and the next read continues behind it: 100
            // bytes filled and cut at 90 carry 10. memmove is needed because the two ranges may
            // overlap.
            carried = filled - cut;
            std::memmove(buffer.data(), buffer.data() + cut, carried);
        }
    }
    return agg.Finish(label, events, bad);
}

// Expects the rows in stage order, since neighbours are taken by position in the list.
void MarkSpikes(std::vector<StageRow>& stages) {
    for (size_t i = 0; i < stages.size(); ++i) {
        double neighbours = 0;
        int count = 0;
        // For the first row i - 1 wraps to the largest size_t, which the size check then rejects.
        for (size_t j : {i - 1, i + 1})
            if (j < stages.size() && stages[j].attempts > 0)
                neighbours = std::max(neighbours, stages[j].medianTries), ++count;
        // The median must be more than twice the higher neighbour's: 2, 5, 2 marks the middle
        // stage, 2, 4, 2 doesn't. With no attempted neighbour there is nothing to compare, and the
        // stage stays unmarked.
        stages[i].spike = count > 0 && stages[i].attempts > 0 && stages[i].medianTries > 2 * neighbours;
    }
}
