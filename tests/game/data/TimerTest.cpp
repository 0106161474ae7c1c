/*
 * Runs a timer through engine frames of chosen lengths and checks what its clocks report: play
 * time, drawing, stage, battle, the bonus countdown and the pacing of interstitial ads. The
 * fixture loads the data tables, creates the timer and binds it to a user record and to a pause
 * flag that tests can flip. The drawing, stage, battle and bonus clocks belong to the timer
 * object, while the ad values are static and outlive it. Clocks have to be started before the
 * frames they should count, and reading the drawing clock stops it.
 */
#include <gtest/gtest.h>

#include "DataTestEnv.h"
#include "engine/core/GameObject.h"
#include "game/data/DataManager.h"
#include "tests/support/FrameInput.h"

namespace {

// Timers run through the engine's frame loop; frames may be long, so the frame cap is lifted.
class TimerTest : public ::testing::Test {
protected:
    void SetUp() override {
        env_ = std::make_unique<datatest::Env>(datatest::ShippedTables());
        env_->engine.time().maximumDeltaTime = 100;
        DataManager::Instance()->Init();
        Timer::Create();
        timer_ = Timer::Instance();
        // The timer gets a callback, not a copy of the flag, so a test can change paused_ between
        // frames and the timer sees it.
        timer_->Bind(&user_, [this] { return paused_; });
    }
    void Frames(std::initializer_list<float> dts) { inkduel_test::Frames(env_->engine, dts); }

