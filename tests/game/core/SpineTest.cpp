// The game's spine through the real frame loop: start-up hand-over, the stage's start-up, drawing and
// battle start, and the reload to the next stage.
#include <gtest/gtest.h>

#include "content/Content.h"
#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/combat/Enemy.h"
#include "game/combat/Player.h"
#include "game/data/TableData.h"
#include "game/data/Timer.h"
#include "game/drawing/DrawLine.h"
#include "game/hub/GameManager.h"
#include "game/hub/SceneInit.h"
#include "game/services/AnalyticsService.h"
#include "game/services/EventManager.h"
#include "game/ui/PopupInGame.h"
#include "game/ui/PopupMain.h"
#include "game/ui/PopupManager.h"
#include "tests/support/FreshLaunch.h"

using namespace engine;

namespace {

// Starts each test with a launched engine and the INIT scene loaded, but with no frame run yet.
// The test body drives time itself through engine.Frame, so whatever the game does per frame
// happens only where a test asks for it.
class SpineTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.f / 60.f;
    Engine engine;
    // Shared with EventManager, so the test can read the recorded events while the game is still
    // sending them.
    std::shared_ptr<MemoryAnalyticsService> analytics = std::make_shared<MemoryAnalyticsService>();

    SpineTest() {
        // Set before the launch and the scene load, so that events sent during start-up are
        // recorded too.
        EventManager::SetService(analytics);
        // Statics live for the process; each test is a fresh process start.
        inkduel_test::LaunchGame(engine);
        // Loads at once instead of at the end of a frame, so start-up work begins with the first
        // frame a test runs.
        engine.LoadSceneNow(static_cast<int>(E_SCENE_TYPE::INIT));
    }

    // Runs frames until the game scene is up; answers how many it took.
    int RunUntilGameScene(int limit) {
        // Counts from 1, so the answer is the number of frames actually run: a scene that comes up
        // in the third frame gives 3. Running out of frames gives -1, which the callers' ASSERT_GT
        // against 0 turns into a failure.
        for (int i = 1; i <= limit; ++i) {
            engine.Frame(kFrame);
            if (SceneManager::GetActiveSceneIndex() == 1) return i;
        }
        return -1;
    }
    // Looked up again on each call because LoadHome replaces the manager. A reference kept from
    // before the reload would point at a destroyed object.
    GameManager& Game() { return *GameManager::Instance(); }
    PopupMain& Main() { return *PopupManager::Instance()->GetPopup<PopupMain>(E_POPUP_TYPE::MAIN); }
    // The destructor body runs before the members are destroyed, so EventManager has let go of
    // this test's recorder by the time the engine is torn down.
    ~SpineTest() override { EventManager::SetService(nullptr); }
    int Count(const std::string& name) {
        auto names = analytics->Names();
        return static_cast<int>(std::count(names.begin(), names.end(), name));
    }
};

TEST_F(SpineTest, StartupHandsOverAndTheStageIsReadyToDraw) {
    int frames = RunUntilGameScene(30);
    ASSERT_GT(frames, 0);
    GameManager& gm = Game();
    EXPECT_EQ(gm.GetGameState(), E_GAME_STATE::DRAW);
    EXPECT_TRUE(GameManager::isMainScene);
    ASSERT_NE(gm.stageData(), nullptr);
    EXPECT_EQ(gm.stageData()->no, 1);

    GameObject* player = gm.GetPlayerObject();
    ASSERT_NE(player, nullptr);
    EXPECT_NE(gm.GetPlayer(), nullptr);
    Vec3 p = gm.GetPlayerPos();
    EXPECT_FLOAT_EQ(p.x, -0.7f);
    EXPECT_FLOAT_EQ(p.y, 1.f);
    // A turn of -90 degrees reads back as 360 - 90 = 270.
    EXPECT_NEAR(player->transform().eulerAngles().y, 270.f, 1e-3f);  // (0, -90, 0)
    EXPECT_EQ(player->transform().parent()->name, "CharacterLayer");
    // The enemy appears with GameStart, not with the stage. Until then GetEnemy answers null,
    // while GetEnemyPos can still be called and gives x = 0.
    EXPECT_EQ(gm.GetEnemy(), nullptr);
    EXPECT_FLOAT_EQ(gm.GetEnemyPos().x, 0.f);

    EXPECT_TRUE(gm.IsHome());
    // The home object works the opposite way to IsHome: it is hidden while the stage waits at home
    // and shown once DrawStart has run.
    EXPECT_FALSE(Main().home->activeSelf());
    EXPECT_TRUE(Main().upgradeLayer->activeSelf());
    EXPECT_FALSE(Main().fightLayer->activeSelf());
    EXPECT_FALSE(Main().feverLayer->activeSelf());  // hidden on stage 1
    EXPECT_NE(gm.GetCamera(E_CAMERA_TYPE::GAME), nullptr);
    EXPECT_TRUE(gm.GetCamera(E_CAMERA_TYPE::DRAW)->orthographic);
}

