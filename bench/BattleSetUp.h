// The battle the battle benchmarks measure: a fresh launch of the game, booted through start-up into
// the game scene, with a summoned car and the fight begun. The caller says how one frame runs (a bare
// engine frame, or the headless backend's).
#pragma once
#include <filesystem>
#include <functional>
#include <memory>

#include "content/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/platform/Platform.h"
#include "game/combat/Enemy.h"
#include "game/combat/Player.h"
#include "game/data/Timer.h"
#include "game/data/UserInfo.h"
#include "game/hub/GameManager.h"
#include "game/hub/SceneInit.h"
#include "game/services/AnalyticsService.h"
#include "game/services/EventManager.h"
#include "tests/support/TestPaths.h"

namespace battle_bench {

// A new launch's statics, analytics kept in memory and a fixed seed, then the game's content on
// `engine`; the profile is saved in `dataDir`, or kept in memory when it is empty. The caller may
// still change the engine's modules before StartBattle.
inline std::shared_ptr<content::GameTemplates> Launch(engine::Engine& engine,
                                                      const std::filesystem::path& dataDir = {}) {
    EventManager::SetService(std::make_shared<MemoryAnalyticsService>());
    UserInfo::ClearMemorySave();
    Timer::ResetClassValues();
    EventManager::IsInit = false;
    SceneInit::remoteConfigInit = false;
    engine::Random::InitState(7);
    engine::PlatformDesc desc;
    desc.contentDir = inkduel_test::BinaryDir() / "content";
    desc.dataDir = dataDir;
    engine.SetPlatform(std::make_unique<engine::Platform>(desc));
    return content::RegisterContent(engine);
}

// From the start-up scene into the game scene, then a summoned car and the fight started.
inline void StartBattle(engine::Engine& engine, const std::function<void()>& frame) {
    engine.LoadSceneNow(static_cast<int>(E_SCENE_TYPE::INIT));
    for (int i = 0; i < 60 && engine::SceneManager::GetActiveSceneIndex() != 1; ++i) frame();
    GameManager& gm = *GameManager::Instance();
    gm.DrawStart();
    frame();
    gm.SetWeaponSummonSucc();
    gm.PlayerAddOnSummonWeapon(E_SKETCH_TYPE::CAR);
    gm.SetPlayer(0);
    gm.GameStart();
}

// Walks the player in like a held drag until the fighters are within reach.
inline void WalkIn() {
    GameManager& gm = *GameManager::Instance();
    Player* p = gm.GetPlayer();
    if (p && gm.GetEnemyPos().x - gm.GetPlayerPos().x > 3.f) p->PosUpdate(true);
}

// Neither fighter can fall, so the fight goes on for as long as a benchmark runs.
inline void KeepBothAlive() {
    GameManager& gm = *GameManager::Instance();
    if (Enemy* e = gm.GetEnemy()) e->data.hp = e->data.maxHp = 1 << 30;
    if (Player* p = gm.GetPlayer()) p->data.hp = p->data.maxHp = 1 << 30;
}

}  // namespace battle_bench
