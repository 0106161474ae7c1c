// The simulator builds the game's content once and forks its players from it; a player that builds its
// own content, in a process with another history, plays exactly the same game.
#include "apps/inkduel-sim/Attempt.h"
#include "apps/inkduel-sim/SimOptions.h"
#include "apps/inkduel-sim/SimPlayer.h"
#include "engine/time/WallClock.h"
#include "tests/scenarios/sim/SharedRuns.h"
#include "tests/support/TestPaths.h"

namespace {

using namespace sim_test;

TEST(PreparedContentTest, AForkedPlayerPlaysAsOneThatBuildsItsOwnContent) {
    fs::path dir = JobsAndShardsRuns();
    ASSERT_EQ(Status(dir / "one.log"), 0) << ReadFile(dir / "one.log");
    // Player 2 of the shared run (kRun), played here with content of its own.
    PlayerRun run;
    run.player = 2;
    run.runSeed = 11;
    run.stages = 6;
    run.dataDir = inkduel_test::BinaryDir() / "test-output" / "sim" / "own-content";
    fs::remove_all(run.dataDir);
    PolicyLoad policy = LoadPolicy("skilled", inkduel_test::SourceDir() / "apps/inkduel-sim/policies");
    ASSERT_EQ(policy.error, "");
    run.policy = policy.policy;
    run.clockStart = *engine::WallClock::ParseStartTime(SimRunOptions{}.startTime);
    std::string rows;
    ASSERT_EQ(PlaySimPlayer(run, [&](const AttemptRow& row) { rows += ToCsvLine(row) + "\n"; }), 0);

    std::string forkedRows;
    std::istringstream csv(ReadFile(dir / "one" / "attempts.csv"));
    for (std::string line; std::getline(csv, line);)
        if (AttemptRow row; ParseCsvLine(line, row) && row.player == 2) forkedRows += line + "\n";
    EXPECT_GE(CountLines(rows), 6);
    EXPECT_EQ(rows, forkedRows);
    fs::path forked = dir / "one" / "players" / "p0000002";
    for (const char* file : {"analytics.jsonl", "saveData.dat", "settings.json"}) {
        SCOPED_TRACE(file);
        std::string own = ReadFile(run.dataDir / file);
        EXPECT_FALSE(own.empty());
        EXPECT_TRUE(own == ReadFile(forked / file));
    }
}

}  // namespace
