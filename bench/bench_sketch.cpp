// Speed of scoring a power drawing: CompareSketchTex on a 600 x 600 capture of a traced sketch, once
// against a picture of the same size and once against a smaller one that must be resampled first
// (the cost every stroke pays on a screen of another size). Goals: 1 ms and 3 ms.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "content/sketches/Sketches.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Texture.h"
#include "game/core/GameUtility.h"
#include "game/drawing/DrawLine.h"

using namespace engine;

namespace {

struct Scoring {
    Engine engine;
    DrawLine* draw = nullptr;
    std::unique_ptr<Texture> capture;
    std::vector<Ref<Collider>> parts;

    explicit Scoring(int pictureSize) {
        draw = GameObject::Create("DrawLine")->AddComponent<DrawLine>();
        for (int i = 0; i < 6; ++i)
            parts.emplace_back(GameObject::Create("part")->AddComponent<SphereCollider>());
        draw->SketchColliders = parts;
        draw->sketchColliderCount = 6;
        draw->sketchTex = content::sketches::PaintBand(E_SKETCH_TYPE::GUITAR, pictureSize, pictureSize);
        // A capture: paper with the picture's band drawn in black about a third of its width.
        auto band = content::sketches::PaintBand(E_SKETCH_TYPE::GUITAR, 600, 600);
        capture = std::make_unique<Texture>(600, 600);
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 600; ++x) {
                bool ink = band->GetPixel32(x, y).a == 255 && (x + y) % 3 == 0;
                capture->SetPixel32(x, y, ink ? Color32{0, 0, 0, 255} : Color32{247, 242, 227, 255});
            }
    }
};

void BM_CompareSketchTexSameSize(benchmark::State& state) {
    Scoring s(600);
    for (auto _ : state) benchmark::DoNotOptimize(s.draw->CompareSketchTex(s.capture.get()));
}
BENCHMARK(BM_CompareSketchTexSameSize)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly();

void BM_CompareSketchTexResampled(benchmark::State& state) {
    Scoring s(320);
    for (auto _ : state) benchmark::DoNotOptimize(s.draw->CompareSketchTex(s.capture.get()));
}
BENCHMARK(BM_CompareSketchTexResampled)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly();

}  // namespace

namespace {
void BM_ScaleTextureOnly(benchmark::State& state) {
    auto band = content::sketches::PaintBand(E_SKETCH_TYPE::GUITAR, 320, 320);
    for (auto _ : state) benchmark::DoNotOptimize(GameUtility::ScaleTexture(*band, 600, 600));
}
BENCHMARK(BM_ScaleTextureOnly)->Unit(benchmark::kMillisecond);
}  // namespace
