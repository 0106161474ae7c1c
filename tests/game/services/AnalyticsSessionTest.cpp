// A player's first three stages, and what analytics hears of them; and twelve stages with upgrades.
#include "tests/game/services/SessionFixture.h"

namespace {

using AnalyticsSessionTest = SessionTest;

// Checks the exact order of events for the first stage, then their fields, then that the next two
// stages are numbered in step.
TEST_F(AnalyticsSessionTest, FirstThreeStagesReportWhatAPlayerDid) {
    PlayStage();
    // Marks where the first stage's events end, so that the second stage's can be looked at alone
    // further down.
    size_t firstStage = analytics->events.size();
    EXPECT_EQ(
        Names(0, firstStage),
        (std::vector<std::string>{"tutorial:draw_start", "draw_start", "play_start", "tutorial:draw_end",
                                  "draw_end", "tutorial:stage_start", "stage_start", "ads:view",
                                  "tutorial:stage_end", "stage_end", "play_end", "asset"}));
    auto* drawStart = Find("draw_start");
    EXPECT_EQ(Text(drawStart, "start_type"), "normal");
    EXPECT_EQ(Int(drawStart, "power_id"), 999);
    EXPECT_EQ(Int(drawStart, "stage"), 1);
    EXPECT_EQ(Int(drawStart, "draw_count"), 0);
    auto* drawEnd = Find("draw_end");
    EXPECT_EQ(Text(drawEnd, "end_type"), "fight");
    EXPECT_EQ(Int(drawEnd, "is_base_linked"), 1);
    EXPECT_GE(Int(drawEnd, "acc_link_no"), 1);
    // The same set id in both events ties the end of a drawing to its start.
    EXPECT_EQ(Int(drawEnd, "acc_set_id"), Int(drawStart, "acc_set_id"));
    auto* stageStart = Find("stage_start");
    EXPECT_EQ(Int(stageStart, "stage_count"), 1);
    EXPECT_GT(Int(stageStart, "player_real_attack_value"), 0);
    auto* stageEnd = Find("stage_end");
    EXPECT_EQ(Text(stageEnd, "end_type"), "clear");
    EXPECT_EQ(Int(stageEnd, "stage"), 1);  // still the stage just won
    EXPECT_GE(Int(stageEnd, "player_attack_count"), 1);
    auto* playEnd = Find("play_end");
    EXPECT_EQ(Int(playEnd, "clear"), 100);
    auto* asset = Find("asset");
    EXPECT_EQ(Int(asset, "action_id"), 10001);
    EXPECT_EQ(Text(asset, "gubun"), "in");
    EXPECT_EQ(Int(asset, "pre_var"), 0);
    EXPECT_GT(Int(asset, "var"), 0);

    PlayStage();
    PlayStage();
    // Find takes a zero-based occurrence, so the first stage_end, index 0, must carry stage 1, and
    // index 2 stage 3.
    for (int stage = 0; stage < 3; ++stage) {
        auto* end = Find("stage_end", stage);
        // Stops here when an event is absent, before its fields are read.
        ASSERT_NE(end, nullptr) << "stage " << stage + 1;
        EXPECT_EQ(Int(end, "stage"), stage + 1);
        EXPECT_EQ(Int(Find("play_start", stage), "stage"), stage + 1);
    }
    // The first stage opened with tutorial:draw_start; from the second on, the plain draw_start
    // comes first.
    EXPECT_EQ(Names(firstStage, analytics->events.size()).front(), "draw_start");  // milestones only once
    ASSERT_TRUE(RunUntil([&] { return InState(E_GAME_STATE::DRAW); }, 240));
    EXPECT_EQ(Game()->UserData().CurrentStage(), 4);
}

TEST_F(AnalyticsSessionTest, TwelveStagesWithUpgradesBoughtAlongTheWay) {
    for (int stage = 1; stage <= 12; ++stage) {
        ASSERT_TRUE(RunUntil([&] { return InState(E_GAME_STATE::DRAW); }, 240));
        // Gives the upgrade buttons a frame to settle in the new drawing before they are looked
        // up.
        engine.Frame(kFrame);
        // Spend the coins on attack, HP and ink, cheapest first as the buttons allow.
        for (int round = 0; round < 6; ++round)
            for (const char* h : {"OnTouchUpgradeAttack", "OnTouchUpgradeBuyHP", "OnTouchUpgradeBuyInk"})
                if (auto* b = UiSystem::Of(engine)->FindActiveButton(h); b && b->interactable) Tap(h);
        // Up to 6 rounds of 3 buttons were tried. A button that is hidden or cannot be pressed is
        // passed over, so running out of coins is no failure. This frame lets the last purchase
        // take effect before the stage is played.
        engine.Frame(kFrame);
        PlayStage();
        // A fatal failure inside PlayStage returns only from that helper, so the loop has to stop
        // itself and say at which stage.
        ASSERT_FALSE(HasFatalFailure()) << "stage " << stage;
    }
    ASSERT_TRUE(RunUntil([&] { return InState(E_GAME_STATE::DRAW); }, 240));
    // Twelve wins starting from stage 1 lead to stage 13, so no stage was lost or repeated.
    EXPECT_EQ(Game()->UserData().CurrentStage(), 13);
    EXPECT_GT(Game()->UserData().GetUpgradeLevel(E_UPGRADE_TYPE::ATTACK), 0);
    EXPECT_GT(Game()->UserData().GetUpgradeLevel(E_UPGRADE_TYPE::HP), 0);
}

}  // namespace
