// The UI's per-frame costs on a busy screen: building the draw list and hit-testing a press.
// Goal: both well under 0.5 ms for a few hundred widgets, so the UI never shows in a 16 ms frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/DrawList2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace {

using namespace engine;

struct BusyScreen {
    explicit BusyScreen(int panels) {
        engine.SetUiModule(std::make_unique<UiSystem>());
        ui = UiSystem::Of(engine);
        GameObject* root = GameObject::Create("Canvas");
        root->AddComponent<Canvas>();
        // A few hundred objects beside the canvas, as the world has during a stage.
        for (int i = 0; i < 1000; ++i) GameObject::Create("world");
        for (int p = 0; p < panels; ++p) {
            GameObject* panel = GameObject::Create("panel", root);
            panel->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, -500.f + p * 10}, {600, 100});
            panel->AddComponent<Image>();
            for (int i = 0; i < 4; ++i) {
                GameObject* button = GameObject::Create("button", panel);
                button->AddComponent<RectTransform>()->Place({0, 0.5f}, {20.f + i * 140, 0}, {120, 80});
                button->AddComponent<Image>()->type = Image::Type::Filled;
                button->AddComponent<Button>()->handler = "OnTouchBench";
                GameObject* caption = GameObject::Create("caption", button);
                caption->AddComponent<RectTransform>()->Stretch();
                caption->AddComponent<Text>()->text = "LV. 3";
            }
        }
    }
    Engine engine;
    UiSystem* ui = nullptr;
};

void BM_BuildDrawList(benchmark::State& state) {
    BusyScreen screen(static_cast<int>(state.range(0)));
    DrawList2D list;
    for (auto _ : state) {
        list.Clear();
        screen.ui->BuildDrawList(list);
        benchmark::DoNotOptimize(list.items.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(list.items.size()));
}
BENCHMARK(BM_BuildDrawList)->Arg(10)->Arg(40);

void BM_Raycast(benchmark::State& state) {
    BusyScreen screen(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(screen.ui->Raycast({300, 640}));
}
BENCHMARK(BM_Raycast)->Arg(10)->Arg(40);

}  // namespace
