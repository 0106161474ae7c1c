// Advertising through the real scenes and the local ad service: pacing of interstitials, rewarded
// videos, banner reports and the ad card covering the game.
#include <gtest/gtest.h>

#include "content/Content.h"
#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "game/data/Timer.h"
#include "game/data/UserInfo.h"
#include "game/hub/GameManager.h"
#include "game/hub/SceneInit.h"
#include "game/services/AdsEventListener.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsService.h"
#include "game/services/EventManager.h"
#include "game/services/LocalAdService.h"
#include "tests/support/FreshLaunch.h"

using namespace engine;

namespace {

// Each test starts from a running game: the constructor installs the local ad service and an
// in-memory analytics sink, launches the game and plays one second, so a test's own clock starts
// at 1 s. Both services are installed through static setters, so the destructor takes them out
// again before the next test.
class AdsTest : public ::testing::Test {
protected:
    static constexpr float kStep = 0.1f;  // coarse frames keep minutes of play cheap
    Engine engine;
    std::shared_ptr<MemoryAnalyticsService> analytics = std::make_shared<MemoryAnalyticsService>();
    std::shared_ptr<LocalAdService> ads;

    AdsTest() {
        LocalAdSettings settings;
        settings.initDelay = 0;
        // Five frames of kStep, so the first loads finish well inside the constructor's one-second
        // run.
        settings.loadDelay = 0.5f;
        ads = std::make_shared<LocalAdService>(settings);
        AdsManager::SetService(ads);
        EventManager::SetService(analytics);
        inkduel_test::LaunchGame(engine);
        engine.LoadSceneNow(0);
        Run(1.f);  // start-up, game scene, service initialised, first ads loaded
    }
    ~AdsTest() override {
        AdsManager::SetService(nullptr);
        EventManager::SetService(nullptr);
    }
    void Run(float seconds) {
        // The small tolerance absorbs float rounding in the running sum. Run(kStep) gives one
        // frame and Run(1) gives ten, because t then stands at about 0.1 or 1.0, past the
        // shortened limit.
        for (float t = 0; t < seconds - 1e-4f; t += kStep) {
            // The ad service goes before the engine's frame, so it can deal with queued input
            // before the game reads it; the pointer test below depends on this order.
            ads->BeforeFrame(engine, kStep);
            engine.Frame(kStep);
        }
    }
    GameManager& Game() { return *GameManager::Instance(); }
    // The "ads" reports as "gubun/state/placement".
    std::vector<std::string> AdReports() {
        std::vector<std::string> out;
        for (const auto& e : analytics->events) {
            if (e.name != "ads") continue;
            // An "ads" event must carry all three fields as strings, since std::get throws on a
            // value of another type.
            auto text = [&](const char* n) { return std::get<std::string>(e.Find(n)->value); };
            out.push_back(text("gubun") + "/" + text("state") + "/" + text("placement_name"));
        }
        return out;
    }
    // Searches from the newest event backwards; -1 means that no "ads" event has been reported.
    int64_t LastInterval() {
        for (auto it = analytics->events.rbegin(); it != analytics->events.rend(); ++it)
            if (it->name == "ads") return std::get<int64_t>(it->Find("Interval_time")->value);
        return -1;
    }
    // ASSERT_TRUE needs a void function and, on failure, returns from this helper only, not from
    // the calling test. The extra frame lets the game react to the closing before the caller looks
    // at its state.
    void CloseCard() {
        ASSERT_TRUE(ads->CloseCard());
        Run(kStep);
    }
};

TEST_F(AdsTest, ServiceStartsOnceTheGameSceneListensAndLoadsEveryFormat) {
    EXPECT_TRUE(GameManager::isAdsInit);
    EXPECT_TRUE(AdsManager::IsBannerInit);
    EXPECT_TRUE(AdsManager::IsIntersitialRequest);
    EXPECT_TRUE(AdsManager::IsRewardRequest);
    // The whole list is compared, so loading the interstitial and the video must not add a report
    // of its own.
    EXPECT_EQ(AdReports(), (std::vector<std::string>{"ba/imps/ba_home"}));
    EXPECT_TRUE(ads->IsBannerVisible());
}

TEST_F(AdsTest, NoInterstitialInTheFirst45SecondsThenOneEvery15) {
    Run(29);  // 30 s after launch
    Game().InterstitialCheck(E_INTERSTITIAL_TYPE::DEATH);
    Run(kStep);
    EXPECT_FALSE(ads->IsCardShown());
    EXPECT_EQ(AdReports().size(), 1u);  // only the banner: nothing reported

    // The clock stood at 30.1 s, so this check falls at about 50 s, past the 45 s limit. The
    // tolerance of 1 on the interval below covers the odd frames and the whole-second value.
    Run(20);  // 50 s
    Game().InterstitialCheck(E_INTERSTITIAL_TYPE::DEATH);
    Run(kStep);
    ASSERT_TRUE(ads->IsCardShown());
    EXPECT_EQ(AdReports().back(), "is/imps/is_death");
    EXPECT_NEAR(static_cast<double>(LastInterval()), 50, 1);  // counted from the service's start
    EXPECT_TRUE(Game().IsApplicationPause());                 // the card covers the game

    CloseCard();
    EXPECT_FALSE(Game().IsApplicationPause());
    // One second outlasts the 0.5 s load delay. With an ad ready again, the refusal below comes
    // from the pacing and not from an empty slot.
    Run(1);  // the next interstitial loads
    Run(10);
    Game().InterstitialCheck(E_INTERSTITIAL_TYPE::GAME_END);
    Run(kStep);
    EXPECT_FALSE(ads->IsCardShown());  // within 15 s of the last one
    // The refused check came about 11 s after the last card appeared; six more seconds make it
    // about 17 s, past the 15 s gap.
    Run(6);
    Game().InterstitialCheck(E_INTERSTITIAL_TYPE::GAME_END);
    Run(kStep);
    EXPECT_TRUE(ads->IsCardShown());
    EXPECT_EQ(AdReports().back(), "is/imps/is_game_end");
}

TEST_F(AdsTest, RewardedVideoDelaysTheNextInterstitial) {
    // At 61 s an interstitial would already be allowed, so only the video just watched can hold
    // back the one asked for below.
    Run(60);
    Game().ShowReward(E_ADS_REWARD_TYPE::STAGE_CLEAR);
    Run(kStep);
    ASSERT_TRUE(ads->IsCardShown());
    EXPECT_EQ(AdReports().back(), "rv/imps/rv_result_coin");
    CloseCard();  // the reward arrives
    Game().InterstitialCheck(E_INTERSTITIAL_TYPE::GAME_END);
    Run(kStep);
    EXPECT_FALSE(ads->IsCardShown());
}

TEST_F(AdsTest, NoVideoLoadedReportsTheFailureAndAsksForOne) {
    // The constructor's run has already loaded one video, so the first ShowReward still gets a
    // card. Only the request that follows it goes unfilled.
    ads->SetScriptedFill(false);
    Game().ShowReward(E_ADS_REWARD_TYPE::STAGE_CLEAR);
    Run(kStep);
    ASSERT_TRUE(ads->IsCardShown());
    CloseCard();
    // Long enough for the 0.5 s load delay to pass, so the failed answer has arrived when the flag
    // is read.
    Run(1);
    EXPECT_FALSE(AdsManager::IsRewardRequest);  // the new request failed
    Game().ShowReward(E_ADS_REWARD_TYPE::STAGE_CLEAR_BONUS);
    EXPECT_EQ(AdReports().back(), "rv/imps_fail/rv_result_bonus_coin");
    ads->SetScriptedFill(true);
    Run(kStep);
    EXPECT_TRUE(AdsManager::IsRewardRequest);  // asked again, and this time it loaded
}

TEST_F(AdsTest, BannerReportFollowsTheGameState) {
    struct Case {
        E_GAME_STATE state;
        const char* expected;
    };
    for (Case c :
         {Case{E_GAME_STATE::DRAW, "ba/imps/ba_home"}, Case{E_GAME_STATE::BATTLE, "ba/imps/ba_ingame"},
          Case{E_GAME_STATE::END, "ba/imps/ba_result"}}) {
        Game().SetGameState(c.state);
        Game().SandBannerLog();
        EXPECT_EQ(AdReports().back(), c.expected);
    }
}

TEST_F(AdsTest, CardTakesThePointerAndSurvivesTheSceneReload) {
    Run(50);
    Game().InterstitialCheck(E_INTERSTITIAL_TYPE::GAME_END);
    // The home scene is asked for before the next frame runs, so the card has to come through the
    // reload.
    Game().LoadHome();
    Run(kStep);
    ASSERT_TRUE(ads->IsCardShown());
    InputEvent down{};
    down.type = InputEvent::Type::PointerDown;
    down.position = {360, 640};
    engine.input().Queue(down);
    // The same pair of calls as one step of Run: the service sees the queued press at (360, 640)
    // first, then the engine runs its frame.
    ads->BeforeFrame(engine, kStep);
    engine.Frame(kStep);
    EXPECT_FALSE(engine.input().pointerDown);  // the game never saw it
}

}  // namespace

