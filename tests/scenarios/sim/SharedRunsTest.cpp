// Makes the shared simulator runs before the tests that read them (ctest runs this first, as the set-up
// of their fixture), so those tests never hold a slot waiting on each other's lock.
#include "tests/scenarios/sim/SharedRuns.h"

namespace {

using namespace sim_test;

TEST(SimSharedRuns, Make) {
    fs::path runs = JobsAndShardsRuns();
    for (const char* log : {"one.log", "three.log", "shard1.log", "shard2.log", "merged.log"})
        EXPECT_EQ(Status(runs / log), 0) << log << "\n" << ReadFile(runs / log);
    fs::path report = HarderStageRuns();
    for (const char* log : {"shipped.log", "edited.log"})
        EXPECT_EQ(Status(report / log), 0) << log << "\n" << ReadFile(report / log);
}

}  // namespace
