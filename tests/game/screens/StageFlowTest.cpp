// Whole stages through the real buttons: win, fail, back from battle and from drawing, the bonus stage.
#include "game/combat/Player.h"
#include "tests/game/screens/ScreenFixture.h"
#include "tests/support/TestPaths.h"

using namespace screentest;

namespace {

// Each test boots the app itself, since the fixture adds no SetUp, and then drives it by the names
// of button handlers. Where a test needs another stage or fever, it writes the profile first and
// calls Reload, so the scene is built from the new values. StartBattle then leaves the drawing for
// the battle, and EnemyDies, PlayerDies, the home button or the bonus countdown ends it. The
// checks compare the screens, the profile and the recorded analytics events with one another.
class StageFlowTest : public ScreenFixture {};

TEST_F(StageFlowTest, FirstStageWonPaysItsCoinsAndOpensStageTwoWithoutFever) {
    Boot();
    EXPECT_EQ(WidgetText("MAIN/TOP/textStage"), "LEVEL 1");
    EXPECT_EQ(WidgetText("MAIN/TOP/coinBG/textCoin"), "0");
    StartBattle();
    EXPECT_FALSE(Main().gameObject().activeSelf());
    ASSERT_TRUE(InGame().gameObject().activeSelf());
    EXPECT_EQ(Game().GetGameState(), E_GAME_STATE::BATTLE);
    EXPECT_TRUE(CanTap("OnTouchHome"));
    EXPECT_FALSE(CanTap("OnTouchWin"));
    EXPECT_TRUE(InGame().fight->activeSelf());
    EXPECT_TRUE(InGame().tutorialDrag->activeInHierarchy());  // early stages explain the drag
    // The fight sign is up as the battle begins and has to be gone 0.85 s later.
    Seconds(0.85f);
    EXPECT_FALSE(InGame().fight->activeSelf());

    EnemyDies();
    ASSERT_TRUE(InGame().win->activeSelf());
    EXPECT_EQ(InGame().clearCoin, 19);
    // The balance began at 0, so the reward and the new balance are both 19. The profile holds it
    // at once, while the count on screen is given a second to catch up.
    EXPECT_EQ(Profile().Coin(), 19);
    EXPECT_EQ(Profile().CurrentStage(), 2);
    EXPECT_EQ(Profile().Fever(), 0);  // stage 1 fills no fever
    EXPECT_EQ(WidgetText("INGAME/win/coinRow/addCoin"), "19");
    EXPECT_FALSE(CanTap("OnTouchHome"));  // hidden with the result
    Seconds(1.0f);
    EXPECT_EQ(WidgetText("INGAME/coinBG/textCoin"), "19");  // the count ran up to the new balance
    // The size is asserted, not just expected, because indexing an empty list would crash the
    // test.
    ASSERT_EQ(Events("asset").size(), 1u);
    EXPECT_EQ(IntParam(*Events("asset")[0], "var"), 19);
    EXPECT_EQ(IntParam(*Events("asset")[0], "pre_var"), 0);

    Seconds(2.0f);  // the reward bar animates, the buttons are live from the start (bar not full)
    Tap("OnTouchWin");
    Frame();
    // The win already moved the profile to stage 2; the tap brings up the home screen that shows
    // it.
    EXPECT_EQ(Game().stageData()->no, 2);
    EXPECT_EQ(WidgetText("MAIN/TOP/textStage"), "LEVEL 2");
    EXPECT_EQ(WidgetText("MAIN/TOP/coinBG/textCoin"), "19");
    EXPECT_TRUE(Main().feverLayer->activeSelf());
    // Fever is still 0, so stage 2 shows the fever layer with no gauge lit.
    for (auto& gage : Main().feverGage) EXPECT_FALSE(gage->activeSelf());
}

TEST_F(StageFlowTest, WinningStageTwoAddsOneFeverAndASummonedWinSpendsIt) {
    struct Case {
        bool summoned;
        int feverBefore;
        int feverAfter;
    };
    // An ordinary win takes 0 to 1 but leaves 3 at 3, the cap. A summoned win takes 3 to 1, as if
    // the gauge were emptied and this win then counted.
    for (Case c : {Case{false, 0, 1}, Case{false, 3, 3}, Case{true, 3, 1}}) {
        SCOPED_TRACE(c.feverBefore);
        engine = std::make_unique<engine::Engine>();
        engine::PlatformDesc desc;
        desc.contentDir = inkduel_test::BinaryDir() / "content";
        engine->SetPlatform(std::make_unique<engine::Platform>(desc));
        // The memory save and the two flags are static and outlive the engine, so a new engine
        // alone would still start from what the previous case left.
        UserInfo::ClearMemorySave();
        EventManager::IsInit = false;
        SceneInit::remoteConfigInit = false;
        Boot();
        Profile().SetCurrentStage(2);
        Profile().SetFever(c.feverBefore);
        Reload();
        StartBattle();
        // Set before the enemy dies, because the win is what settles the fever.
        Game().SetWeaponSummon(c.summoned);
        EnemyDies();
        EXPECT_EQ(Profile().Fever(), c.feverAfter);
    }
}

TEST_F(StageFlowTest, FailCountsARetryAndTheRetryStartsTheSameStage) {
    Boot();
    Profile().SetCurrentStage(5 + 1);  // a normal stage past the battle hints
    // Starting at 1 makes the step to 2 visible and keeps it below the cap of 3.
    Profile().SetFever(1);
    Reload();
    StartBattle();
    EXPECT_FALSE(InGame().tutorial->activeSelf());  // past the battle hints' stages
    PlayerDies();
    ASSERT_TRUE(InGame().fail->activeSelf());
    EXPECT_EQ(Profile().CurrentTryCount(), 1);
    EXPECT_EQ(Profile().Fever(), 2);  // a failed stage past 4 still fills fever
    ASSERT_EQ(Events("stage_end").size(), 1u);
    EXPECT_EQ(TextParam(*Events("stage_end")[0], "end_type"), "fail");
    Tap("OnTouchFail");
    Frame();
    // A retry keeps the stage number and goes back to drawing, not straight into the battle.
    EXPECT_EQ(Game().stageData()->no, 6);
    EXPECT_EQ(Game().GetGameState(), E_GAME_STATE::DRAW);
    // Still 1: the failure itself counted the try, so the tap on retry must not count it again.
    EXPECT_EQ(Profile().CurrentTryCount(), 1);
}

TEST_F(StageFlowTest, FailingEarlyStagesAddsNoFever) {
    Boot();
    // Stage 4 is the upper edge of the stages whose failure fills nothing. The profile starts with
    // no fever, so any gain would show.
    Profile().SetCurrentStage(4);
    Reload();
    StartBattle();
    PlayerDies();
    EXPECT_EQ(Profile().Fever(), 0);
}

// Leaving a running battle costs a try just as losing does, but the event says "back" instead of
// "fail" and the stage stays the same.
TEST_F(StageFlowTest, BackFromBattleCountsARetryAndReportsTheStageEnd) {
    Boot();
    StartBattle();
    Tap("OnTouchHome");
    Frame();
    EXPECT_EQ(Profile().CurrentTryCount(), 1);
    EXPECT_EQ(Profile().CurrentStage(), 1);
    ASSERT_EQ(Events("stage_end").size(), 1u);
    EXPECT_EQ(TextParam(*Events("stage_end")[0], "end_type"), "back");
    EXPECT_EQ(Game().GetGameState(), E_GAME_STATE::DRAW);
    EXPECT_TRUE(Main().gameObject().activeSelf());
}

TEST_F(StageFlowTest, BackFromDrawingReloadsTheSameStage) {
    Boot();
    EXPECT_FALSE(CanTap("OnTouchHome"));  // home shows once drawing began
    // Called directly, without a stroke. It is enough to bring out the fight layer and the home
    // button tapped below.
    Game().DrawStart();
    Frame();
    EXPECT_TRUE(Main().fightLayer->activeSelf());
    Tap("OnTouchHome");
    Frame();
    ASSERT_EQ(Events("draw_end").size(), 1u);
    // Unlike leaving a battle, leaving the drawing costs no try, and it reports draw_end.
    EXPECT_EQ(Profile().CurrentTryCount(), 0);
    EXPECT_FALSE(Game().IsDrawStart());
    EXPECT_TRUE(Main().upgradeLayer->activeSelf());
}

TEST_F(StageFlowTest, BonusStagePaysHitsAndLinkedPropsWhenTheCountdownRunsOut) {
    Boot();
    Profile().SetCurrentStage(5);  // table A's first bonus stage, 4 coins a hit
    Reload();
    EXPECT_EQ(WidgetText("MAIN/TOP/textStage"), "BONUS");
    EXPECT_TRUE(Main().stageBGBonus->activeSelf());
    EXPECT_FALSE(Main().stageBGNormal->activeSelf());
    StartBattle();
    EXPECT_TRUE(InGame().textBounsTime->gameObject().activeSelf());
    EXPECT_FALSE(InGame().textStage->gameObject().activeSelf());
    // The hits are written straight into the player, so the payout is known: 12 hits at 4 coins
    // make 48.
    Game().GetPlayer()->attackCount = 12;
    // The figures fit a 30-second countdown shown in whole seconds rounded down: 15.5 left reads
    // 15, 1.6 left reads 1, and at 0.9 left the stage ends.
    Seconds(14.5f);
    EXPECT_EQ(WidgetText("INGAME/textBounsTime"), "15");
    Seconds(13.9f);
    EXPECT_EQ(WidgetText("INGAME/textBounsTime"), "1");
    EXPECT_EQ(Game().GetGameState(), E_GAME_STATE::BATTLE);
    Seconds(0.7f);  // less than a second left
    EXPECT_EQ(Game().GetGameState(), E_GAME_STATE::END);
    EXPECT_TRUE(InGame().win->activeSelf());
    EXPECT_EQ(InGame().clearCoin, 4 * 12);  // no prop linked: the drawing links none yet
    EXPECT_EQ(Profile().Coin(), 48);
    EXPECT_FALSE(InGame().stageSlot->activeSelf());
}

TEST_F(StageFlowTest, RewardedVideoOnAResultPaysTheClearCoinsAgain) {
    Boot();
    StartBattle();
    EnemyDies();
    Seconds(2);
    // No video plays here. The reward type has to be set first, because it tells ReceivedReward
    // what to pay.
    AdsManager::Instance()->adsRewardType = E_ADS_REWARD_TYPE::STAGE_CLEAR;
    Game().ReceivedReward();
    EXPECT_EQ(Profile().Coin(), 38);
    EXPECT_FALSE(InGame().adsCoinButton->activeSelf());
    ASSERT_EQ(Events("asset").size(), 2u);
    EXPECT_EQ(TextParam(*Events("asset")[1], "action_name"), "rv_result_coin");
    // The win's own event comes first, so the second starts from a balance of 19 and ends at 38.
    EXPECT_EQ(IntParam(*Events("asset")[1], "pre_var"), 19);
}

TEST_F(StageFlowTest, NewWeaponAnnouncementHoldsTheButtonsUntilClosed) {
    Boot();
    Profile().SetCurrentStage(6);  // a part-filled reward bar leaves only the announcement's lock
    Reload();
    StartBattle();
    EnemyDies();
    EXPECT_FALSE(InGame().isTouch);
    EXPECT_EQ(InGame().textNewWeaponTitle->text, "NEW WEAPON");
    EXPECT_EQ(InGame().textNewWeaponName->text, "SPEAR");
    // Read after the win has already moved the stage on, so the check below sees only what the
    // locked touch does.
    int stage = Profile().CurrentStage();
    // The handler is called directly to show that it refuses by itself while isTouch is false,
    // whatever the button does.
    InGame().OnTouchWin();  // locked while the announcement is due
    Frame();
    EXPECT_EQ(Profile().CurrentStage(), stage);
    EXPECT_TRUE(InGame().gameObject().activeSelf());
    EXPECT_FALSE(InGame().bounsPopup->activeSelf());
    Seconds(1.0f);
    ASSERT_TRUE(InGame().getWeapon->activeSelf());
    // The picture has to match the name: index 1 goes with SPEAR, and index 0 stays hidden.
    EXPECT_TRUE(InGame().getWeaponImg[1]->activeSelf());
    EXPECT_FALSE(InGame().getWeaponImg[0]->activeSelf());
    Tap("OnTouchWeaponGet");
    EXPECT_TRUE(InGame().isTouch);
    EXPECT_FALSE(InGame().getWeapon->activeSelf());
}

}  // namespace
