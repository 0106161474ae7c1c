// The duel's game logic without rendering: one battle frame (both fighters, the behaviour, the
// animators, the physics step and the camera) and whole scripted battles run back to back.
#include <benchmark/benchmark.h>

#include <memory>

#include "content/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/platform/Platform.h"
#include "game/combat/Enemy.h"
#include "game/combat/Player.h"
#include "game/core/GameManager.h"
#include "game/core/SceneInit.h"
#include "game/data/Timer.h"
#include "game/data/UserInfo.h"
#include "game/services/AnalyticsService.h"
#include "game/services/EventManager.h"

namespace {

constexpr float kFrame = 1.f / 60.f;

// A booted game scene with a battle under way; rendering is never asked for.
struct Battle {
    engine::Engine engine;
    Battle() {
        EventManager::SetService(std::make_shared<MemoryAnalyticsService>());
        UserInfo::ClearMemorySave();
        Timer::ResetClassValues();
        EventManager::IsInit = false;
        SceneInit::remoteConfigInit = false;
        engine::Random::InitState(7);
        engine::PlatformDesc desc;
        desc.contentDir = INKDUEL_CONTENT_DIR;
        engine.SetPlatform(std::make_unique<engine::Platform>(desc));
        content::RegisterContent(engine);
        engine.SetRenderModule(nullptr);  // rendering is not the game's logic
        engine.LoadSceneNow(static_cast<int>(E_SCENE_TYPE::INIT));
        for (int i = 0; i < 60 && engine::SceneManager::GetActiveSceneIndex() != 1; ++i) engine.Frame(kFrame);
        GameManager& gm = *GameManager::Instance();
        gm.DrawStart();
        engine.Frame(kFrame);
        gm.IsWeaponSummon = true;
        gm.PlayerAddOnSummonWeapon(E_SKETCH_TYPE::CAR);
        gm.SetPlayer(0);
        gm.GameStart();
    }
    ~Battle() { EventManager::SetService(nullptr); }
    GameManager& Game() { return *GameManager::Instance(); }
    // Walks in like a held drag until the fighters are within reach, then lets them fight.
    void Step() {
        GameManager& gm = Game();
        Player* p = gm.GetPlayer();
        if (p && gm.GetEnemyPos().x - gm.GetPlayerPos().x > 3.f) p->PosUpdate(true);
        engine.Frame(kFrame);
    }
};

void BM_BattleFrame(benchmark::State& state) {
    Battle battle;
    GameManager& gm = battle.Game();
    // Keep the fight going for as long as the benchmark runs.
    for (auto _ : state) {
        if (Enemy* e = gm.GetEnemy()) e->data.hp = e->data.maxHp = 1 << 30;
        if (Player* p = gm.GetPlayer()) p->data.hp = p->data.maxHp = 1 << 30;
        battle.Step();
    }
}
BENCHMARK(BM_BattleFrame)->Unit(benchmark::kMicrosecond);

void BM_WholeBattle(benchmark::State& state) {
    for (auto _ : state) {
        Battle battle;
        int frames = 0;
        while (battle.Game().GetGameState() != E_GAME_STATE::END && frames < 60 * 120) {
            battle.Step();
            ++frames;
        }
        benchmark::DoNotOptimize(frames);
    }
    state.counters["battles/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WholeBattle)->Unit(benchmark::kMillisecond);

// The same battles, counting only the fight itself (the boot and template building left out).
void BM_BattleOnly(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto battle = std::make_unique<Battle>();
        state.ResumeTiming();
        int frames = 0;
        while (battle->Game().GetGameState() != E_GAME_STATE::END && frames < 60 * 120) {
            battle->Step();
            ++frames;
        }
        benchmark::DoNotOptimize(frames);
        state.PauseTiming();
        battle.reset();
        state.ResumeTiming();
    }
    state.counters["battles/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BattleOnly)->Unit(benchmark::kMillisecond);

}  // namespace
