// The duel's game logic without rendering: one battle frame (both fighters, the behaviour, the
// animators, the physics step and the camera) and whole scripted battles run back to back.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/BattleSetUp.h"

namespace {

constexpr float kFrame = 1.f / 60.f;

// A booted game scene with a battle under way; rendering is never asked for.
struct Battle {
    engine::Engine engine;
    Battle() {
        battle_bench::Launch(engine);
        engine.SetRenderModule(nullptr);  // rendering is not the game's logic
        battle_bench::StartBattle(engine, [this] { engine.Frame(kFrame); });
    }
    ~Battle() { EventManager::SetService(nullptr); }
    GameManager& Game() { return *GameManager::Instance(); }
    void Step() {
        battle_bench::WalkIn();
        engine.Frame(kFrame);
    }
};

void BM_BattleFrame(benchmark::State& state) {
    Battle battle;
    for (auto _ : state) {
        battle_bench::KeepBothAlive();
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
