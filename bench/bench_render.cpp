// Render costs: building the frame of a busy scene (CPU only), a whole headless frame at the
// reference size, and reading back a 600 x 600 screen rectangle.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderModule.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Texture.h"
#include "tests/support/TestPaths.h"

using namespace engine;

namespace {

// The engine comes back without a render module. BM_BuildFrame sets one itself and the other two
// construct a HeadlessBackend, in each case before BuildScene, which uses the module unchecked.
std::unique_ptr<Engine> MakeEngine() {
    auto e = std::make_unique<Engine>();
    PlatformDesc d;
    d.contentDir = inkduel_test::BinaryDir() / "content";
    e->SetPlatform(std::make_unique<Platform>(d));
    return e;
}

// 500 meshes, 50 lines of 200 points and 100 UI rectangles.
void BuildScene(Engine& e, LineAlignment alignment) {
    GameObject* cam = GameObject::Create("Camera");
    cam->transform().SetPosition({0, 0, -20});
    cam->AddComponent<Camera>();
    auto box = MeshBuilder::Box({0.4f, 0.4f, 0.4f});
    auto ball = MeshBuilder::Sphere(0.25f, 10, 6);
    auto mat = std::make_shared<Material>(Color{0.8f, 0.4f, 0.2f, 1});
    for (int i = 0; i < 500; ++i) {
        GameObject* o = GameObject::Create("mesh");
        // A grid of 25 columns and 20 rows, half a unit apart. The last mesh, i = 499, stands at x
        // 6, y 4.5, and the depths run from 0 to 6.
        o->transform().SetPosition(
            {-6.f + (i % 25) * 0.5f, -5.f + (i / 25) * 0.5f, static_cast<float>(i % 7)});
        auto* mr = o->AddComponent<MeshRenderer>();
        // All 500 objects share two meshes and one material, taking turns between box and ball.
        mr->mesh = i % 2 ? box : ball;
        mr->SetSharedMaterial(mat);
    }
    for (int l = 0; l < 50; ++l) {
        GameObject* o = GameObject::Create("line");
        auto* lr = o->AddComponent<LineRenderer>();
        lr->alignment = alignment;
        lr->SetWidth(0.15f);
        lr->SetColor(Color::Black());
        // Each line runs from x -5 to 4.95 as a sine wave 0.3 high, 0.16 above the line before it.
        // Adding l to the phase makes every line a different curve.
        std::vector<Vec3> pts;
        for (int p = 0; p < 200; ++p)
            pts.push_back({-5.f + p * 0.05f, -4.f + l * 0.16f + 0.3f * std::sin(p * 0.2f + l), 0});
        lr->SetPositions(std::move(pts));
    }
    auto* module = static_cast<RenderModule*>(e.renderModule());
    // Ten by ten half-transparent rectangles, the last ending at x 690 and y 1180, inside the 720
    // x 1280 of the headless benchmarks.
    module->SetOverlayFill([](DrawList2D& list) {
        for (int i = 0; i < 100; ++i)
            list.AddRect({static_cast<float>(i % 10) * 70.f, static_cast<float>(i / 10) * 120.f, 60, 100},
                         {1, 1, 1, 0.5f});
    });
}

void BM_BuildFrame(benchmark::State& state) {
    auto e = MakeEngine();
    e->SetRenderModule(std::make_unique<RenderModule>());
    BuildScene(*e, state.range(0) ? LineAlignment::View : LineAlignment::TransformZ);
    for (auto _ : state) {
        e->renderModule()->Render();
        // Reading the built frame gives the optimizer a result it must keep.
        benchmark::DoNotOptimize(static_cast<RenderModule*>(e->renderModule())->frame().cameras.size());
    }
    state.SetLabel(state.range(0) ? "lines facing the camera" : "lines in their plane");
}
BENCHMARK(BM_BuildFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_HeadlessFrame(benchmark::State& state) {
    auto e = MakeEngine();
    // Declared after the engine it refers to, so it is destroyed first; swapping the two would
    // leave it with a dangling reference.
    HeadlessBackend backend(*e, HeadlessDesc{720, 1280});
    if (!backend.HasGpu()) {
        state.SkipWithError("no EGL context");
        return;
    }
    BuildScene(*e, LineAlignment::TransformZ);
    // Kept outside the loop so that the one-pixel read can reuse its storage.
    std::vector<Color32> one;
    for (auto _ : state) {
        backend.Step();
        // Reading a pixel waits for the GPU to finish the frame.
        static_cast<RenderModule*>(e->renderModule())->ReadScreenPixels(0, 0, 1, 1, one);
    }
}
// The CPU of all threads: a software driver may rasterize on threads of its own.
BENCHMARK(BM_HeadlessFrame)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

void BM_ReadBack600(benchmark::State& state) {
    auto e = MakeEngine();
    HeadlessBackend backend(*e, HeadlessDesc{720, 1280});
    if (!backend.HasGpu()) {
        state.SkipWithError("no EGL context");
        return;
    }
    BuildScene(*e, LineAlignment::TransformZ);
    // One frame is drawn before timing starts, so the loop measures the capture alone and always
    // reads the same picture.
    backend.Step();
    for (auto _ : state) {
        // The square is centred on the 720 x 1280 screen: 60 is left over on either side, 340
        // above and below.
        auto tex = ScreenCapture::Capture({60, 340, 600, 600});
        benchmark::DoNotOptimize(tex.get());
    }
}
BENCHMARK(BM_ReadBack600)->Unit(benchmark::kMillisecond);

}  // namespace
