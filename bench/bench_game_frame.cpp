// The game's own frames on the headless GPU at 720 x 1280: a battle frame drawn and read back, the
// same frame built but not read (so never rasterized), that frame with 10 and with 5,000 segments of ink
// on the screen, the frame of a run nobody reads (not built), and the heap allocations a battle frame
// makes.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include "bench/HeadlessBattle.h"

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

// How the headless GPU draws the battle: every frame, or only those read; every frame built, or only
// those read.
engine::HeadlessDesc Drawn(bool everyFrame, bool buildOnlyReadFrames = false) {
    engine::HeadlessDesc hd;
    hd.rasterizeEveryFrame = everyFrame;
    hd.buildOnlyReadFrames = buildOnlyReadFrames;
    return hd;
}

// Drawn every frame and one pixel read, which waits for the frame: the process's CPU, all threads.
void BM_BattleFrameRendered(benchmark::State& state) {
    battle_bench::HeadlessBattle battle(Drawn(false));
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
    battle_bench::HeadlessBattle battle(Drawn(false));
    for (auto _ : state) battle.Step();
    if (battle.render().rasterizedFrames() != 0) state.SkipWithError("a frame nobody read was drawn");
}
BENCHMARK(BM_BattleFrameNotRead)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

// Nobody reads anything, as in `inkduel --headless` without a screenshot: the frame is not even built.
void BM_BattleFrameNoReader(benchmark::State& state) {
    battle_bench::HeadlessBattle battle(Drawn(false, true));
    for (auto _ : state) battle.Step();
    if (battle.render().builtFrames() != 0) state.SkipWithError("a frame nobody read was built");
}
BENCHMARK(BM_BattleFrameNoReader)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

// The frame built and not read with one stroke of state.range(0) segments on the screen: what has been
// drawn should cost nothing while it stays.
void BM_BattleFrameWithInk(benchmark::State& state) {
    battle_bench::HeadlessBattle battle(Drawn(false));
    battle_bench::SetInk(battle_bench::AddInk(), static_cast<int>(state.range(0)));
    battle.Step();
    for (auto _ : state) battle.Step();
}
BENCHMARK(BM_BattleFrameWithInk)->Arg(10)->Arg(5000)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

void BM_BattleFrameAllocations(benchmark::State& state) {
    battle_bench::HeadlessBattle battle(Drawn(false));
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
