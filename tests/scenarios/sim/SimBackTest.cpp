// A battle that goes nowhere: the player leaves it with the home button, the row says "back", and it
// counts towards giving up like a fail.
#include "apps/inkduel-sim/Attempt.h"
#include "tests/scenarios/sim/SimFixture.h"
#include "tests/support/TestPaths.h"

namespace {

using namespace sim_test;

// Table A with stage 1's enemy unable to hurt and too strong to fall within the battle's time.
void MakeEndlessStageOne(const fs::path& tables) {
    fs::copy(inkduel_test::SourceDir() / "content/tables", tables, fs::copy_options::recursive);
    std::istringstream in(ReadFile(tables / "table_stageA.csv"));
    std::string line, header, out, cell;
    std::getline(in, header);
    out = header + "\n";
    std::vector<std::string> names;
    for (std::stringstream h(header); std::getline(h, cell, ',');) names.push_back(cell);
    while (std::getline(in, line)) {
        std::vector<std::string> cells;
        for (std::stringstream c(line); std::getline(c, cell, ',');) cells.push_back(cell);
        if (!cells.empty() && cells[0] == "1")
            for (size_t i = 0; i < names.size() && i < cells.size(); ++i) {
                if (names[i] == "enemyHpValue") cells[i] = std::to_string(99999);
                if (names[i] == "enemyBaseAtkValue") cells[i] = std::to_string(0);
            }
        for (size_t i = 0; i < cells.size(); ++i) {
            if (i) out += ',';
            out += cells[i];
        }
        out += "\n";
    }
    std::ofstream(tables / "table_stageA.csv", std::ios::binary) << out;
}

TEST(SimBackTest, ABattleThatGoesNowhereIsLeftHomeAndCountsTowardsGivingUp) {
    fs::path d = inkduel_test::BinaryDir() / "test-output" / "sim" / "back";
    fs::remove_all(d);
    fs::create_directories(d);
    MakeEndlessStageOne(d / "tables");
    std::ofstream(d / "quick.json") << R"({"name": "quick", "draw": {"propsLinked": 2, "aimNoise": 6},
      "battle": {"reactionFrames": 6}, "spend": {"order": ["ATTACK"]}, "ads": {"rewardedRate": 0},
      "giveUp": {"failsOnOneStage": 2}})";
    ASSERT_EQ(
        Sim("run --players 1 --stages 2 --no-progress --seed 3 --policy " + (d / "quick.json").string() +
                " --tables " + (d / "tables").string() + " --out " + (d / "out").string(),
            d / "run.log"),
        0)
        << ReadFile(d / "run.log");
    std::istringstream csv(ReadFile(d / "out" / "attempts.csv"));
    std::vector<AttemptRow> rows;
    std::string line;
    for (AttemptRow row; std::getline(csv, line);)
        if (ParseCsvLine(line, row)) rows.push_back(row);
    // Two tries of stage 1, both left home, then the player gives up: no stage 2.
    ASSERT_EQ(rows.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].stage, 1);
        EXPECT_EQ(rows[i].attempt, i + 1);
        EXPECT_EQ(rows[i].result, "back");
        EXPECT_GE(rows[i].battleSeconds, 60.0);    // the player waited the battle's whole minute
        EXPECT_EQ(rows[i].hpLeft, rows[i].hpMax);  // nothing hurt the player
        EXPECT_EQ(rows[i].coinsAfter, rows[i].coinsBefore);
    }
    // The game itself ended both stages and let the player draw again after the first.
    std::string log = ReadFile(d / "out" / "players" / "p0000000" / "analytics.jsonl");
    auto count = [&](const std::string& name) {
        int n = 0;
        for (size_t at = 0; (at = log.find("{\"name\":\"" + name + "\"", at)) != std::string::npos; ++at) ++n;
        return n;
    };
    EXPECT_EQ(count("stage_start"), 2);
    EXPECT_EQ(count("stage_end"), 2);
    EXPECT_GE(count("draw_start"), 2);
}

}  // namespace
