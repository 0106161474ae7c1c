// The win panel's parts: the reward bar's start, the area progress by size, bonus pay, the next bonus.
#include "game/combat/Player.h"
#include "tests/game/screens/ScreenFixture.h"

using namespace screentest;

namespace {

class ResultsTest : public ScreenFixture {
protected:
    void SetUp() override { Boot(); }
    // The stage goes into the profile before Reload, because the scene starts again from the
    // profile. EnemyDies then runs 1.6 seconds, 96 frames, so the win panel's work has begun when
    // this returns.
    void WinStage(int stage) {
        Profile().SetCurrentStage(stage);
        Reload();
        StartBattle();
        EnemyDies();
    }
};

TEST_F(ResultsTest, RewardBarStartsFromThePreviousStagesFill) {
    // Stage 10 fills to 0.5 after stage 9's 0.25: the bar starts at 25 % and the buttons react at once.
    WinStage(10);
    auto sketch = static_cast<size_t>(InGame().rewardSketchIndex);
    EXPECT_TRUE(InGame().isTouch);
    EXPECT_TRUE(InGame().imgSketchsBG[sketch]->activeSelf());
    // The bar fills over time; reading it sooner could catch a value between 0.25 and 0.5.
    Seconds(2.0f);
    EXPECT_FLOAT_EQ(InGame().imgSketchs[sketch]->fillAmount, 0.5f);
    EXPECT_EQ(InGame().sketchPercent->text, "50%");
    EXPECT_FALSE(InGame().getSketch->activeSelf());  // not earned yet
    EXPECT_FALSE(Profile().userData().haveSketch.empty());
}

TEST_F(ResultsTest, ReferenceStartValues) {
    struct Case {
        int stage;
        float start;
    };
    // 1: first stage; 2: 0.33 -> 0.67 rises; 4: 1.0 -> 0.25 falls back to 0.
    for (Case c : {Case{1, 0.f}, Case{2, 0.33f}, Case{4, 0.f}}) {
        SCOPED_TRACE(c.stage);
        Profile().SetCurrentStage(c.stage);
        Reload();
        StartBattle();
        // No win has happened in this test, so the two fields SketchAniPrevSetting depends on are
        // filled in by hand. Stage 4 shows the reset: the previous fill of 1.0 is above its own
        // 0.25, so a new bar begins at 0.
        InGame().stage = c.stage;
        InGame().rewardSketchIndex = 0;
        EXPECT_FLOAT_EQ(InGame().SketchAniPrevSetting(), c.start);
    }
}

TEST_F(ResultsTest, FullBarEarnsTheSketchAndOpensItsPanel) {
    WinStage(3);  // fills to 1.0
    auto sketch = InGame().rewardSketchIndex;
    // The sketch is in the profile as soon as the win is handled, before the wait below gives the
    // bar time to fill and the panel time to open.
    EXPECT_NE(std::find(Profile().userData().newSketch.begin(), Profile().userData().newSketch.end(), sketch),
              Profile().userData().newSketch.end());
    Seconds(2.0f);
    ASSERT_TRUE(InGame().getSketch->activeSelf());
    EXPECT_TRUE(InGame().getSketchs[static_cast<size_t>(sketch)]->activeSelf());
    EXPECT_EQ(InGame().getSketchName->text,
              DataManager::Instance()->GetSummonWeaponData(static_cast<E_SKETCH_TYPE>(sketch))->name);
    // Closing the panel swaps the sketch's picture from the one in progress to the completed one,
    // so exactly one of the two is active afterwards.
    Tap("OnTouchGetSketch");
    EXPECT_FALSE(InGame().getSketch->activeSelf());
    EXPECT_TRUE(InGame().imgCompleteSketchs[static_cast<size_t>(sketch)]->activeSelf());
    EXPECT_FALSE(InGame().imgSketchsBG[static_cast<size_t>(sketch)]->activeSelf());
}

TEST_F(ResultsTest, StageProgressPicksTheLayoutOfTheAreaSize) {
    // Stage 2 is the second of the six, so entries 0 and 1 count as passed and entry 2 does not.
    // The boss mark belongs to the last entry, index 5, and the ordinary entry 4 must not show its
    // own.
    WinStage(2);  // area of 6 stages, ids 101..106 with the boss last
    const auto& frames = InGame().gameProgress.frame;
    EXPECT_TRUE(frames[3]->activeSelf());
    EXPECT_FALSE(frames[0]->activeSelf());
    const auto& six = InGame().gameProgress.stageProgress6;
    ASSERT_EQ(six.size(), 6u);
    EXPECT_TRUE(six[0].after->activeSelf());
    EXPECT_TRUE(six[1].after->activeSelf());
    EXPECT_TRUE(six[1].bonus->activeSelf());
    EXPECT_FALSE(six[2].after->activeSelf());
    EXPECT_FALSE(six[2].bonus->activeSelf());
    EXPECT_TRUE(six[5].before->activeSelf());  // the boss ahead
    EXPECT_FALSE(six[4].before->activeSelf());
}

TEST_F(ResultsTest, AreaSizesWithoutALayoutLeaveTheProgressUntouched) {
    using T = PopupInGame::E_STAGE_PROGRESS_TYPE;
    struct Case {
        int size;
        T layout;
    };
    // MAX stands for no layout. Sizes 7 and 10 lie between supported sizes and must not be rounded
    // to a neighbour.
    for (Case c : {Case{11, T::STAGE_11}, Case{9, T::STAGE_9}, Case{8, T::STAGE_8}, Case{6, T::STAGE_6},
                   Case{7, T::MAX}, Case{10, T::MAX}, Case{0, T::MAX}})
        EXPECT_EQ(PopupInGame::GetAreaIndex(c.size), c.layout) << c.size;
    StartBattle();
    // All frames are switched off first, so one that SetStageProgress turned on for the
    // unsupported size 7 would be seen below.
    for (auto& f : InGame().gameProgress.frame) f->SetActive(false);
    InGame().stageData.areaMaxStage = 7;
    InGame().SetStageProgress();
    for (auto& f : InGame().gameProgress.frame) EXPECT_FALSE(f->activeSelf());
}

TEST_F(ResultsTest, BonusPayIsHitsTimesCoinsPlusLinkedProps) {
    StartBattle();
    InGame().stageData.stageType = E_STAGE_TYPE::BOUNS;
    InGame().stageData.clearCoin = 5;
    struct Case {
        int hits, pay;
    };
    // With clearCoin at 5, twelve hits pay 12 x 5 = 60 and no hits pay nothing. The hit count is
    // written straight into the player, so no fight has to be played.
    for (Case c : {Case{12, 60}, Case{0, 0}, Case{1, 5}}) {
        Game().GetPlayer()->attackCount = c.hits;
        EXPECT_EQ(InGame().CalcClearCoin(), c.pay);  // the drawing links no prop yet
    }
    InGame().stageData.stageType = E_STAGE_TYPE::NORMAL;
    EXPECT_EQ(InGame().CalcClearCoin(), 5);
}

TEST_F(ResultsTest, ContinueBeforeABonusStageShowsTheBonusNotice) {
    WinStage(4);  // stage 5 is a bonus stage
    Seconds(3);
    // A sketch panel may or may not have opened by now; if it has, it is closed before the
    // continue button is pressed.
    if (InGame().getSketch->activeSelf()) Tap("OnTouchGetSketch");
    Tap("OnTouchWin");
    EXPECT_TRUE(InGame().bounsPopup->activeSelf());
    // The profile has already moved on to stage 5 while the notice is still up; the OK button only
    // leads to the home screen.
    EXPECT_EQ(Profile().CurrentStage(), 5);
    Tap("OnTouchBonusOk");
    Frame();
    EXPECT_EQ(WidgetText("MAIN/TOP/textStage"), "BONUS");
}

TEST_F(ResultsTest, PerfectBannerNeverShowsOnABonusStage) {
    StartBattle();
    InGame().ShowPerfect(true);
    EXPECT_TRUE(InGame().perfect->activeSelf());
    // The banner is taken down again before the stage type changes. Left active from the first
    // call, it would make the last check fail even if the second call did nothing.
    InGame().ShowPerfect(false);
    InGame().stageData.stageType = E_STAGE_TYPE::BOUNS;
    InGame().ShowPerfect(true);
    EXPECT_FALSE(InGame().perfect->activeSelf());
}

}  // namespace
