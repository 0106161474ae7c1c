// The worst frame of a second of battle with the profile saved on the disk before every frame (Arg 1),
// against the same second without a save (Arg 0): the save's write and rename stay on the frame, its
// flush to the disk does not. Each iteration is one second (60 frames); the counters give the median
// and the largest of the seconds' worst frames, wall time. The profile goes to a folder of the build
// tree, on the disk the game's data folder would be on.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/HeadlessBattle.h"
#include "engine/platform/Platform.h"

namespace {

namespace fs = std::filesystem;

void BM_WorstFrameOfASecond(benchmark::State& state) {
    const bool saving = state.range(0) != 0;
    fs::path data = inkduel_test::BinaryDir() / ("bench-save-" + std::to_string(getpid()));
    fs::remove_all(data);
    fs::create_directories(data);
    std::vector<double> worst;
    {
        battle_bench::HeadlessBattle battle(engine::HeadlessDesc{}, data);
        UserInfo& profile = GameManager::Instance()->UserData();
        for (auto _ : state) {
            double second = 0;
            for (int i = 0; i < 60; ++i) {
                auto start = std::chrono::steady_clock::now();
                if (saving) profile.SaveData();
                battle.Step();
                second = std::max(second, std::chrono::duration<double, std::milli>(
                                              std::chrono::steady_clock::now() - start)
                                              .count());
            }
            worst.push_back(second);
        }
        battle.engine.platform().WaitForDiskSync();
    }
    fs::remove_all(data);
    std::sort(worst.begin(), worst.end());
    state.counters["worst_frame_ms_median"] = worst[worst.size() / 2];
    state.counters["worst_frame_ms_max"] = worst.back();
}
BENCHMARK(BM_WorstFrameOfASecond)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(9)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
