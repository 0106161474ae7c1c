// The report's reading of analytics logs: the log a real game writes over a player's first three stages,
// and logs larger than the reader's slice, with broken lines among them.
#include <cstdio>
#include <fstream>

#include "apps/inkduel-sim/ReportData.h"
#include "game/services/AnalyticsService.h"
#include "tests/game/services/SessionFixture.h"
#include "tests/scenarios/sim/SimFixture.h"

namespace {

using namespace sim_test;

// Checks ReadRun against a log from a played game and against a generated log whose totals can be
// worked out, and MarkSpikes against rows set by hand. In the game test the data goes through a
// real file: Writer gives the session a service that writes kLog, PlayStage produces the events,
// and ReadRun reads them back. The process id in both log names keeps test processes running side
// by side off each other's files.
const fs::path kLog =
    fs::temp_directory_path() / ("inkduel-report-read-" + std::to_string(getpid()) + ".jsonl");

class GameLogTest : public SessionTest {
protected:
    GameLogTest() : SessionTest(Writer()) {}
    ~GameLogTest() override { fs::remove(kLog); }
    // Static because it runs while the base class's constructor argument is being built, before
    // this object's own part exists. It removes any leftover log first, so the counts cover this
    // session alone.
    static std::shared_ptr<IAnalyticsService> Writer() {
        fs::remove(kLog);
        return std::make_shared<JsonLinesAnalyticsService>(kLog);
    }
};

TEST_F(GameLogTest, TheFirstThreeStagesOfARealGameAreCountedRight) {
    PlayStage();
    PlayStage();
    PlayStage();
    // A fatal assertion inside a helper returns only from that helper, so a failed stage has to be
    // caught here before the log is judged.
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(RunUntil([&] { return InState(E_GAME_STATE::DRAW); }, 240));
    std::string error;
    RunStats run = ReadRun({kLog}, "game", error);
    ASSERT_EQ(error, "");
    // With no bad lines allowed below, each line in the file must come back as one event.
    EXPECT_EQ(run.events, CountLines(ReadFile(kLog)));
    EXPECT_EQ(run.badLines, 0);
    EXPECT_EQ(run.players, 1);
    ASSERT_EQ(run.stages.size(), 3u);
    for (const StageRow& s : run.stages) {
        SCOPED_TRACE("stage " + std::to_string(s.stage));
        EXPECT_EQ(s.reached, 1);
        EXPECT_EQ(s.attempts, 1);
        EXPECT_EQ(s.clears, 1);
        EXPECT_EQ(s.winRate, 1.0);
        EXPECT_EQ(s.medianTries, 1);
        EXPECT_GT(s.coinsEarned, 0);  // the clear's coins
        EXPECT_FALSE(s.spike);
    }
}

// One event line in the game's schema.
std::string Event(const std::string& name, const std::string& cuid, int stage, const std::string& extra) {
    // The stage parameter follows extra directly, so extra must be empty or end with a comma, as
    // EndType's result does.
    return "{\"name\":\"" + name + "\",\"time\":1.5,\"user\":{\"cuid\":\"" + cuid +
           "\",\"user_level\":\"1\"},\"params\":[{\"name\":\"ad_id\",\"type\":\"string\",\"value\":null}," +
           extra + "{\"name\":\"stage\",\"type\":\"int\",\"value\":" + std::to_string(stage) + "}]}\n";
}
std::string EndType(const char* type) {
    return "{\"name\":\"end_type\",\"type\":\"string\",\"value\":\"" + std::string(type) + "\"},";
}

// One event with its own time and typed parameters, as the game writes it.
std::string At(double time, const std::string& name, int stage, const std::string& params) {
    char t[32];
    std::snprintf(t, sizeof t, "%.3f", time);
    return "{\"name\":\"" + name + "\",\"time\":" + t + ",\"user\":{\"cuid\":\"hand\"},\"params\":[" +
           params + "{\"name\":\"stage\",\"type\":\"int\",\"value\":" + std::to_string(stage) + "}]}\n";
}
std::string Text(const char* name, const char* value) {
    return "{\"name\":\"" + std::string(name) + "\",\"type\":\"string\",\"value\":\"" + value + "\"},";
}
std::string Int(const char* name, int value) {
    return "{\"name\":\"" + std::string(name) + "\",\"type\":\"int\",\"value\":" + std::to_string(value) +
           "},";
}
std::string Ad(const char* gubun) {
    return Text("gubun", gubun) + Text("state", "imps");
}
std::string Coins(int amount, int action) {
    return Text("gubun", "in") + Int("var", amount) + Int("action_id", action);
}
std::string End(const char* type, int stageTime) {
    return Text("end_type", type) + Int("stage_time", stageTime);
}

// A player's log made by hand, with the stage each event belongs to known: stage 1 won, its result
// screen's rewarded video, coins and interstitial tagged with stage 2 as the game does after a win; stage
// 2 failed (an interstitial on its result screen), then won, and its result screen's video and coins
// tagged with stage 3, a stage nobody fought.
TEST(ReportReadTest, AdsAndCoinsCountAtTheStageWhoseScreensShowedThem) {
    std::string log = At(100, "stage_start", 1, "") + At(107.5, "stage_end", 1, End("clear", 7)) +
                      At(107.5, "asset", 1, Coins(10, 10001)) + At(109, "ads", 2, Ad("rv")) +
                      At(114, "asset", 2, Coins(50, 10002)) + At(115, "ads", 2, Ad("is")) +
                      At(120, "stage_start", 2, "") + At(124.25, "stage_end", 2, End("fail", 4)) +
                      At(126, "ads", 2, Ad("is")) + At(130, "stage_start", 2, "") +
                      At(139, "stage_end", 2, End("clear", 9)) + At(139, "asset", 2, Coins(12, 10001)) +
                      At(141, "ads", 3, Ad("rv")) + At(146, "asset", 3, Coins(60, 10002));
    fs::path file =
        fs::temp_directory_path() / ("inkduel-report-hand-" + std::to_string(getpid()) + ".jsonl");
    std::ofstream(file, std::ios::binary) << log;
    std::string error;
    RunStats run = ReadRun({file}, "hand", error);
    fs::remove(file);
    ASSERT_EQ(error, "");
    ASSERT_EQ(run.stages.size(), 2u);  // nothing is dropped past stage 2, the last one fought
    const StageRow &one = run.stages[0], &two = run.stages[1];
    EXPECT_EQ(one.rewarded, 1);
    EXPECT_EQ(one.interstitials, 1);
    EXPECT_EQ(one.coinsEarned, 60);
    EXPECT_EQ(two.rewarded, 1);
    EXPECT_EQ(two.interstitials, 1);
    EXPECT_EQ(two.coinsEarned, 72);
    EXPECT_EQ(two.attempts, 2);
    EXPECT_EQ(two.meanTries, 2);
    // Battle time from each try's stage_start to its stage_end, not the whole seconds of stage_time.
    EXPECT_DOUBLE_EQ(one.medianBattleSeconds, 7.5);
    EXPECT_DOUBLE_EQ(two.medianBattleSeconds, 4.25 + 9);
}

TEST(ReportReadTest, ALogLargerThanOneSliceWithBrokenLinesIsReadWhole) {
    fs::path file = fs::temp_directory_path() / ("inkduel-report-big-" + std::to_string(getpid()) + ".jsonl");
    int players = 0;
    {
        // The inner block closes the stream, which flushes the last lines to disk before ReadRun
        // opens the file.
        std::ofstream out(file, std::ios::binary);
        // Each player fails stage 1 twice, then clears it: 3 tries, 1 clear; every tenth player quits on
        // stage 2 after 5 fails. About 12 MiB, so lines cross the reader's slices.
        for (size_t bytes = 0; bytes < (12u << 20); ++players) {
            std::string cuid = "player-" + std::to_string(players);
            std::string lines = Event("stage_end", cuid, 1, EndType("fail")) +
                                Event("stage_end", cuid, 1, EndType("fail")) +
                                Event("stage_end", cuid, 1, EndType("clear"));
            if (players % 10 == 0)
                for (int i = 0; i < 5; ++i) lines += Event("stage_end", cuid, 2, EndType("fail"));
            if (players % 1000 == 0) lines += "{\"name\": broken\n";
            out << lines;
            bytes += lines.size();
        }
    }
    std::string error;
    RunStats run = ReadRun({file}, "big", error);
    fs::remove(file);
    ASSERT_EQ(error, "");
    EXPECT_EQ(run.players, players);
    // Broken lines fall at players 0, 1000, 2000 and so on, so the count rounds up: 2500 players
    // would give (2500 + 999) / 1000 = 3.
    EXPECT_EQ(run.badLines, (players + 999) / 1000);
    ASSERT_EQ(run.stages.size(), 2u);
    EXPECT_EQ(run.stages[0].attempts, 3 * players);
    EXPECT_EQ(run.stages[0].clears, players);
    EXPECT_EQ(run.stages[0].medianTries, 3);
    // Only every tenth player has events on stage 2, yet all count as having reached it, because
    // each of them cleared stage 1.
    EXPECT_EQ(run.stages[1].reached, players);
    EXPECT_EQ(run.stages[1].clears, 0);
    // Rounds up in the same way: 25 players would include quitters 0, 10 and 20, so (25 + 9) / 10
    // = 3 of them and 15 attempts.
    EXPECT_EQ(run.stages[1].attempts, 5 * ((players + 9) / 10));
}

TEST(ReportReadTest, ASpikeStandsAboveBothNeighbours) {
    struct Case {
        std::vector<double> tries;
        std::vector<bool> spikes;
    };
    // A spike needs more than twice the median tries of each neighbour it has. In the first case 3
    // exceeds 2 × 1 on both sides; in the third it exceeds 2 × 1 on the left but not 2 × 2 on the
    // right.
    const Case cases[] = {
        {{1, 1, 3, 1, 1}, {false, false, true, false, false}},
        {{1, 2, 4, 2, 1}, {false, false, false, false, false}},  // twice, not more than twice
        {{1, 1, 3, 2, 1}, {false, false, false, false, false}},  // not above both neighbours twice over
        {{3, 1, 1}, {true, false, false}},                       // the first stage has one neighbour
        {{1, 1, 5}, {false, false, true}},
    };
    // Must stay a reference: the failure message subtracts cases from its address to get the
    // case's index, which a copy would break.
    for (const Case& c : cases) {
        std::vector<StageRow> rows;
        for (size_t i = 0; i < c.tries.size(); ++i) {
            StageRow r;
            r.stage = static_cast<int>(i) + 1;
            r.attempts = 1;
            r.medianTries = c.tries[i];
            rows.push_back(r);
        }
        MarkSpikes(rows);
        for (size_t i = 0; i < rows.size(); ++i)
            EXPECT_EQ(rows[i].spike, c.spikes[i]) << "case " << &c - cases << " stage " << i + 1;
    }
}

TEST(ReportReadTest, AStageFarBelowItsNeighboursInWinRateOrAboveInMeanTriesIsASpike) {
    struct Case {
        std::vector<double> winRates, meanTries;
        int spikeAt;  // 0: none
        const char* why;
    };
    const Case cases[] = {
        {{1, 0.816, 0.97}, {1, 1.2, 1}, 2, "win rate 81.6 % against 100 % and 97 % beside it"},
        {{1, 0.92, 1}, {1, 1.1, 1}, 0, ""},  // 8 points: within the margin
        {{1, 1, 1}, {1, 1.6, 1.05}, 2, "mean tries 1.60 against 1.00 and 1.05 beside it"},
        {{1, 1, 1}, {1, 1.4, 1}, 0, ""},  // 1.4 times: within the margin
        {{0.5, 1, 1}, {2, 1, 1}, 1, "win rate 50 % against 100 % beside it"},
    };
    for (const Case& c : cases) {
        std::vector<StageRow> rows;
        for (size_t i = 0; i < c.winRates.size(); ++i) {
            StageRow r;
            r.stage = static_cast<int>(i) + 1;
            r.attempts = 10;
            r.winRate = c.winRates[i];
            r.meanTries = c.meanTries[i];
            r.medianTries = 1;
            rows.push_back(r);
        }
        MarkSpikes(rows);
        for (const StageRow& r : rows) {
            EXPECT_EQ(r.spike, r.stage == c.spikeAt) << "case " << &c - cases << " stage " << r.stage;
            if (r.stage == c.spikeAt) {
                EXPECT_NE(r.whySpike.find(c.why), std::string::npos) << r.whySpike;
            }
        }
    }
}

TEST(ReportReadTest, ChangesAgainstTheComparedRunAreNamed) {
    RunStats before, after;
    for (int stage = 1; stage <= 13; ++stage) {
        StageRow r;
        r.stage = stage;
        r.attempts = 200;
        r.winRate = stage == 13 ? 0.97 : 1;
        r.meanTries = 1;
        before.stages.push_back(r);
        if (stage == 12) r.winRate = 0.816, r.meanTries = 1.23;
        if (stage == 13) r.winRate = 0.95;  // two points: not named
        after.stages.push_back(r);
    }
    EXPECT_EQ(
        NamedChanges(before, after),
        std::vector<std::string>{"stage 12: win rate 100 % \u2192 81.6 %, mean tries 1.00 \u2192 1.23"});
}

}  // namespace
