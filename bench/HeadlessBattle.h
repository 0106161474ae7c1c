// The battle of BattleSetUp.h on the headless backend, into the fight and kept going: the frame
// benchmarks and the instruction counter measure the same frames.
#pragma once
#include <filesystem>
#include <memory>

#include "bench/BattleSetUp.h"
#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/render/RenderModule.h"

namespace battle_bench {

struct HeadlessBattle {
    engine::Engine engine;
    std::unique_ptr<engine::HeadlessBackend> backend;
    explicit HeadlessBattle(const engine::HeadlessDesc& desc, const std::filesystem::path& dataDir = {}) {
        Launch(engine, dataDir);
        backend = std::make_unique<engine::HeadlessBackend>(engine, desc);
        StartBattle(engine, [this] { backend->Step(); });
        for (int i = 0; i < 120; ++i) Step();  // into the fight
    }
    ~HeadlessBattle() {
        backend.reset();
        EventManager::SetService(nullptr);
    }
    void Step() {
        KeepBothAlive();
        WalkIn();
        backend->Step();
    }
    engine::RenderModule& render() { return *static_cast<engine::RenderModule*>(engine.renderModule()); }
};

}  // namespace battle_bench