namespace {

// Ad events that arrive where no game scene is loaded report nowhere and create nothing.
TEST(AdsWithoutGameTest, ShownAndRewardEventsOutsideTheGameSceneCreateNoGameManager) {
    // This test does without the fixture, which would load the game scene, so it clears the launch
    // statics itself.
    inkduel_test::ResetLaunchStatics();
    Engine engine;
    auto* listener = GameObject::Create("listener")->AddComponent<AdsEventListener>();
    AdsManager::Instance()->adsRewardType = E_ADS_REWARD_TYPE::STAGE_CLEAR;
    listener->OnInterstitialShownEvent("unit");
    listener->OnRewardedVideoShownEvent("unit");
    listener->OnRewardedVideoReceivedRewardEvent("unit", "coin", 1);
    listener->OnAdLoadedEvent("unit", 50);
    // Both the static pointer and a search of the engine's objects are checked, since a manager
    // could exist without being registered.
    EXPECT_EQ(GameManager::Existing(), nullptr);
    EXPECT_EQ(engine.FindObjectOfType<GameManager>(), nullptr);
}

TEST_F(AdsTest, NetworkFieldFollowsThePlatformsReachabilityAtEachReport) {
    bool online = false;
    // The probe captures the variable by reference, so flipping it changes the answer to the next
    // query.
    engine.platform().SetReachabilityProbe([&] { return online; });
    auto network = [&] {
        for (auto it = analytics->events.rbegin(); it != analytics->events.rend(); ++it)
            if (it->name == "ads") return std::get<std::string>(it->Find("network")->value);
        // "none" matches neither "on" nor "off", so a missing report fails the comparison.
        return std::string("none");
    };
    Game().SandBannerLog();
    EXPECT_EQ(network(), "off");
    online = true;  // back on line: the next report says so
    Game().ShowReward(E_ADS_REWARD_TYPE::STAGE_CLEAR);
    Run(kStep);
    EXPECT_EQ(network(), "on");
    CloseCard();
    online = false;
    // The video shown above pushes the next interstitial back, and a minute is enough to clear
    // that wait. The assertion on the placement makes sure that the network value read last
    // belongs to the new report.
    Run(60);
    Game().InterstitialCheck(E_INTERSTITIAL_TYPE::DEATH);
    Run(kStep);
    ASSERT_EQ(AdReports().back(), "is/imps/is_death");
    EXPECT_EQ(network(), "off");
}

}  // namespace
