// Engine costs the game leans on every frame: the update passes over many behaviours, and copying
// templates (props, effects, floating texts) during play.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace {

class NoOp : public engine::Behaviour {
public:
    INKDUEL_COMPONENT(NoOp)
    void FixedUpdate() override {}
    void Update() override {}
    void LateUpdate() override {}
};

void BM_FrameWith1000Behaviours(benchmark::State& state) {
    engine::Engine engine;
    for (int i = 0; i < 1000; ++i) engine::GameObject::Create("b")->AddComponent<NoOp>();
    engine.Frame(1.f / 60.f);
    for (auto _ : state) engine.Frame(1.f / 60.f);
}
BENCHMARK(BM_FrameWith1000Behaviours)->Unit(benchmark::kMicrosecond);

void BM_Instantiate50ObjectTemplate(benchmark::State& state) {
    engine::Engine engine;
    engine.BeginTemplates();
    engine::GameObject* root = engine::GameObject::Create("root");
    engine::GameObject* parent = root;
    for (int i = 1; i < 50; ++i) {
        engine::GameObject* o = engine::GameObject::Create("part", i % 5 == 0 ? root : parent);
        o->AddComponent<NoOp>();
        parent = o;
    }
    engine.EndTemplates();
    std::vector<engine::GameObject*> copies;
    for (auto _ : state) {
        copies.push_back(engine::Instantiate(*root));
        if (copies.size() == 256) {  // keep the scene small without timing the clean-up
            state.PauseTiming();
            for (auto* c : copies) engine::Destroy(c);
            engine.Frame(1.f / 60.f);
            copies.clear();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_Instantiate50ObjectTemplate)->Unit(benchmark::kMicrosecond);

}  // namespace
