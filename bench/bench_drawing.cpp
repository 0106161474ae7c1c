// Speed of the drawing at a stage's sizes: one frame of drawing input (pointer held, the per-frame
// rays against a weapon base with four props), baking a long line's collider, and the copy of a
// heavily drawn weapon that every stroke end makes for the player's hand.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>

#include "content/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/MeshCollider.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "game/drawing/DrawLine.h"
#include "game/drawing/LineGenerator.h"
#include "game/hub/GameManager.h"
#include "game/services/AnalyticsService.h"
#include "game/services/EventManager.h"
#include "tests/support/TestPaths.h"

using namespace engine;

namespace {

// The game scene of stage 1, in the drawing state.
struct Stage {
    Engine engine;
    Stage() {
        EventManager::SetService(std::make_shared<MemoryAnalyticsService>());
        PlatformDesc desc;
        desc.contentDir = inkduel_test::BinaryDir() / "content";
        engine.SetPlatform(std::make_unique<Platform>(desc));
        content::RegisterContent(engine);
        engine.LoadSceneNow(0);
        for (int i = 0; i < 400 && SceneManager::GetActiveSceneIndex() != 1; ++i) engine.Frame(1.f / 60);
        engine.Frame(1.f / 60);
        if (SceneManager::GetActiveSceneIndex() != 1)
            std::fprintf(stderr, "BENCH: the game scene did not load\n");
    }
    DrawLine& Draw() { return *GameManager::Instance()->drawLine(); }
    Vec2 Screen(Vec2 w) {
        Vec3 s = GameManager::Instance()->GetCamera(E_CAMERA_TYPE::DRAW)->WorldToScreenPoint({w.x, w.y, 0});
        return {s.x, s.y};
    }
};

std::vector<Vec3> Wave(int count) {
    std::vector<Vec3> points;
    for (int i = 0; i < count; ++i) points.push_back({-2.5f + 5.f * i / count, std::sin(i * 0.2f), 0});
    return points;
}

void BM_DrawingFrameWithRays(benchmark::State& state) {
    Stage stage;
    DrawLine& d = stage.Draw();
    d.CreateWeaponBase(2, E_WEAPON_BASE_TYPE::HAMMER);  // the set with four props
    Rect area = d.GetDrawArea();
    InputEvent down{};
    down.type = InputEvent::Type::PointerDown;
    down.position = stage.Screen({area.x + 0.3f, area.y + 0.3f});  // a corner: every ray runs, none hits
    stage.engine.input().Queue(down);
    stage.engine.Frame(1.f / 60);
    stage.engine.Frame(1.f / 60);  // now held
    if (!d.IsTouch()) state.SkipWithError("no stroke in progress");
    for (auto _ : state) d.Update();
    benchmark::DoNotOptimize(d.IsTouch());
}
BENCHMARK(BM_DrawingFrameWithRays)->Unit(benchmark::kMicrosecond);

void BM_BakeLineCollider1000(benchmark::State& state) {
    Engine engine;
    GameObject* line = GameObject::Create("line");
    auto* collider = line->AddComponent<MeshCollider>();
    std::vector<Vec3> points = Wave(1000);
    for (auto _ : state) collider->BakeFromPolyline(points, DrawLine::LINE_SCALE, DrawLine::LINE_SCALE);
    benchmark::DoNotOptimize(collider->IsBaked());
}
BENCHMARK(BM_BakeLineCollider1000)->Unit(benchmark::kMillisecond);

// The copy a stroke end makes: the weapon base with 30 lines of 100 points, instantiated and then
// given to the engine's end-of-frame destruction as the next copy replaces it.
void BM_CopyWeapon30Lines(benchmark::State& state) {
    Stage stage;
    DrawLine& d = stage.Draw();
    GameObject* base = d.GetWeaponBase();
    for (int i = 0; i < 30; ++i) {
        GameObject* line = LineGenerator::Instance()->CreateLine(base);
        auto* renderer = line->GetComponent<LineRenderer>();
        renderer->SetPositions(Wave(100));
        line->GetComponent<MeshCollider>()->BakeFromPolyline(renderer->positions(), 0.15f, 0.15f);
    }
    for (auto _ : state) {
        GameObject* copy = Instantiate(*base);
        benchmark::DoNotOptimize(copy);
        state.PauseTiming();
        stage.engine.DestroyImmediate(copy);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CopyWeapon30Lines)->Unit(benchmark::kMillisecond);

}  // namespace
