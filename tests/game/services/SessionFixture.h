// Plays stages through the real scenes as a player does: a stroke from a prop over the weapon base, the
// fight button, walking up to the enemy and standing to swing, the win panel's button.
#pragma once
#include <gtest/gtest.h>

#include <cmath>

#include "apps/autoplay/Battle.h"
#include "apps/autoplay/Finger.h"
#include "apps/inkduel/StateDump.h"
#include "content/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/platform/Platform.h"
#include "engine/ui/UiSystem.h"
#include "game/data/Timer.h"
#include "game/data/UserInfo.h"
#include "game/hub/GameManager.h"
#include "game/hub/SceneInit.h"
#include "game/services/AnalyticsService.h"
#include "game/services/EventManager.h"
#include "tests/support/ButtonPress.h"
#include "tests/support/FrameInput.h"
#include "tests/support/FreshLaunch.h"

using namespace engine;

class SessionTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.f / 60.f;
    Engine engine;
    std::shared_ptr<MemoryAnalyticsService> analytics = std::make_shared<MemoryAnalyticsService>();
    autoplay::Finger finger{engine, [this] { engine.Frame(kFrame); }};

    SessionTest() : SessionTest(nullptr) {}
    // With `writer` the game reports to it instead of the in-memory sink (a JSON Lines file, say).
    explicit SessionTest(std::shared_ptr<IAnalyticsService> writer) {
        inkduel_test::ResetLaunchStatics();
        EventManager::SetService(writer ? writer : analytics);
        Random::InitState(7);
        inkduel_test::LaunchGame(engine);
        engine.LoadSceneNow(0);
    }
    ~SessionTest() override { EventManager::SetService(nullptr); }

    bool RunUntil(const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            engine.Frame(kFrame);
        }
        return done();
    }
    void Pointer(InputEvent::Type type, Vec2 reference) {
        inkduel_test::Pointer(engine, type, UiSystem::ReferenceToScreen(reference));
        engine.Frame(kFrame);
    }
    static Vec2 Point(const nlohmann::ordered_json& xy) { return {xy[0].get<float>(), xy[1].get<float>()}; }
    GameManager* Game() { return GameManager::Existing(); }
    bool InState(E_GAME_STATE s) { return Game() && Game()->GetGameState() == s; }
    bool Tap(const char* handler) { return static_cast<bool>(inkduel_test::Tap(engine, handler)); }

    // A stroke from the first prop over the weapon base, the fight, a walk to the enemy, the win.
    void PlayStage() {
        ASSERT_TRUE(RunUntil([&] { return InState(E_GAME_STATE::DRAW); }, 240));
        engine.Frame(kFrame);
        auto dump = BuildStateDump();
        ASSERT_FALSE(dump["drawing"]["props"].empty());
        Vec2 from = Point(dump["drawing"]["props"][0]["screen"]);
        Vec2 to = Point(dump["drawing"]["weaponBase"]["screen"]);
        finger.Stroke(from, to, 12);
        engine.Frame(kFrame);
        ASSERT_TRUE(Tap("OnTouchFight"));
        engine.Frame(kFrame);
        ASSERT_TRUE(InState(E_GAME_STATE::BATTLE));
        // Walk up to the enemy, stand to swing, and step in again, as a player does.
        autoplay::FightBattle(finger, autoplay::BattleStyle{});
        ASSERT_TRUE(InState(E_GAME_STATE::END))
            << "the battle never ended: state " << (Game() ? static_cast<int>(Game()->GetGameState()) : -1)
            << " player " << Game()->GetPlayerPos().x << " enemy " << Game()->GetEnemyPos().x << " frames "
            << Time::frameCount() << " dump " << BuildStateDump()["player"].dump()
            << BuildStateDump()["enemy"].dump() << BuildStateDump()["stage"].dump();
        ASSERT_TRUE(
            RunUntil([&] { return UiSystem::Of(engine)->FindActiveButton("OnTouchWin") != nullptr; }, 600))
            << "no win panel: the stage was lost";
        RunUntil([] { return false; }, 120);  // the coins count up before the button takes a tap
        ASSERT_TRUE(Tap("OnTouchWin"));
        if (UiSystem::Of(engine)->FindActiveButton("OnTouchBonusOk")) Tap("OnTouchBonusOk");
        engine.Frame(kFrame);
    }
    std::vector<std::string> Names(size_t from, size_t to) {
        std::vector<std::string> out;
        for (size_t i = from; i < to && i < analytics->events.size(); ++i) {
            const auto& e = analytics->events[i];
            std::string name = e.name;
            if (name == "tutorial") name += ":" + std::get<std::string>(e.Find("tutorial_name")->value);
            if (name == "ads") name += ":" + std::get<std::string>(e.Find("state")->value);
            out.push_back(name);
        }
        return out;
    }
    const MemoryAnalyticsService::Event* Find(const std::string& name, int nth = 0) {
        for (const auto& e : analytics->events)
            if (e.name == name && nth-- == 0) return &e;
        return nullptr;
    }
    static int64_t Int(const MemoryAnalyticsService::Event* e, const char* p) {
        return std::get<int64_t>(e->Find(p)->value);
    }
    static std::string Text(const MemoryAnalyticsService::Event* e, const char* p) {
        return std::get<std::string>(e->Find(p)->value);
    }
};