TEST_F(SpineTest, StartupNeverWaitsForeverForRemoteConfiguration) {
    // Set after the fixture's launch, which would put the flag back to false.
    EventManager::IsInit = true;  // analytics already running, and the answer never comes
    // The limit lies well above the expected 180 frames, so a late hand-over shows as a number
    // that is too high and a missing one as -1.
    int frames = RunUntilGameScene(400);
    // 3 s * 60 = 180 frames. The range from 179 to 182 allows for rounding in the summed 1/60
    // steps and for the frames the scene change takes.
    EXPECT_GE(frames, 179);  // three seconds of real time at 60 frames a second
    EXPECT_LE(frames, 182);
}

TEST_F(SpineTest, DrawStartRunsOncePerStage) {
    ASSERT_GT(RunUntilGameScene(30), 0);
    GameManager& gm = Game();
    // Taken as a baseline because the counter belongs to the profile; the test then asks for
    // exactly one more.
    int draws = gm.UserData().StackDrawCount();
    gm.DrawStart();
    EXPECT_TRUE(gm.IsDrawStart());
    EXPECT_FALSE(gm.IsHome());
    EXPECT_TRUE(Main().home->activeSelf());
    EXPECT_FALSE(Main().upgradeLayer->activeSelf());
    EXPECT_TRUE(Main().fightLayer->activeSelf());
    EXPECT_FALSE(Main().skin->gameObject().activeSelf());
    EXPECT_FALSE(Main().feverConditionBG->activeSelf());  // only for a power drawing
    EXPECT_EQ(gm.UserData().StackDrawCount(), draws + 1);
    EXPECT_EQ(Count("draw_start"), 1);
    EXPECT_EQ(Count("play_start"), 1);
    EXPECT_TRUE(Timer::Instance()->isStartDrawTime);
    EXPECT_TRUE(Timer::Instance()->isStartStageTime);

    // A frame passes between the two calls, so the once-per-stage rule is shown to hold across
    // frames and not just within one.
    engine.Frame(kFrame);
    gm.DrawStart();  // the second stroke repeats nothing
    EXPECT_EQ(gm.UserData().StackDrawCount(), draws + 1);
    EXPECT_EQ(Count("draw_start"), 1);
}

TEST_F(SpineTest, BattleStartReportsOneFrameLater) {
    ASSERT_GT(RunUntilGameScene(30), 0);
    GameManager& gm = Game();
    gm.DrawStart();
    engine.Frame(kFrame);
    // Read after DrawStart and before GameStart, so the difference is due to GameStart alone.
    int battles = gm.UserData().StackBattleCount();
    gm.GameStart();
    EXPECT_EQ(gm.GetGameState(), E_GAME_STATE::BATTLE);
    EXPECT_EQ(gm.UserData().StackBattleCount(), battles + 1);
    ASSERT_NE(gm.GetEnemy(), nullptr);
    EXPECT_TRUE(gm.GetEnemy()->IsLive);
    // The reference is checked before it is followed; a missing background stops the test here
    // instead of crashing on the next line.
    ASSERT_TRUE(gm.drawLine()->drawBG);
    EXPECT_FALSE(gm.drawLine()->drawBG->gameObject().activeSelf());
    EXPECT_TRUE(
        PopupManager::Instance()->GetPopup<PopupInGame>(E_POPUP_TYPE::INGAME)->gameObject().activeSelf());
    EXPECT_TRUE(Timer::Instance()->isStartBattleTime);
    // State, enemy and timer change inside GameStart, but the event goes out in the following
    // frame. The counts 0, 1, 1 show that it is late by one frame and is not repeated in the frame
    // after.
    EXPECT_EQ(Count("stage_start"), 0);
    engine.Frame(kFrame);
    EXPECT_EQ(Count("stage_start"), 1);
    engine.Frame(kFrame);
    EXPECT_EQ(Count("stage_start"), 1);
}

TEST_F(SpineTest, LoadHomeRebuildsTheStageAndKeepsTheServices) {
    ASSERT_GT(RunUntilGameScene(30), 0);
    // A Ref tests false once its object is destroyed, so it can be asked after the reload, which a
    // plain reference could not.
    Ref<GameManager> old(Game());
    Ref<EventManager> eventManager(*EventManager::Instance());
    Game().DrawStart();
    Game().LoadHome();
    EXPECT_TRUE(old);  // the reload waits for the end of the frame
    // The scene change takes place at the end of this frame. The old manager goes with its scene,
    // while EventManager survives the change.
    engine.Frame(kFrame);
    EXPECT_FALSE(old);
    EXPECT_TRUE(eventManager);
    // Fetched only now; before the frame, Game() would still have returned the old manager.
    // DrawStart was called on that one, so IsDrawStart being false shows that the flag is not
    // carried over.
    GameManager& fresh = Game();
    EXPECT_EQ(fresh.GetGameState(), E_GAME_STATE::DRAW);
    EXPECT_FALSE(fresh.IsDrawStart());
    EXPECT_EQ(fresh.DrawResetCount(), 0);
}

