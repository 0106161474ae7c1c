#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "apps/inkduel-sim/Progress.h"

namespace {

struct ProgressCase {
    const char* name;
    int players, stages, done, wins, fails;
    double seconds;
    const char* want;
};

class ProgressLineTest : public ::testing::TestWithParam<ProgressCase> {};

TEST_P(ProgressLineTest, ShowsPlayersDoneStagesPerSecondAndTimeLeft) {
    const ProgressCase& c = GetParam();
    Progress progress(c.players, c.stages, 1, false);
    // The wins and fails are the finished players' own, player 0's first.
    for (int i = 0; i < c.wins; ++i) progress.Attempt(0, true);
    for (int i = 0; i < c.fails; ++i) progress.Attempt(0, false);
    for (int i = 0; i < c.done; ++i) progress.PlayerDone(i);
    EXPECT_EQ(progress.Line(c.seconds), c.want);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProgressLineTest,
    ::testing::Values(
        // Nothing done yet: no time left is guessed.
        ProgressCase{"start", 4, 3, 0, 0, 0, 0,
                     "[..............................] 0/4 players  0 stages won  "
                     "0.0 stages/s  0 attempts  left ?"},
        // A quarter of the players in 2 s: three quarters left take 6 s; fails count as attempts only.
        ProgressCase{"quarter", 4, 3, 1, 3, 2, 2,
                     "[#######.......................] 1/4 players  3 stages won  "
                     "1.5 stages/s  5 attempts  left 0m06s"},
        // Minutes and seconds of a long run.
        ProgressCase{"long", 10, 40, 3, 120, 40, 60,
                     "[#########.....................] 3/10 players  120 stages won  "
                     "2.0 stages/s  160 attempts  left 2m20s"},
        ProgressCase{"finished", 2, 4, 2, 8, 0, 4,
                     "[##############################] 2/2 players  8 stages won  "
                     "2.0 stages/s  8 attempts  left 0m00s"}),
    [](const auto& p) { return std::string(p.param.name); });

// A run of 200 players through 40 stages on 8 jobs, played on a made-up clock: a stage takes a second,
// and a player gives up after a number of stages that varies from player to player (some play all 40).
// From a tenth of the players on, the time left shown is within a quarter of the time really left.
TEST(ProgressEstimateTest, TheTimeLeftIsWithinAQuarterFromATenthOfThePlayersOn) {
    constexpr int kPlayers = 200, kStages = 40, kJobs = 8;
    auto stagesOf = [](int player) { return player % 5 == 0 ? 3 + player % 7 : kStages - player % 4; };
    struct Slot {
        int player = -1, won = 0;
    };
    Progress progress(kPlayers, kStages, kJobs, false);
    std::vector<Slot> slots(kJobs);
    int next = 0, done = 0;
    std::vector<std::pair<double, double>> shown;  // (seconds, estimate) whenever a tenth is passed
    double now = 0;
    auto start = [&](Slot& s) {
        s = {};
        if (next < kPlayers) s.player = next++;
    };
    for (Slot& s : slots) start(s);
    while (done < kPlayers) {
        now += 1;
        for (Slot& s : slots) {
            if (s.player < 0) continue;
            progress.Attempt(s.player, true);
            if (++s.won == stagesOf(s.player)) {
                progress.PlayerDone(s.player);
                ++done;
                start(s);
            }
        }
        if (done >= kPlayers / 10 && done < kPlayers) shown.push_back({now, progress.SecondsLeft(now)});
    }
    ASSERT_FALSE(shown.empty());
    for (const auto& [at, estimate] : shown) {
        double left = now - at;
        // Two seconds of slack for the last moments, when one player's few stages decide.
        EXPECT_LE(std::abs(estimate - left), 0.25 * left + 2)
            << "at " << at << " s: " << estimate << " s left shown, " << left << " s really";
    }
}

}  // namespace
