// The simulator runs that several tests read, made once per build (see SharedRuns).
#pragma once
#include "tests/scenarios/sim/SimFixture.h"
#include "tests/support/TestPaths.h"

namespace sim_test {

constexpr const char* kRun = "run --players 3 --stages 6 --policy skilled --seed 11 --no-progress";

// The same three players with one job and with three, and in two shards merged.
inline fs::path JobsAndShardsRuns() {
    return SharedRuns("run", [](const fs::path& d) {
        auto run = [&](const std::string& extra, const std::string& out) {
            Sim(std::string(kRun) + " " + extra + " --out " + (d / out).string(), d / (out + ".log"));
        };
        run("--jobs 1", "one");
        run("--jobs 3", "three");
        run("--jobs 2 --shard 1/2", "shard1");
        run("--jobs 2 --shard 2/2", "shard2");
        Sim("merge " + (d / "shard2").string() + " " + (d / "shard1").string() + " --out " +
                (d / "merged").string(),
            d / "merged.log");
    });
}

// A quick player that gives up after four fails on one stage, so a wall of a stage stays cheap to run.
constexpr const char* kPolicy = R"({"name": "quick", "draw": {"propsLinked": 2, "aimNoise": 6},
  "battle": {"reactionFrames": 6}, "spend": {"order": ["ATTACK", "HP"]}, "ads": {"rewardedRate": 0.5},
  "giveUp": {"failsOnOneStage": 4}})";

// Stage 3 of table A with four times the enemy's hit points and twice its attack.
inline void HardenStageThree(const fs::path& tables) {
    fs::copy(inkduel_test::SourceDir() / "content/tables", tables, fs::copy_options::recursive);
    std::string text = ReadFile(tables / "table_stageA.csv");
    std::istringstream in(text);
    std::string line, header, out;
    std::getline(in, header);
    out = header + "\n";
    std::vector<std::string> names;
    for (std::stringstream h(header); std::getline(h, line, ',');) names.push_back(line);
    while (std::getline(in, line)) {
        std::vector<std::string> cells;
        for (std::stringstream c(line); std::getline(c, text, ',');) cells.push_back(text);
        if (!cells.empty() && cells[0] == "3")
            for (size_t i = 0; i < names.size(); ++i) {
                if (names[i] == "enemyHpValue") cells[i] = std::to_string(std::stoi(cells[i]) * 4);
                if (names[i] == "enemyBaseAtkValue") cells[i] = std::to_string(std::stoi(cells[i]) * 2);
            }
        for (size_t i = 0; i < cells.size(); ++i) out += (i ? "," : "") + cells[i];
        out += "\n";
    }
    std::ofstream(tables / "table_stageA.csv", std::ios::binary) << out;
}

// Two players on the shipped tables and on a copy whose stage 3 is much harder.
inline fs::path HarderStageRuns() {
    return SharedRuns("report", [](const fs::path& d) {
        std::ofstream(d / "quick.json") << kPolicy;
        HardenStageThree(d / "hard-tables");
        std::string common = "run --players 2 --stages 4 --jobs 2 --seed 5 --no-progress --policy " +
                             (d / "quick.json").string();
        Sim(common + " --out " + (d / "shipped").string(), d / "shipped.log");
        Sim(common + " --tables " + (d / "hard-tables").string() + " --out " + (d / "edited").string(),
            d / "edited.log");
    });
}

}  // namespace sim_test
