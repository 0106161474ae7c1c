// Speed of the data subsystem: loading every shipped table, writing and reading the save file.
// Goals: DataManager::Init <= 10 ms; SaveData <= 1 ms without the flush; LoadUserData <= 1 ms; a designer's
// 100,000-row table read in well under a second.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/platform/Files.h"
#include "engine/platform/Platform.h"
#include "game/core/GameUtility.h"
#include "game/data/CSVReader.h"
#include "game/data/DataManager.h"
#include "game/data/UserInfo.h"
#include "tests/support/TestPaths.h"

namespace {

std::filesystem::path BenchDir() {
    auto dir = std::filesystem::temp_directory_path() / ("inkduel_bench_data_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir;
}

struct BenchEnv {
    BenchEnv() {
        engine::PlatformDesc desc;
        desc.tablesDir = inkduel_test::BinaryDir() / "content" / "tables";
        desc.dataDir = BenchDir();
        engine.SetPlatform(std::make_unique<engine::Platform>(desc));
        DataManager::Instance()->Init();
        user.InitUserInfo();
        // A profile some way into the game, so the record has its usual size.
        auto& d = user.mutableUserData();
        d.stage = 57;
        d.coin = 123456;
        d.haveSketch = {10, 11, 0, 1, 3, 2, 4, 8, 5, 6};
        d.haveSkin = {0, 3, 1, 5};
        d.totalPlayTime = 86400;
    }
    ~BenchEnv() { std::filesystem::remove_all(BenchDir()); }
    engine::Engine engine;
    UserInfo user;
};

void BM_DataManagerInit(benchmark::State& state) {
    BenchEnv env;
    for (auto _ : state) {
        DataManager::Instance()->Init();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DataManagerInit)->Unit(benchmark::kMillisecond);

// The whole SaveData as the game runs it: JSON, cipher, Base64, temp file, flush, rename.
void BM_SaveData(benchmark::State& state) {
    BenchEnv env;
    for (auto _ : state) env.user.SaveData();
}
BENCHMARK(BM_SaveData)->Unit(benchmark::kMicrosecond);

// The same steps without the flush to disk (the goal's measure).
void BM_SaveDataWithoutFlush(benchmark::State& state) {
    BenchEnv env;
    auto path = env.user.GetSaveDataPath();
    for (auto _ : state) {
        std::string code = GameUtility::Encoding(env.user.userData().ToJson());
        engine::Files::WriteAtomic(path, code, false);
    }
}
BENCHMARK(BM_SaveDataWithoutFlush)->Unit(benchmark::kMicrosecond);

// Only the encoding part, no file at all.
void BM_SaveEncode(benchmark::State& state) {
    BenchEnv env;
    for (auto _ : state) benchmark::DoNotOptimize(GameUtility::Encoding(env.user.userData().ToJson()));
}
BENCHMARK(BM_SaveEncode)->Unit(benchmark::kMicrosecond);

void BM_LoadUserData(benchmark::State& state) {
    BenchEnv env;
    env.user.SaveData();
    for (auto _ : state) benchmark::DoNotOptimize(env.user.LoadUserData());
}
BENCHMARK(BM_LoadUserData)->Unit(benchmark::kMicrosecond);

// A large table in the upgrade table's shape, with CR LF line ends.
void BM_ParseLargeTable(benchmark::State& state) {
    std::string text =
        "levelNo,AtkPrice,AtkValue,inkPrice,inkAmount,hpPrice,hpValue,offCoinPrice,offCoinValue,"
        "offCoinLimit\r\n";
    for (int i = 0; i < state.range(0); ++i) {
        for (int c = 0; c < 10; ++c)
            text += std::to_string((i * 7919 + c * 104729) % 100000) + (c < 9 ? "," : "");
        text += "\r\n";
    }
    for (auto _ : state) benchmark::DoNotOptimize(CSVReader::Parse(text));
}
BENCHMARK(BM_ParseLargeTable)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
