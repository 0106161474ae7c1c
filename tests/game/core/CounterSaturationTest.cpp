// Profile counters at the top of the int range stay there through a drawing and a battle start.
#include <gtest/gtest.h>

#include <climits>

#include "content/Content.h"
#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "game/hub/GameManager.h"
#include "game/services/AnalyticsService.h"
#include "game/services/EventManager.h"
#include "tests/support/FreshLaunch.h"
#include "tests/support/TestPaths.h"

namespace {

// Boots the game from its start-up scene, waits for the game scene, then drives one drawing and
// one battle start with both profile counters already full. The analytics service is replaced with
// an in-memory one before anything launches.
class CounterSaturationTest : public ::testing::Test {
protected:
    engine::Engine engine;
    std::shared_ptr<MemoryAnalyticsService> analytics = std::make_shared<MemoryAnalyticsService>();

    CounterSaturationTest() {
        EventManager::SetService(analytics);
        inkduel_test::ResetLaunchStatics();
        engine::PlatformDesc desc;
        desc.contentDir = inkduel_test::BinaryDir() / "content";
        engine.SetPlatform(std::make_unique<engine::Platform>(desc));
        content::RegisterContent(engine);
        engine.LoadSceneNow(static_cast<int>(E_SCENE_TYPE::INIT));
    }
    // The service is set through a static call, so it is taken back here and does not stay
    // installed for later tests.
    ~CounterSaturationTest() override { EventManager::SetService(nullptr); }
    bool RunUntilGameScene() {
        // Gives the start-up scene at most 60 frames, one second of game time, to hand over.
        for (int i = 0; i < 60; ++i) {
            engine.Frame(1.f / 60.f);
            if (engine::SceneManager::GetActiveSceneIndex() == 1) return true;
        }
        return false;
    }
};

TEST_F(CounterSaturationTest, DrawAndBattleCountsAtIntMaxDoNotWrap) {
    ASSERT_TRUE(RunUntilGameScene());
    GameManager& gm = *GameManager::Instance();
    // One more would overflow a signed int, which is undefined behaviour in C++, so counting must
    // stop at the limit.
    gm.UserData().mutableUserData().stackDrawCount = INT_MAX;
    gm.UserData().mutableUserData().stackBattleCount = INT_MAX;
    gm.DrawStart();
    engine.Frame(1.f / 60.f);
    gm.GameStart();
    engine.Frame(1.f / 60.f);
    EXPECT_EQ(gm.UserData().StackDrawCount(), INT_MAX);
    EXPECT_EQ(gm.UserData().StackBattleCount(), INT_MAX);
}

}  // namespace