TEST_F(SpineTest, ApplicationPauseFollowsTheLastNotification) {
    ASSERT_GT(RunUntilGameScene(30), 0);
    // No frame runs between the notification and the check, so the manager has to take the new
    // value within the call, in both directions.
    engine.SendApplicationPause(true);
    EXPECT_TRUE(Game().IsApplicationPause());
    engine.SendApplicationPause(false);
    EXPECT_FALSE(Game().IsApplicationPause());
}

}  // namespace

namespace {

// Answers -1 both for a missing parameter and for one that is not an int64. An expected 0, as for
// draw_count or clear, therefore also proves that the parameter was sent with the right type.
int64_t IntParam(const MemoryAnalyticsService::Event& e, const std::string& name) {
    const AnalyticsParameter* p = e.Find(name);
    return p && std::holds_alternative<int64_t>(p->value) ? std::get<int64_t>(p->value) : -1;
}

TEST_F(SpineTest, DrawingReportsMilestoneOnceAndPlayStartUntilPlayEnd) {
    ASSERT_GT(RunUntilGameScene(30), 0);
    Game().DrawStart();
    // The first three events are checked by position, so start-up on a new profile must send
    // nothing ahead of "tutorial".
    std::vector<std::string> names = analytics->Names();
    ASSERT_GE(names.size(), 3u);
    EXPECT_EQ(names[0], "tutorial");
    EXPECT_EQ(names[1], "draw_start");
    EXPECT_EQ(names[2], "play_start");
    const auto& drawStart = analytics->events[1];
    EXPECT_EQ(drawStart.parameters[0].name, "ad_id");  // every event begins with it
    EXPECT_EQ(IntParam(drawStart, "power_id"), 999);   // an ordinary drawing
    EXPECT_EQ(IntParam(drawStart, "draw_count"), 0);   // read before the drawing is counted
    EXPECT_EQ(drawStart.user.at("user_level"), "1");

    // Back from drawing: "draw_end" but no "play_end", so the next stage's play start stays unreported.
    Game().DrawEndEvent(E_DRAW_END_TYPE::BACK);
    // After the frame a new manager is running, yet play_start stays at 1 below. The knowledge
    // that a play is still open must therefore outlive the GameManager.
    Game().LoadHome();
    engine.Frame(kFrame);
    Game().DrawStart();
    EXPECT_EQ(Count("tutorial"), 2) << testing::PrintToString(
        analytics->Names());  // DRAW_START and DRAW_END once each
    EXPECT_EQ(Count("draw_start"), 2);
    EXPECT_EQ(Count("play_start"), 1);

    Game().GameStart();
    engine.Frame(kFrame);
    // StageEndEvent sends the play_end that closes the open play, with clear 0 for a failure. Only
    // after that does the next stage's DrawStart report a second play_start.
    Game().StageEndEvent(E_STAGE_END_TYPE::FAIL);
    EXPECT_EQ(Count("play_end"), 1);
    EXPECT_EQ(IntParam(analytics->events.back(), "clear"), 0);
    Game().LoadHome();
    engine.Frame(kFrame);
    Game().DrawStart();
    EXPECT_EQ(Count("play_start"), 2);
}

}  // namespace

namespace {

TEST_F(SpineTest, OfflineCoinsAreReportedAsAnAssetGain) {
    {
        // A profile last seen three hours ago with the first offline-income level.
        UserInfo saved;
        // Written before any frame runs, so the manager finds this record when it starts. The
        // object goes out of scope first, which leaves the save as the only way the values can
        // reach the game.
        saved.mutableUserData().coinOffLevel = 1;
        saved.mutableUserData().stage = 4;
        saved.mutableUserData().lastLoginTime =
            UserInfo::FormatVisitTime(UserInfo::Clock::now() - std::chrono::hours(3));
        saved.SaveData();
    }
    ASSERT_GT(RunUntilGameScene(30), 0);
    const MemoryAnalyticsService::Event* asset = nullptr;
    // Keeps the last match. The pointer into events stays valid because nothing below runs a frame
    // or sends another event.
    for (const auto& e : analytics->events)
        if (e.name == "asset") asset = &e;
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(IntParam(*asset, "action_id"), 10002);
    EXPECT_GT(IntParam(*asset, "var"), 0);
    // curr_var is the balance after the gain, so it equals what the running profile holds now.
    EXPECT_EQ(IntParam(*asset, "curr_var"), Game().UserData().Coin());
    // Sent during the manager's own start-up, yet with the stage the profile is on.
    EXPECT_EQ(asset->user.at("user_level"), "4");
    // Covers the events sent before the asset event as well: none may go out with a default level
    // of 1.
    for (const auto& e : analytics->events) EXPECT_EQ(e.user.at("user_level"), "4") << e.name;
}

}  // namespace
