// Speed of the physics queries at the sizes a stage reaches: the drawing's per-frame rays against a
// crowded drawing, and one fixed step with many trigger volumes.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;

namespace {

// Drawn lines, props and sketch parts scattered over the drawing area, a quarter of each kind.
void Scatter(int count, bool triggers) {
    // The fixed seed gives the same layout on every run, which keeps timings comparable.
    uint32_t seed = 12345;
    auto next = [&] {
        seed = seed * 1664525u + 1013904223u;
        // The upper 24 bits over 2^24 give a value from 0 up to but not including 1, and a float
        // holds 24 bits exactly.
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < count; ++i) {
        GameObject* o = GameObject::Create("c");
        o->transform().SetPosition({next() * 8 - 4, next() * 8 - 4, 0});
        // Layers 8, 9 and 10 take turns while the shapes repeat every four, so twelve objects in a
        // row cover each pairing of shape and layer.
        o->SetLayer(8 + i % 3);
        Collider* c = nullptr;
        switch (i % 4) {
            case 0:
                c = o->AddComponent<SphereCollider>();
                break;
            case 1:
                c = o->AddComponent<CapsuleCollider>();
                break;
            case 2:
                c = o->AddComponent<BoxCollider>();
                break;
            default: {
                auto* m = o->AddComponent<MeshCollider>();
                std::vector<Vec3> points;
                // These draws come from the same sequence as the positions, so changing the number
                // of points also moves every later object.
                for (int k = 0; k < 20; ++k) points.push_back({k * 0.1f, next() * 0.2f, 0});
                m->BakeFromPolyline(points, 0.15f, 0.15f);
                c = m;
            }
        }
        c->isTrigger = triggers;
        o->transform().SetLocalScale({0.3f, 0.3f, 0.3f});
    }
}

void BM_RaycastAgainst200(benchmark::State& state) {
    Engine engine;
    Scatter(200, true);
    int hits = 0;
    float x = -4;
    for (auto _ : state) {
        // The ray moves 0.037 to the right each time and returns to -4 once past 4, about 217 rays
        // a sweep, so the timing averages over crowded and empty spots.
        x = x > 4 ? -4 : x + 0.037f;
        RaycastHit hit;
        hits += Physics::Raycast(Ray{{x, 0.5f, -10}, {0, 0, 1}}, Physics::kInfinity,
                                 LayerMask::GetMask("WeaponProp"), &hit);
    }
    // Using the sum keeps the compiler from discarding the queries' results.
    benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_RaycastAgainst200);

void BM_StepWith100Triggers(benchmark::State& state) {
    Engine engine;
    PhysicsModule module;
    Scatter(100, true);
    for (auto _ : state) module.Step(0.02f);
    // Read once after the loop, so it describes the last step and costs no measured time.
    state.counters["pairs"] = static_cast<double>(module.ContactCount());
}
BENCHMARK(BM_StepWith100Triggers);

}  // namespace
