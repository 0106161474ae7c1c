/*
 * Turns analytics logs into figures per stage. CollectLogs walks the inputs into a sorted list of
 * log files and a RunInfo for each run folder. ReadRun streams those files line by line through
 * simdjson and hands the wanted events to one Aggregator, which keeps state per player and per
 * stage and builds the rows in Finish. Finish ends with MarkSpikes, so the rows it returns carry
 * their spike marks, and NamedChanges compares two such finished runs. The order of a player's
 * lines matters, since an ad or a coin is counted at the stage that player's last start or end
 * named.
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

#include "apps/inkduel-sim/RunFolder.h"

namespace fs = std::filesystem;

namespace {

// One player's sums on one stage. An entry may exist with `tries` still 0, made by a play_end or
// by earned coins, so Finish tests `tries` before it lets the player into the medians.
struct PlayerStage {
    int tries = 0;
    bool cleared = false;
    double playSeconds = 0, battleSeconds = 0;
    double earned = 0;
};

struct PlayerLog {
    std::map<int, PlayerStage> stages;
    int reached = 0;  // the furthest stage seen or unlocked
    int screen = 0;   // the stage of the last stage_start or stage_end: whose screens are showing
    // True from a stage_start to the next stage_end, which is the only time fightStart may be
    // used.
    bool fighting = false;
    double fightStart = 0;  // the stage_start's time
};

// Sums over all players for one stage. Prices are kept one by one because Finish takes their
// median.
struct StageTally {
    std::vector<int> upgradePrices;
    int interstitials = 0, rewarded = 0, banners = 0;
};

// The parameters of one event that the report reads.
struct Params {
    double time = 0;  // the event's own
    int64_t stage = 0;
    // Views into the parser's own storage, good only until the next line is parsed. Event must use
    // them at once and copy what it keeps.
    std::string_view endType, gubun, state;
    double playTime = 0;
    int64_t stageTime = 0, var = 0, actionId = 0;
};

class Aggregator {
public:
    void Event(std::string_view name, std::string_view player, const Params& p) {
        // Dropped before the player is entered in players_, so a player with no staged event is
        // not counted in run.players.
        if (p.stage <= 0) return;
        int tagged = static_cast<int>(p.stage);
        PlayerLog& log = players_[std::string(player)];
        log.reached = std::max(log.reached, tagged);
        if (name == "stage_start") {
            log.screen = tagged;
            log.fighting = true;
            log.fightStart = p.time;
            // A second start with no end between them replaces the first, so the fight left open
            // adds neither a try nor time.
            return;
        }
        if (name == "stage_end") {
            PlayerStage& s = log.stages[tagged];
            // Other end types still add battle time below, but no try.
            if (p.endType == "clear" || p.endType == "fail") ++s.tries;
            // A clear unlocks the next stage: clearing 4 makes `reached` at least 5, so the player
            // counts as having come to 5 without a battle there.
            if (p.endType == "clear") s.cleared = true, log.reached = std::max(log.reached, tagged + 1);
            // With a start at 100.0 and an end at 130.5 the try adds 30.5 seconds.
            s.battleSeconds += log.fighting ? p.time - log.fightStart : static_cast<double>(p.stageTime);
            // Reset so that another stage_end without a start of its own falls back to stage_time
            // instead of measuring from the old start.
            log.fighting = false;
            log.screen = tagged;
            return;
        }
        if (name == "play_end") {
            log.stages[tagged].playSeconds += p.playTime;
            return;
        }
        // A result screen's events may carry the stage to come: the order of events says whose they are.
        int stage = log.screen > 0 ? log.screen : tagged;
        // After stage 3 is won, an ad tagged 4 still finds `screen` at 3 and is counted at 3. Only
        // a player with no start or end so far has `screen` at 0, and then the event's own tag is
        // used.
        StageTally& tally = stages_[stage];
        if (name == "asset") {
            if (p.gubun == "in") log.stages[stage].earned += static_cast<double>(p.var);
            // Spending carries a negative `var`, so -150 is stored as a price of 150. Spending
            // under other action ids is left out.
            if (p.gubun == "out" && p.actionId >= 20001 && p.actionId <= 20004)
                tally.upgradePrices.push_back(static_cast<int>(-p.var));
        } else if (name == "ads" && p.state == "imps") {
            if (p.gubun == "is") ++tally.interstitials;
            if (p.gubun == "rv") ++tally.rewarded;
            if (p.gubun == "ba") ++tally.banners;
        }
    }

    // Makes a row for every stage from 1 to the last one fought, without gaps, so stage n sits at
    // index n - 1. MarkSpikes finds neighbours and NamedChanges finds the matching stage by that
    // index.
    RunStats Finish(std::string label, int64_t events, int64_t bad) {
        RunStats run;
        run.label = std::move(label);
        run.events = events;
        run.badLines = bad;
        run.players = static_cast<int>(players_.size());
        // Only a counted try extends the table: stage 11, unlocked by a clear of 10 but never
        // fought, gets no row. With no tries at all `last` stays 0 and the run has no rows.
        int last = 0;
        for (const auto& [id, log] : players_)
            for (const auto& [stage, s] : log.stages)
                if (s.tries > 0) last = std::max(last, stage);
        for (int stage = 1; stage <= last; ++stage) {
            StageRow row;
            row.stage = stage;
            std::vector<double> tries, play, battle;
            double triesSum = 0;
            double earned = 0;
            for (const auto& [id, log] : players_) {
                // The players narrow in three steps: those who reached the stage, those with an
                // entry for it, and those with a counted try. Coins are summed over the second
                // group but divided by the first.
                if (log.reached < stage) continue;
                ++row.reached;
                auto it = log.stages.find(stage);
                if (it == log.stages.end()) continue;
                const PlayerStage& s = it->second;
                earned += s.earned;
                // A player with only coins or play time here would pull the medians towards 0.
                if (s.tries == 0) continue;
                row.attempts += s.tries;
                row.clears += s.cleared ? 1 : 0;
                tries.push_back(s.tries);
                triesSum += s.tries;
                play.push_back(s.playSeconds);
                battle.push_back(s.battleSeconds);
            }
            // A player who fails twice and then clears adds 3 attempts and 1 clear, a rate of 1/3.
            // A stage nobody fought, between fought ones, gets 0 instead of a division by zero.
            row.winRate = row.attempts ? static_cast<double>(row.clears) / row.attempts : 0;
            row.medianTries = Quantile(tries, 0.5);
            row.meanTries = tries.empty() ? 0 : triesSum / static_cast<double>(tries.size());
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
        // Must come last, as each stage is compared with the finished rows on both sides.
        MarkSpikes(run.stages);
        return run;
    }

    // The nearest-rank quantile: a value some player really had.
    static double Quantile(std::vector<double> v, double q) {
        if (v.empty()) return 0;
        std::sort(v.begin(), v.end());
        // Of 4 values, q = 0.5 gives rank 2, the lower of the middle two, and q = 0.9 gives
        // ceil(3.6) = 4, the largest.
        size_t rank = static_cast<size_t>(std::ceil(q * static_cast<double>(v.size())));
        // Ranks count from 1; the clamp keeps a rank of 0, as from q = 0, inside the vector.
        return v[std::clamp<size_t>(rank, 1, v.size()) - 1];
    }

private:
    // Keyed by the string ReadRun builds: run scope and cuid, or the log's path where there is no
    // cuid.
    std::unordered_map<std::string, PlayerLog> players_;
    std::map<int, StageTally> stages_;
};

// Must name every event that Aggregator::Event handles: one left out here is counted as an event,
// but its parameters are never read.
bool Wanted(std::string_view name) {
    return name == "stage_end" || name == "stage_start" || name == "play_end" || name == "asset" ||
           name == "ads";
}

// A value of an unexpected type leaves the parameter at its default.
void Keep(simdjson::error_code) {}

// Reads the parameters the report needs from one event's "params" array.
// `onlyStage`: the stage is all that is wanted, so reading stops at it (a stage_start's long list).
simdjson::error_code ReadParams(simdjson::ondemand::array params, Params& p, bool onlyStage) {
    for (auto item : params) {
        simdjson::ondemand::object param;
        if (auto e = item.get_object().get(param)) return e;
        std::string_view key;
        // An item without a string name fails the whole event, and ReadRun counts the line as bad;
        // an item with no value is merely passed over.
        if (auto e = param["name"].get_string().get(key)) return e;
        simdjson::ondemand::value value;
        if (param["value"].get(value)) continue;
        if (key == "stage") {
            // A stage that is not an integer stays 0, and Event then drops the event.
            Keep(value.get_int64().get(p.stage));
            if (onlyStage) break;
        } else if (key == "end_type")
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
    // Climbs from the log's folder until it meets a run.json: a log below runs/a/players gives
    // "runs/a|". With no run.json above it the scope is empty, and one cuid in several logs is one
    // player.
    std::error_code ec;
    for (fs::path dir = file.parent_path(); !dir.empty(); dir = dir.parent_path()) {
        if (fs::exists(dir / "run.json", ec)) return dir.lexically_normal().string() + "|";
        // The parent of a root is the root itself, so an absolute path would loop here for ever; a
        // relative one ends at the empty path.
        if (dir == dir.root_path()) break;
    }
    return {};
}

}  // namespace

namespace {

// Text for the settings table: a string without its quotes, any other value as JSON, and "" for a
// missing key.
std::string Shown(const nlohmann::ordered_json& record, const char* key) {
    if (!record.contains(key)) return {};
    const auto& v = record[key];
    return v.is_string() ? v.get<std::string>() : v.dump();
}

// The players a run folder's record lists, its settings, and what is wrong with it.
RunInfo ReadRunFolder(const fs::path& dir, std::vector<fs::path>& logs) {
    RunInfo info;
    info.folder = dir.lexically_normal().string();
    nlohmann::ordered_json record = ReadRunRecord(dir);
    // The logs are left untouched here, so the folder adds nothing but its warning.
    if (!record.is_object()) {
        info.warning = "run.json is unreadable: its players are not read";
        return info;
    }
    int players = record.value("players", 0);
    // The range is half open: a playerRange of [100, 200] means players 100 to 199.
    int first = 0, last = players;
    if (record.contains("playerRange") && record["playerRange"].is_array() &&
        record["playerRange"].size() == 2)
        first = record["playerRange"][0].get<int>(), last = record["playerRange"][1].get<int>();
    std::string tables = Shown(record, "tables"), table = Shown(record, "table");
    info.settings = {{"players", std::to_string(players)},
                     {"stages", Shown(record, "stages")},
                     {"policy", Shown(record, "policy")},
                     {"seed", Shown(record, "seed")},
                     {"tables", tables.empty() ? "shipped" : tables},
                     {"table", table.empty() ? "the game's choice" : table}};
    if (record.contains("shard")) info.settings.push_back({"shard", Shown(record, "shard")});
    int complete = 0;
    std::error_code ec;
    for (int p = first; p < last; ++p) {
        fs::path player = dir / "players" / PlayerFolder(p);
        if (!fs::is_directory(player, ec)) continue;
        ++complete;
        // A player folder without this log still counts as complete.
        if (fs::exists(player / "analytics.jsonl", ec)) logs.push_back(player / "analytics.jsonl");
    }
    // A record without a state passes for complete. A state of "running" whose owner is no longer
    // alive falls through to the "interrupted" warning, and a record that says complete is still
    // checked against the folders found, say 198 of 200.
    std::string state = record.value("state", std::string("complete"));
    std::string counted =
        std::to_string(complete) + " of " + std::to_string(last - first) + " players complete";
    if (state == "running" && OwnerAlive(record))
        info.warning = "still running (process " + std::to_string(record["owner"].value("pid", 0)) +
                       "): " + counted + " so far; the figures will change";
    else if (state != "complete")
        info.warning = "incomplete: the run was interrupted with " + counted +
                       "; `inkduel-sim run ... --resume` with its options finishes it";
    else if (complete < last - first)
        info.warning = "incomplete: " + counted + " although run.json says complete";
    return info;
}

// A run.json ends the descent: below it only the listed players' logs are taken, so any other
// .jsonl in a run folder is ignored.
void Collect(const fs::path& dir, LogSet& set) {
    std::error_code ec;
    if (fs::exists(dir / "run.json", ec)) {
        set.folders.push_back(ReadRunFolder(dir, set.logs));
        return;
    }
    // A folder that cannot be opened gives no entries instead of an exception.
    for (const auto& e : fs::directory_iterator(dir, ec)) {
        // A hidden folder is a player being played or moved in by a run still going.
        if (e.is_directory(ec) && e.path().filename().string().starts_with(".")) continue;
        if (e.is_directory(ec))
            Collect(e.path(), set);
        else if (e.is_regular_file(ec) && e.path().extension() == ".jsonl")
            set.logs.push_back(e.path());
    }
}

}  // namespace

// A path that is not a folder is listed unchecked, whatever its extension, so a missing file is
// reported by ReadRun and not silently lost.
LogSet CollectLogs(const std::vector<fs::path>& inputs) {
    LogSet set;
    for (const fs::path& in : inputs) {
        std::error_code ec;
        if (fs::is_directory(in, ec))
            Collect(in, set);
        else
            set.logs.push_back(in);
    }
    // Only the logs are sorted; the folders stay in the order they were found. Duplicates are
    // kept, so a file given twice is read twice.
    std::sort(set.logs.begin(), set.logs.end());
    return set;
}

std::vector<fs::path> FindLogs(const std::vector<fs::path>& inputs) {
    return CollectLogs(inputs).logs;
}

// One Aggregator serves all the files, so a player whose events span several logs of a run stays
// one player. An unreadable file or an overlong line gives up the whole run: `error` is set and an
// empty RunStats comes back.
RunStats ReadRun(const std::vector<fs::path>& logs, const std::string& label, std::string& error) {
    Aggregator agg;
    int64_t events = 0, bad = 0;
    simdjson::ondemand::parser parser;
    // Files are read in slices that end at a line break, so memory stays flat for any size of log.
    constexpr size_t kSlice = 8 << 20;
    // simdjson may read up to SIMDJSON_PADDING bytes past its input, so the buffer is that much
    // longer than a slice; otherwise the last line of a full slice would be read past the buffer's
    // end.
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
            bool end = filled < kSlice;
            // Met by an empty file, and by one whose last full slice ended in a line break.
            if (filled == 0) break;
            // If the last break of a full slice of 8388608 bytes is at index 8388000, `cut`
            // becomes 8388001 and 607 bytes are carried over. At the end of the file `cut` stays
            // at `filled`, so the last line needs no break.
            size_t cut = filled;
            if (!end) {
                while (cut > 0 && buffer[cut - 1] != '\n') --cut;
                // Without this stop the whole buffer would be carried over, the next read would
                // have no room and the loop would never end.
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
                    // simdjson's success code is 0, hence the `!` before each step. Once one
                    // fails, `ok &&` keeps the later steps from touching what was never set.
                    bool ok =
                        !parser.iterate(data + lineStart, len, len + simdjson::SIMDJSON_PADDING).get(doc);
                    simdjson::ondemand::object obj;
                    ok = ok && !doc.get_object().get(obj);
                    ok = ok && !obj["name"].get_string().get(name);
                    if (ok) {
                        // Counted before the parameters are read, so a named line whose parameters
                        // cannot be read is in both `events` and `bad`.
                        ++events;
                        if (Wanted(name)) {
                            Keep(obj["time"].get_double().get(p.time));
                            player.clear();
                            simdjson::ondemand::object user;
                            if (!obj["user"].get_object().get(user)) {
                                if (user["cuid"].get_string().get(cuid)) cuid = {};
                                if (!cuid.empty()) player.assign(scope).append(cuid);
                            }
                            // A log that names no player counts as one player of its own.
                            if (player.empty()) player = file.string();
                            simdjson::ondemand::array params;
                            // Event runs only after the parameters were read without error, so a
                            // line counted as bad leaves no trace in the sums.
                            ok = !obj["params"].get_array().get(params) &&
                                 !ReadParams(params, p, name == "stage_start");
                            if (ok) agg.Event(name, player, p);
                        }
                    }
                    if (!ok) ++bad;
                }
                lineStart = lineEnd + 1;
            }
            if (end) break;
            carried = filled - cut;
            // The tail may overlap its new place when it is longer than what came before it, which
            // memmove allows and memcpy does not.
            std::memmove(buffer.data(), buffer.data() + cut, carried);
        }
    }
    return agg.Finish(label, events, bad);
}

// Drops a decimal of zero: 0.816 gives "81.6 %" and 1 gives "100 %".
std::string Percent(double rate) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", 100 * rate);
    std::string t = text;
    if (t.ends_with(".0")) t.resize(t.size() - 2);
    return t + " %";
}

namespace {

std::string Decimal(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", v);
    return text;
}

}  // namespace

// Each of the three rules is enough by itself, and all that hold are joined in whySpike. Both
// fields are reset first, so rows can be marked again.
void MarkSpikes(std::vector<StageRow>& stages) {
    for (size_t i = 0; i < stages.size(); ++i) {
        StageRow& s = stages[i];
        std::vector<const StageRow*> beside;
        // For the first stage i - 1 wraps to the largest size_t and fails the size test, leaving
        // only the stage after it. A neighbour nobody fought is skipped, as its zeros measure
        // nothing.
        for (size_t j : {i - 1, i + 1})
            if (j < stages.size() && stages[j].attempts > 0) beside.push_back(&stages[j]);
        s.spike = false;
        s.whySpike.clear();
        if (beside.empty() || s.attempts == 0) continue;
        // The harder neighbour sets each bar, so passing it means passing both.
        double medianMax = 0, meanMax = 0, rateMin = 1;
        for (const StageRow* b : beside) {
            medianMax = std::max(medianMax, b->medianTries);
            meanMax = std::max(meanMax, b->meanTries);
            rateMin = std::min(rateMin, b->winRate);
        }
        auto around = [&](auto value) {
            std::string t = " against ";
            for (size_t k = 0; k < beside.size(); ++k) t += (k ? " and " : "") + value(*beside[k]);
            return t + " beside it";
        };
        std::vector<std::string> why;
        // Neighbours at 100 % and 97.5 % put the bar at 0.975 - 0.10 = 0.875, so a stage at 81.6 %
        // is marked.
        if (s.winRate <= rateMin - kSpikeWinRateMargin)
            why.push_back("win rate " + Percent(s.winRate) +
                          around([](const StageRow& b) { return Percent(b.winRate); }));
        // Neighbours at 1.2 and 1.4 mean tries put the bar at 1.5 * 1.4 = 2.1.
        if (s.meanTries >= kSpikeMeanTriesFactor * meanMax && s.meanTries >= meanMax + 0.25)
            why.push_back("mean tries " + Decimal(s.meanTries) +
                          around([](const StageRow& b) { return Decimal(b.meanTries); }));
        // Strictly more: beside medians of 1 a median of 2 is not enough, while 3 is.
        if (s.medianTries > 2 * medianMax)
            why.push_back("median tries " + Decimal(s.medianTries) +
                          around([](const StageRow& b) { return Decimal(b.medianTries); }));
        s.spike = !why.empty();
        for (size_t k = 0; k < why.size(); ++k) s.whySpike += (k ? "; " : "") + why[k];
    }
}

std::vector<std::string> NamedChanges(const RunStats& before, const RunStats& after) {
    std::vector<std::string> out;
    for (const StageRow& a : after.stages) {
        // A stage the earlier run has no row for cannot be compared and is passed over.
        if (a.stage < 1 || a.stage > static_cast<int>(before.stages.size())) continue;
        const StageRow& b = before.stages[a.stage - 1];
        if (a.attempts == 0 || b.attempts == 0) continue;
        std::vector<std::string> parts;
        // The 1e-9 lets a move of exactly the margin count: in doubles 0.95 - 0.90 comes out just
        // under 0.05.
        if (std::abs(a.winRate - b.winRate) >= kChangeWinRate - 1e-9)
            parts.push_back("win rate " + Percent(b.winRate) + " \u2192 " + Percent(a.winRate));
        // Relative to the earlier mean: from 1.5 tries the bar is 0.20 * 1.5 = 0.3, so 1.8 is
        // named.
        if (std::abs(a.meanTries - b.meanTries) >= kChangeMeanTries * std::max(b.meanTries, 1.0) - 1e-9)
            parts.push_back("mean tries " + Decimal(b.meanTries) + " \u2192 " + Decimal(a.meanTries));
        if (parts.empty()) continue;
        std::string line = "stage " + std::to_string(a.stage) + ": ";
        for (size_t k = 0; k < parts.size(); ++k) line += (k ? ", " : "") + parts[k];
        out.push_back(line);
    }
    return out;
}
