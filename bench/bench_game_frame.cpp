// The game's own frames on the headless GPU at 720 x 1280: a battle frame drawn and read back, the
// same frame built but not read (so never rasterized), and the heap allocations a battle frame makes.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include "content/Content.h"
#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderModule.h"
#include "game/combat/Enemy.h"
#include "game/combat/Player.h"
#include "game/core/GameManager.h"
#include "game/core/SceneInit.h"
#include "game/data/Timer.h"
#include "game/data/UserInfo.h"
#include "game/services/AnalyticsService.h"
#include "game/services/EventManager.h"

namespace {
std::atomic<long long> allocations{0};
}  // namespace

// Kept out of line, so the compiler never pairs an inlined free with a new expression.
__attribute__((noinline)) void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
__attribute__((noinline)) void operator delete(void* p) noexcept {
    std::free(p);
}
__attribute__((noinline)) void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

// A booted game scene with an endless battle under way, drawn by the headless GPU.
struct RenderedBattle {
    engine::Engine engine;
    std::unique_ptr<engine::HeadlessBackend> backend;
    explicit RenderedBattle(bool everyFrame) {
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
        engine::HeadlessDesc hd;
        hd.rasterizeEveryFrame = everyFrame;
        backend = std::make_unique<engine::HeadlessBackend>(engine, hd);
        engine.LoadSceneNow(static_cast<int>(E_SCENE_TYPE::INIT));
        for (int i = 0; i < 60 && engine::SceneManager::GetActiveSceneIndex() != 1; ++i) backend->Step();
        GameManager& gm = *GameManager::Instance();
        gm.DrawStart();
        backend->Step();
        gm.IsWeaponSummon = true;
        gm.PlayerAddOnSummonWeapon(E_SKETCH_TYPE::CAR);
        gm.SetPlayer(0);
        gm.GameStart();
        for (int i = 0; i < 120; ++i) Step();  // into the fight
    }
    ~RenderedBattle() {
        backend.reset();
        EventManager::SetService(nullptr);
    }
    void Step() {
        GameManager& gm = *GameManager::Instance();
        if (Enemy* e = gm.GetEnemy()) e->data.hp = e->data.maxHp = 1 << 30;
        if (Player* p = gm.GetPlayer()) {
            p->data.hp = p->data.maxHp = 1 << 30;
            if (gm.GetEnemyPos().x - gm.GetPlayerPos().x > 3.f) p->PosUpdate(true);
        }
        backend->Step();
    }
    engine::RenderModule& render() { return *static_cast<engine::RenderModule*>(engine.renderModule()); }
};

// Drawn every frame and one pixel read, which waits for the frame: the process's CPU, all threads.
void BM_BattleFrameRendered(benchmark::State& state) {
    RenderedBattle battle(false);
    if (!battle.backend->HasGpu()) {
        state.SkipWithError("no EGL context");
        return;
    }
    std::vector<engine::Color32> one;
    for (auto _ : state) {
        battle.Step();
        battle.render().ReadScreenPixels(0, 0, 1, 1, one);
    }
}
BENCHMARK(BM_BattleFrameRendered)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// Nothing reads the screen: the whole frame order runs and the draw list is built, never rasterized.
void BM_BattleFrameNotRead(benchmark::State& state) {
    RenderedBattle battle(false);
    for (auto _ : state) battle.Step();
    if (battle.render().rasterizedFrames() != 0) state.SkipWithError("a frame nobody read was drawn");
}
BENCHMARK(BM_BattleFrameNotRead)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

void BM_BattleFrameAllocations(benchmark::State& state) {
    RenderedBattle battle(false);
    long long total = 0;
    for (auto _ : state) {
        long long before = allocations.load();
        battle.Step();
        total += allocations.load() - before;
    }
    state.counters["allocs/frame"] = static_cast<double>(total) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BattleFrameAllocations)->Unit(benchmark::kMicrosecond);

}  // namespace
