// Boots the real scenes through the frame loop and drives a battle: the same start-up as the
// program, a fixed frame time and seed, and a stand-in for the drag surface that walks the player.
#pragma once
#include <gtest/gtest.h>

#include <functional>

#include "content/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/platform/Platform.h"
#include "game/combat/Enemy.h"
#include "game/combat/Player.h"
#include "game/data/Timer.h"
#include "game/data/UserInfo.h"
#include "game/drawing/TouchPad.h"
#include "game/hub/GameManager.h"
#include "game/hub/SceneInit.h"
#include "game/services/AnalyticsService.h"
#include "game/services/EventManager.h"
#include "game/ui/PopupInGame.h"
#include "game/ui/PopupManager.h"
#include "tests/support/FreshLaunch.h"

// Walks the player every physics step while a scripted drag holds, as the drag surface does.
class ScriptedDrag : public engine::Behaviour {
public:
    INKDUEL_COMPONENT(ScriptedDrag)
    int direction = 0;  // +1 toward the enemy, -1 away, 0 released
    void FixedUpdate() override {
        GameManager* gm = GameManager::Existing();
        Player* p = gm ? gm->GetPlayer() : nullptr;
        if (!p || direction == 0 || gm->GetGameState() != E_GAME_STATE::BATTLE || p->IsKnockBack()) return;
        p->PosUpdate(direction > 0);
    }
    void Release() {
        direction = 0;
        GameManager* gm = GameManager::Existing();
        if (Player* p = gm ? gm->GetPlayer() : nullptr) p->MoveStop();
        if (Enemy* e = gm ? gm->GetEnemy() : nullptr) e->MoveStop();
    }
};

class BattleFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.f / 60.f;
    engine::Engine engine;
    std::shared_ptr<MemoryAnalyticsService> analytics = std::make_shared<MemoryAnalyticsService>();

    BattleFixture() {
        EventManager::SetService(analytics);
        engine::Random::InitState(7);
        inkduel_test::LaunchGame(engine);
        engine.LoadSceneNow(static_cast<int>(E_SCENE_TYPE::INIT));
    }
    ~BattleFixture() override { EventManager::SetService(nullptr); }

    void BootGameScene() {
        for (int i = 0; i < 60 && engine::SceneManager::GetActiveSceneIndex() != 1; ++i) engine.Frame(kFrame);
        ASSERT_EQ(engine::SceneManager::GetActiveSceneIndex(), 1);
    }
    GameManager& Game() { return *GameManager::Instance(); }
    Player& ThePlayer() { return *Game().GetPlayer(); }
    Enemy& TheEnemy() { return *Game().GetEnemy(); }

    // Boots, draws, starts the battle and runs its first frame; the stage's own enemy is in place.
    void StartBattle() {
        BootGameScene();
        GameManager& gm = Game();
        gm.DrawStart();
        Run(1);
        gm.SetPlayer(0);
        gm.GameStart();
        Run(1);
    }
    // Gives the enemy chosen numbers and behaviour with no swing scheduled from before.
    void SetEnemy(E_ENEMY_ACTION_TYPE action, float moveSpeed = 0.05f, float afterDelay = 1.f, int hp = 100) {
        Enemy& e = TheEnemy();
        e.CancelInvoke();
        e.SetEnemyData(10, hp, moveSpeed, afterDelay, 1.f, 0.5f, 0.5f, action);
    }
    void PlaceX(CharacterBase& c, float x) {
        engine::Vec3 p = c.transform().position();
        c.transform().SetPosition({x, p.y, p.z});
    }
    float X(const CharacterBase& c) const { return c.transform().position().x; }
    PopupInGame& InGame() { return *PopupManager::Instance()->GetPopup<PopupInGame>(E_POPUP_TYPE::INGAME); }
    // The win panel shows a moment after the killing hit; asked for counts as shown.
    bool WinShown() {
        PopupInGame& g = InGame();
        return g.IsInvoking("ShowWin") || (g.win && g.win->activeSelf());
    }
    bool FailShown() { return InGame().fail && InGame().fail->activeSelf(); }
    bool PerfectShown() { return InGame().perfect && InGame().perfect->activeSelf(); }
    TouchPad* Pad() { return dynamic_cast<TouchPad*>(InGame().GetTouchPad()); }
    ScriptedDrag& Drag() {
        if (!drag_) drag_ = engine::GameObject::Create("ScriptedDrag")->AddComponent<ScriptedDrag>();
        return *drag_;
    }
    // Frames until `done` holds; answers the frames run, or -1 past the limit.
    int RunUntil(const std::function<bool()>& done, int limit) {
        for (int i = 1; i <= limit; ++i) {
            engine.Frame(kFrame);
            if (done()) return i;
        }
        return -1;
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) engine.Frame(kFrame);
    }
    int Count(const std::string& name) {
        auto names = analytics->Names();
        return static_cast<int>(std::count(names.begin(), names.end(), name));
    }

private:
    engine::Ref<ScriptedDrag> drag_;
};
