// The simulator end to end: results do not depend on --jobs, shards merged give the run, and the output
// is what the game itself wrote for each installation.
#include <map>
#include <regex>
#include <set>

#include "apps/inkduel-sim/Attempt.h"
#include "tests/scenarios/sim/SharedRuns.h"

namespace {

using namespace sim_test;

// Compares shared runs of the simulator with each other: one job, three jobs, two shards and their
// merge. The suite set-up fetches their folder and exit statuses once, and Rows turns a run's
// attempts.csv back into records. The run `one` is the reference: its rows and logs are checked
// for real play, then the other runs must equal it file by file. The last test calls the merge
// command itself and expects refusals.
class SimRunTest : public ::testing::Test {
protected:
    static inline fs::path dir;
    static inline int oneJob = -1, threeJobs = -1, shard1 = -1, shard2 = -1, merged = -1;

    static void SetUpTestSuite() {
        dir = JobsAndShardsRuns();
        oneJob = Status(dir / "one.log");
        threeJobs = Status(dir / "three.log");
        shard1 = Status(dir / "shard1.log");
        shard2 = Status(dir / "shard2.log");
        merged = Status(dir / "merged.log");
    }

    // Lines that ParseCsvLine turns down are dropped without a failure, and a missing file gives
    // an empty list.
    static std::vector<AttemptRow> Rows(const std::string& run) {
        std::vector<AttemptRow> rows;
        std::istringstream in(ReadFile(dir / run / "attempts.csv"));
        std::string line;
        for (AttemptRow row; std::getline(in, line);)
            if (ParseCsvLine(line, row)) rows.push_back(row);
        return rows;
    }
};

TEST_F(SimRunTest, EveryPlayerPlaysTheStagesThroughTheGame) {
    ASSERT_EQ(oneJob, 0) << ReadFile(dir / "one.log");
    std::vector<AttemptRow> rows = Rows("one");
    std::map<int, int> lastStage;
    bool summoned = false, bought = false;
    for (const AttemptRow& r : rows) {
        EXPECT_TRUE(r.result == "win" || r.result == "fail") << ToCsvLine(r);
        EXPECT_GT(r.battleSeconds, 0) << ToCsvLine(r);
        // A player not seen before starts at 0 through operator[], so the maximum works from the
        // first row on.
        lastStage[r.player] = std::max(lastStage[r.player], r.stage);
        summoned = summoned || !r.summoned.empty();
        bought = bought || r.attackLevel + r.hpLevel + r.inkLevel > 0;
    }
    // Equality of the whole map also fixes the set of players: a missing or a fourth one fails, as
    // does a player who stopped before stage 6.
    EXPECT_EQ(lastStage, (std::map<int, int>{{0, 6}, {1, 6}, {2, 6}}));
    EXPECT_TRUE(summoned) << "no power drawing summoned a weapon";
    EXPECT_TRUE(bought) << "no upgrade bought";
    // The skilled policy keeps attack, HP and ink within a level of each other.
    bool spread = false;
    for (const AttemptRow& r : rows) {
        int lo = std::min({r.attackLevel, r.hpLevel, r.inkLevel}),
            hi = std::max({r.attackLevel, r.hpLevel, r.inkLevel});
        // Levels 2, 1, 1 pass and 2, 2, 0 fail. Rows with nothing bought pass too, which is why
        // `spread` must also become true.
        EXPECT_LE(hi - lo, 1) << ToCsvLine(r);
        spread = spread || (r.hpLevel > 0 && r.attackLevel > 0);
    }
    EXPECT_TRUE(spread) << "the skilled player never bought both attack and HP";
    // Each player is an installation of its own: its own cuid in its own analytics log.
    std::set<std::string> cuids;
    bool rewarded = false;
    // The pattern contains a parenthesis followed by a quote, which would end a plain raw string;
    // the `re` delimiter prevents that.
    std::regex cuid(R"re("cuid":"([0-9a-f-]{36})")re");
    for (int p = 0; p < 3; ++p) {
        std::string log =
            ReadFile(dir / "one" / "players" / ("p000000" + std::to_string(p)) / "analytics.jsonl");
        std::smatch m;
        ASSERT_TRUE(std::regex_search(log, m, cuid)) << "player " << p;
        // The match points into `log`, so the id is stored as a string of its own before `log`
        // goes out of scope.
        cuids.insert(m[1]);
        EXPECT_NE(log.find("\"name\":\"stage_end\""), std::string::npos);
        rewarded = rewarded || log.find("\"rv_result_coin\"") != std::string::npos;
    }
    // The set drops duplicates: two players sharing an id would leave 2.
    EXPECT_EQ(cuids.size(), 3u);
    EXPECT_TRUE(rewarded) << "no rewarded video was watched to its reward";
}

TEST_F(SimRunTest, ResultsAreTheSameForAnyNumberOfJobs) {
    ASSERT_EQ(oneJob, 0) << ReadFile(dir / "one.log");
    ASSERT_EQ(threeJobs, 0) << ReadFile(dir / "three.log");
    EXPECT_EQ(ReadFile(dir / "one" / "attempts.csv"), ReadFile(dir / "three" / "attempts.csv"));
    // Tree takes in every file except game.log, so run.json must not vary with the number of jobs
    // either.
    EXPECT_EQ(Tree(dir / "one"), Tree(dir / "three"));
}

TEST_F(SimRunTest, ShardsMergedAreTheWholeRun) {
    ASSERT_EQ(shard1, 0) << ReadFile(dir / "shard1.log");
    ASSERT_EQ(shard2, 0) << ReadFile(dir / "shard2.log");
    ASSERT_EQ(merged, 0) << ReadFile(dir / "merged.log");
    // The shards are disjoint and together hold every player.
    EXPECT_EQ(Rows("shard1").front().player, 0);
    // Comparing the last row of one shard with the first of the next relies on rows being in
    // player order.
    EXPECT_GT(Rows("shard2").front().player, Rows("shard1").back().player);
    EXPECT_EQ(ReadFile(dir / "one" / "attempts.csv"), ReadFile(dir / "merged" / "attempts.csv"));
    EXPECT_EQ(Tree(dir / "one"), Tree(dir / "merged"));
}

TEST_F(SimRunTest, MergeRefusesAnIncompleteOrMixedSetOfShards) {
    ASSERT_EQ(shard1, 0);
    // Each merge below overwrites the same log, so its text must be read before the next call.
    fs::path out = fs::temp_directory_path() / ("inkduel-sim-refused-" + std::to_string(getpid()));
    EXPECT_EQ(Sim("merge " + (dir / "shard1").string() + " --out " + out.string(), out.string() + ".log"), 2);
    EXPECT_NE(ReadFile(out.string() + ".log").find("shard 2 of 2 is missing"), std::string::npos);
    // Two folders are given, as many as there are shards, but both are shard 1, so counting them
    // is not enough.
    EXPECT_EQ(
        Sim("merge " + (dir / "shard1").string() + " " + (dir / "shard1").string() + " --out " + out.string(),
            out.string() + ".log"),
        2);
    EXPECT_EQ(Sim("merge " + (dir / "one").string() + " --out " + out.string(), out.string() + ".log"), 2);
    EXPECT_NE(ReadFile(out.string() + ".log").find("not the record of a shard"), std::string::npos);
    // Nor does a merge go into a folder holding another run.
    EXPECT_EQ(Sim("merge " + (dir / "shard1").string() + " " + (dir / "shard2").string() + " --out " +
                      (dir / "three").string(),
                  out.string() + ".log"),
              2);
    // The two shards make a complete set here, so the message must come from the target folder,
    // which holds the run with three jobs.
    EXPECT_NE(ReadFile(out.string() + ".log").find("holds another run"), std::string::npos);
}

}  // namespace
