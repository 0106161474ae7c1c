// What the services cost the game per call: one analytics event built and written as a JSON line.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/services/AnalyticsService.h"
#include "game/services/EventManager.h"

namespace {

void BM_AnalyticsEventToJsonLines(benchmark::State& state) {
    engine::Engine engine;
    auto file = std::filesystem::temp_directory_path() / "inkduel-bench-analytics.jsonl";
    // A file left by an interrupted run would otherwise still be there when the sink starts
    // writing.
    std::filesystem::remove(file);
    auto sink = std::make_shared<JsonLinesAnalyticsService>(file);
    sink->SetAnalyticsCollectionEnabled(true);
    sink->SetUserProperty("cuid", "3edc41cb-c537-4828-8bf9-403e7c3afdfd");
    EventManager::SetService(sink);
    auto* events = engine::GameObject::Create("EventManager")->AddComponent<EventManager>();
    // The arguments never change, so each iteration reports the same event and the average is not
    // skewed by differing content.
    for (auto _ : state)
        events->Asset(E_ASSET_TYPE::COIN, true, 120, 450, E_ASSET_ACTION_TYPE::PLAY, 0, "0", 7);
    // The service is set through a static call and would outlast this function, so it is cleared
    // before the file goes.
    EventManager::SetService(nullptr);
    std::filesystem::remove(file);
}
BENCHMARK(BM_AnalyticsEventToJsonLines)->Unit(benchmark::kMicrosecond);

}  // namespace