    std::unique_ptr<datatest::Env> env_;
    UserInfo user_;
    bool paused_ = false;
    Timer* timer_ = nullptr;
};

TEST_F(TimerTest, CreateMakesOneTimerAndClassWideCallsCreateNone) {
    Timer::Create();
    int timers = 0;
    // SetUp has already created a timer, so a count of one shows that the second Create added
    // nothing.
    env_->engine.ForEachLiveObject([&](engine::GameObject& o) { timers += o.GetComponent<Timer>() ? 1 : 0; });
    EXPECT_EQ(timers, 1);

    // From here no timer exists once a frame has run. The static calls must then cope without one,
    // answer false or 0, and not bring one back.
    engine::Destroy(&timer_->gameObject());
    Frames({0.01f});
    ASSERT_EQ(Timer::Existing(), nullptr);
    Timer::ResetInterstitialTime();
    Timer::AdsIntervalStart();
    EXPECT_FALSE(Timer::IsShowInterstitialShow());
    EXPECT_EQ(Timer::GetAdsIntervalTime(), 0);
    EXPECT_EQ(Timer::Existing(), nullptr);
}

TEST_F(TimerTest, LongFrameCountsOneSecondAndCarriesTheRest) {
    // A frame counts at most one second: 2.5 leaves 1.5 over, and the next short frame makes that
    // 1.51 and counts the second one.
    Frames({2.5f});
    EXPECT_EQ(user_.TotalPlayTime(), 1);
    EXPECT_FLOAT_EQ(timer_->playTime, 1.5f);
    Frames({0.01f});
    EXPECT_EQ(user_.TotalPlayTime(), 2);
    EXPECT_EQ(timer_->GetPlayerTime(), 2);
    UserInfo reread;
    EXPECT_EQ(reread.LoadUserData().totalPlayTime, 2);  // each counted second is saved
}

TEST_F(TimerTest, ReadingAClockStopsIt) {
    timer_->DrawStart();
    // These add up to 3.99 seconds, which reads as 3 because the fraction is cut off, not rounded.
    Frames({1.0f, 1.0f, 1.0f, 0.99f});
    EXPECT_EQ(timer_->GetDrawTime(), 3);
    Frames({2.0f});
    EXPECT_EQ(timer_->GetDrawTime(), 3);
}

TEST_F(TimerTest, ClocksRunIndependently) {
    timer_->StageStart();
    Frames({1.0f});
    timer_->BattleStart();
    Frames({2.0f});
    EXPECT_EQ(timer_->GetBattleTime(), 2);
    EXPECT_EQ(timer_->GetStageTime(), 3);
    // Starting a clock again sets it back to zero, so only the half second after it remains and
    // reads as 0.
    timer_->StageStart();
    Frames({0.5f});
    EXPECT_EQ(timer_->GetStageTime(), 0);
}

struct BonusCase {
    std::vector<float> frames;
    int remaining;
};

class BonusTimeTest : public TimerTest, public ::testing::WithParamInterface<BonusCase> {};

TEST_P(BonusTimeTest, CountsDownToZeroInWholeSeconds) {
    timer_->StartBonusTime();
    for (float dt : GetParam().frames) env_->engine.Frame(dt);
    EXPECT_EQ(timer_->GetBonusTime(), GetParam().remaining);
}

// The countdown starts at 30 and the rest is cut to whole seconds: 0.5 gives 29.5 and reads 29,
// 28.5 gives 1.5 and reads 1, 29.2 leaves 0.8 and reads 0. The 30.6 case runs past the end and
// must still read 0.
INSTANTIATE_TEST_SUITE_P(Elapsed, BonusTimeTest,
                         ::testing::Values(BonusCase{{}, 30}, BonusCase{{0.5f}, 29},
                                           BonusCase{{10.f, 10.f, 9.2f}, 0},
                                           BonusCase{{10.f, 10.f, 10.f, 0.6f}, 0},
                                           BonusCase{{20.f, 8.5f}, 1}));

TEST_F(TimerTest, BonusCountdownNeverGoesBelowZero) {
    timer_->StartBonusTime();
    Frames({40.f});
    EXPECT_FLOAT_EQ(timer_->bounsTime, 0.0f);
}

TEST_F(TimerTest, FirstInterstitialWaitsFortyFiveSeconds) {
    // 44.9 seconds in total, just short of the 45 second wait; the next 0.2 takes it past.
    Frames({10.f, 10.f, 10.f, 10.f, 4.9f});
    EXPECT_FALSE(Timer::IsShowInterstitialShow());
    Frames({0.2f});
    EXPECT_TRUE(Timer::IsShowInterstitialShow());
    Frames({0.2f});
    EXPECT_FLOAT_EQ(Timer::showAdTime, 0.0f);  // settles at zero once run out
}

TEST_F(TimerTest, PauseStopsEveryClock) {
    timer_->DrawStart();
    timer_->StartBonusTime();
    Timer::AdsIntervalStart();
    paused_ = true;
    Frames({5.f, 5.f});
    EXPECT_EQ(user_.TotalPlayTime(), 0);
    EXPECT_FLOAT_EQ(Timer::showAdTime, 45.0f);
    EXPECT_EQ(timer_->GetDrawTime(), 0);
    EXPECT_EQ(timer_->GetBonusTime(), 30);
    EXPECT_EQ(Timer::GetAdsIntervalTime(), 0);
    paused_ = false;
    // Only this one second is counted, so the ten paused seconds are not made up afterwards.
    Frames({1.f});
    EXPECT_EQ(user_.TotalPlayTime(), 1);
}

struct ResetCase {
    int stage;
    float delay;
    float expected;
};

class InterstitialResetTest : public TimerTest, public ::testing::WithParamInterface<ResetCase> {};

TEST_P(InterstitialResetTest, WaitDependsOnTheStage) {
    user_.mutableUserData().stage = GetParam().stage;
    Timer::adDelayTime = GetParam().delay;
    Timer::ResetInterstitialTime();
    EXPECT_FLOAT_EQ(Timer::showAdTime, GetParam().expected);
    EXPECT_FLOAT_EQ(Timer::GetInterstitialDelayTime(), GetParam().delay);
}

// Up to stage 20 the wait is the configured delay; from 21 on it is 15 whatever the delay. The
// pairs 25 and 5 show that 15 replaces the value and is neither an upper nor a lower limit.
INSTANTIATE_TEST_SUITE_P(Stages, InterstitialResetTest,
                         ::testing::Values(ResetCase{1, 15.f, 15.f}, ResetCase{20, 25.f, 25.f},
                                           ResetCase{21, 25.f, 15.f}, ResetCase{60, 5.f, 15.f}));

TEST_F(TimerTest, AdPacingSurvivesANewSceneTimer) {
    Timer::AdsIntervalStart();
    Frames({10.f});
    engine::Destroy(&timer_->gameObject());
    // A frame of zero length lets the old timer go before Create is called, without adding to the
    // ad clocks.
    Frames({0.f});
    Timer::Create();
    Timer::Instance()->Bind(&user_, [] { return false; });
    Frames({5.f});
    // Ten seconds under the old timer and five under the new one: 45 less 15 leaves 30.
    EXPECT_FLOAT_EQ(Timer::showAdTime, 30.0f);
    EXPECT_EQ(Timer::GetAdsIntervalTime(), 15);
    EXPECT_EQ(Timer::Instance()->GetDrawTime(), 0);  // per-scene clocks start afresh
}

}  // namespace
