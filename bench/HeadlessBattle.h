// The battle of BattleSetUp.h on the headless backend, into the fight and kept going: the frame
// benchmarks and the instruction counter measure the same frames.
#pragma once
#include <filesystem>
#include <memory>
#include <vector>

#include "bench/BattleSetUp.h"
#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/core/GameObject.h"
#include "engine/render/LineRenderer.h"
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

// A line of ink in the drawing plane, as a drawn stroke lies, for the frames with ink on the screen.
inline engine::LineRenderer& AddInk() {
    auto* line = engine::GameObject::Create("ink")->AddComponent<engine::LineRenderer>();
    line->alignment = engine::LineAlignment::TransformZ;
    line->SetWidth(0.05f);
    return *line;
}

// The ink as one stroke of `segments` segments.
inline void SetInk(engine::LineRenderer& line, int segments) {
    std::vector<engine::Vec3> points;
    for (int i = 0; i <= segments; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(segments);
        points.push_back({-2.f + 4.f * t, 0.5f * static_cast<float>(i % 7) / 7.f, 0});
    }
    line.SetPositions(std::move(points));
}

}  // namespace battle_bench
