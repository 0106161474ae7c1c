// The scenes' registries of cameras, canvases, drawables, audio sources and colliders list exactly
// what a walk over every live object and its components finds, in the same order, however objects
// and components come and go: created, copied, re-parented into another scene, kept across loads,
// destroyed, or losing a component.
#include <random>

#include "EngineFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"

namespace {

using namespace engine;

// What a whole-scene walk finds of a kind, by the component types the systems look for.
std::vector<Component*> Walk(Engine& e, ComponentKind kind) {
    std::vector<Component*> out;
    e.ForEachLiveObject([&](GameObject& o) {
        for (auto& c : o.components()) {
            Component* p = c.get();
            bool match = false;
            switch (kind) {
                case ComponentKind::Camera:
                    match = dynamic_cast<Camera*>(p);
                    break;
                case ComponentKind::Canvas:
                    match = dynamic_cast<Canvas*>(p);
                    break;
                case ComponentKind::Drawable:
                    // Particle systems are tested for separately, so a drawable is anything that
                    // matches either type.
                    match = dynamic_cast<Renderer*>(p) || dynamic_cast<ParticleSystem*>(p);
                    break;
                case ComponentKind::AudioSource:
                    match = dynamic_cast<AudioSource*>(p);
                    break;
                case ComponentKind::Collider:
                    match = dynamic_cast<Collider*>(p);
                    break;
                default:
                    break;
            }
            // Matches come out object by object and, within one object, in component order. The
            // comparison with the registry relies on that order.
            if (match) out.push_back(p);
        }
    });
    return out;
}

// Asks for the base type, so one function serves every kind and no cast here can hide a component
// registered under the wrong kind.
std::vector<Component*> Registered(Engine& e, ComponentKind kind) {
    std::vector<Component*> out;
    e.ForEachLiveComponent<Component>(kind, [&](Component& c) { out.push_back(&c); });
    return out;
}

// Drives the engine through random changes, one per Step, so that the test can compare registries
// and walk after each of them.
class RegistryTest : public EngineTest {
protected:
    // A fixed seed repeats the same run, so a failing step number can be reproduced with the same
    // standard library; the distribution below may draw differently in another one.
    std::mt19937 rng{12345};
    // Gives 0 to n - 1. n must be at least 1, so callers check for empty lists first.
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }

    // The pointers hold only until the next change to the engine, which is why each Step collects
    // them anew.
    std::vector<GameObject*> Live() {
        std::vector<GameObject*> out;
        engine.ForEachLiveObject([&](GameObject& o) { out.push_back(&o); });
        return out;
    }
    // Adds one of nine component types with equal chance; the default branch takes the ninth.
    // Repeated calls can put several components of one kind on the same object.
    void AddSome(GameObject& o) {
        switch (Pick(9)) {
            case 0:
                o.AddComponent<Camera>();
                break;
            case 1:
                o.AddComponent<Canvas>();
                break;
            case 2:
                o.AddComponent<SpriteRenderer>();
                break;
            case 3:
                o.AddComponent<MeshRenderer>();
                break;
            case 4:
                o.AddComponent<ParticleSystem>();
                break;
            case 5:
                o.AddComponent<AudioSource>();
                break;
            case 6:
                o.AddComponent<BoxCollider>();
                break;
            case 7:
                o.AddComponent<SphereCollider>();
                break;
            default:
                o.AddComponent<LineRenderer>();
                break;
        }
    }
    void Step() {
        std::vector<GameObject*> live = Live();
        // Null when nothing is alive, so the branches that need an object test for it, and
        // creation then makes a root.
        GameObject* any = live.empty() ? nullptr : live[Pick(static_cast<int>(live.size()))];
        switch (Pick(10)) {
            case 0:
            // Creation takes two of the ten outcomes, against one for destroying an object. A new
            // object gets zero to three components, so some belong to no registry, and about half
            // are placed under an existing object.
            case 1: {
                GameObject* o = GameObject::Create("o", Pick(2) ? any : nullptr);
                for (int n = Pick(4); n > 0; --n) AddSome(*o);
                break;
            }
            case 2:
                if (any) AddSome(*any);
                break;
            case 3:
                if (any && any->components().size() > 0) {
                    Component* c = any->components()[Pick(static_cast<int>(any->components().size()))].get();
                    engine.Destroy(c);
                }
                break;
            case 4:
                if (any) engine.Destroy(any);
                break;
            case 5:
                if (any) any->SetActive(!any->activeSelf());
                break;
            case 6:
                if (any) engine.DontDestroyOnLoad(any);
                break;
            case 7:
                if (any) engine.Instantiate(*any);
                break;
            case 8:
                if (any && live.size() > 1) {
                    // The target may be the object itself or one of its own descendants, so
                    // SetParent is also asked for parents that would close a loop. One time in
                    // three the object is made a root instead.
                    GameObject* to = live[Pick(static_cast<int>(live.size()))];
                    any->transform().SetParent(Pick(3) ? to : nullptr);
                }
                break;
            default:
                // Frames come at random too, so several changes usually pile up between two of
                // them, and the lists must agree in those states as well.
                engine.Frame(kFrame);
                break;
        }
    }
};

TEST_F(RegistryTest, RegistriesFollowTheSceneWalkThroughEveryChange) {
    engine.SetPlatform(std::make_unique<Platform>(PlatformDesc{}));
    engine.RegisterScene(0, [this] {
        // Each load of the scene adds three objects with one component each, created inside the
        // builder rather than between frames.
        for (int i = 0; i < 3; ++i) AddSome(*GameObject::Create("built"));
    });
    engine.LoadSceneNow(0);
    const ComponentKind kinds[] = {ComponentKind::Camera, ComponentKind::Canvas, ComponentKind::Drawable,
                                   ComponentKind::AudioSource, ComponentKind::Collider};
    // The longest list seen for any kind, used at the end to show that the comparisons were not
    // all between empty lists.
    size_t most = 0;
    for (int step = 0; step < 1500; ++step) {
        SCOPED_TRACE(step);
        Step();
        // Asked for after steps 249, 499 and so on. The load itself waits until a later Step
        // happens to run a frame, and changes made until then still act on the old scene. The last
        // request, after step 1499, has no frame left to run in.
        if (step % 250 == 249) engine.LoadScene(0);  // at the end of the next frame
        for (ComponentKind k : kinds) {
            std::vector<Component*> walked = Walk(engine, k);
            // Compares element by element, so a missing, doubled or misplaced entry fails. The
            // assert ends the test at the first difference, and the trace names the step that
            // caused it.
            ASSERT_EQ(Registered(engine, k), walked) << "kind " << static_cast<int>(k);
            most = std::max(most, walked.size());
        }
    }
    EXPECT_GT(most, 10u);  // the registries were really exercised
    // Objects moved by DontDestroyOnLoad must still be there, so the run also covered the scene
    // that outlives loads.
    EXPECT_GT(engine.persistentScene().objects().size(), 0u);
}

}  // namespace
