#include <gtest/gtest.h>

#include <string>

#include "apps/inkduel-sim/Progress.h"

namespace {

struct ProgressCase {
    const char* name;
    int players, done, wins, fails;
    double seconds;
    const char* want;
};

class ProgressLineTest : public ::testing::TestWithParam<ProgressCase> {};

TEST_P(ProgressLineTest, ShowsPlayersDoneStagesPerSecondAndTimeLeft) {
    const ProgressCase& c = GetParam();
    Progress progress(c.players, false);
    for (int i = 0; i < c.wins; ++i) progress.Attempt(true);
    for (int i = 0; i < c.fails; ++i) progress.Attempt(false);
    for (int i = 0; i < c.done; ++i) progress.PlayerDone();
    EXPECT_EQ(progress.Line(c.seconds), c.want);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProgressLineTest,
    ::testing::Values(
        // Nobody done yet: no rate to guess the time left from.
        ProgressCase{"start", 4, 0, 0, 0, 0,
                     "[..............................] 0/4 players  0 stages won  "
                     "0.0 stages/s  0 attempts  left 0m00s"},
        // A quarter of the players in 2 s: three quarters left take 6 s; fails count as attempts only.
        ProgressCase{"quarter", 4, 1, 3, 2, 2,
                     "[#######.......................] 1/4 players  3 stages won  "
                     "1.5 stages/s  5 attempts  left 0m06s"},
        // Minutes and seconds of a long run.
        ProgressCase{"long", 10, 3, 120, 40, 60,
                     "[#########.....................] 3/10 players  120 stages won  "
                     "2.0 stages/s  160 attempts  left 2m20s"},
        ProgressCase{"finished", 2, 2, 8, 0, 4,
                     "[##############################] 2/2 players  8 stages won  "
                     "2.0 stages/s  8 attempts  left 0m00s"}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
