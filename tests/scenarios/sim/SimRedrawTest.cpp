// A simulated player whose drawing missed the weapon base wipes it with the reset button and draws
// again, as a player can, and goes to the fight only with the base linked.
#include <nlohmann/json.hpp>

#include "tests/scenarios/sim/SimFixture.h"
#include "tests/support/TestPaths.h"

namespace {

using namespace sim_test;

// The parameters of every draw_end event of a log, by name.
std::vector<std::map<std::string, nlohmann::json>> DrawEnds(const fs::path& log) {
    std::vector<std::map<std::string, nlohmann::json>> out;
    std::istringstream in(ReadFile(log));
    for (std::string line; std::getline(in, line);) {
        nlohmann::json e = nlohmann::json::parse(line, nullptr, false);
        if (e.is_discarded() || e.value("name", "") != "draw_end") continue;
        auto& params = out.emplace_back();
        for (const auto& p : e["params"]) params[p["name"].get<std::string>()] = p["value"];
    }
    return out;
}

TEST(SimRedrawTest, ADrawingThatMissedTheBaseIsWipedAndDrawnAgainBeforeTheFight) {
    fs::path d = inkduel_test::BinaryDir() / "test-output" / "sim" / "redraw";
    fs::remove_all(d);
    fs::create_directories(d);
    // An unsteady hand: its strokes often end beside the weapon base.
    std::ofstream(d / "shaky.json") << R"({"name": "shaky", "draw": {"propsLinked": 1, "aimNoise": 60},
      "battle": {"reactionFrames": 6}, "spend": {"order": ["ATTACK"]}, "ads": {"rewardedRate": 0},
      "giveUp": {"failsOnOneStage": 2}})";
    ASSERT_EQ(Sim("run --players 2 --stages 3 --no-progress --seed 3 --policy " +
                      (d / "shaky.json").string() + " --out " + (d / "out").string(),
                  d / "run.log"),
              0)
        << ReadFile(d / "run.log");
    int fights = 0, redrawn = 0;
    for (const char* player : {"p0000000", "p0000001"}) {
        for (const auto& end : DrawEnds(d / "out" / "players" / player / "analytics.jsonl")) {
            SCOPED_TRACE(player);
            ASSERT_EQ(end.at("end_type"), "fight");
            ++fights;
            redrawn += end.at("reset").get<int>() > 0;
            EXPECT_EQ(end.at("is_base_linked"), 1) << "reset " << end.at("reset");
        }
    }
    EXPECT_GE(fights, 6);  // three stages each, and a retry of any that failed
    EXPECT_GE(redrawn, 1) << "no drawing missed the base: the hand is too steady for this test";
}

}  // namespace
