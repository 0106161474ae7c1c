// Cost of one animation advance for a crowd of fighters: state machine, bone pose and events.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace {

using namespace engine;

// Receives the attack clip's events. The bound names have to match the event names given in
// Controller, and all three lead to one counter, which keeps the handler's own cost small.
class Relay : public Behaviour {
public:
    INKDUEL_COMPONENT(Relay)
    Relay() {
        BindMethod("DamageCheckStart", &Relay::Count);
        BindMethod("DamageCheckEnd", &Relay::Count);
        BindMethod("AttackEnd", &Relay::Count);
    }
    void Count() { ++calls; }
    int calls = 0;
};

// Builds two states, a looping idle and a 0.6 s attack that does not loop, switched by the
// "isAttack1" flag. The four bone paths have to match the child objects BM_AdvanceFighters creates
// below each root.
std::shared_ptr<const AnimatorController> Controller() {
    auto attack = std::make_shared<AnimationClip>("attack", 0.6f, false);
    for (const char* bone : {"model/armR", "model/armL", "model/body", "model/head"})
        attack->AddEulerKey(bone, 0.f, {0, 0, 0})
            .AddEulerKey(bone, 0.3f, {-70, 10, 0})
            .AddEulerKey(bone, 0.6f, {0, 0, 0});
    attack->AddEvent(0.2f, "DamageCheckStart").AddEvent(0.35f, "DamageCheckEnd").AddEvent(0.55f, "AttackEnd");
    auto c = std::make_shared<AnimatorController>();
    c->AddBool("isAttack1");
    c->AddFloat("AttackSpeed", 1.f);
    c->AddState({.name = "Idle1", .clip = std::make_shared<AnimationClip>("idle", 1.f, true)});
    // The speed comes from a parameter whose default is 1, so the clip plays at its written
    // length.
    c->AddState({.name = "HammerAttack", .clip = attack, .speedParameter = "AttackSpeed"});
    c->AddTransition({.from = "Idle1", .to = "HammerAttack", .conditions = {{"isAttack1", true}}});
    c->AddTransition({.from = "HammerAttack", .to = "Idle1", .conditions = {{"isAttack1", false}}});
    return c;
}

void BM_AdvanceFighters(benchmark::State& state) {
    Engine engine;
    engine.SetAnimationModule(std::make_unique<AnimationSystem>(engine));
    // One controller is shared by all the fighters; each Animator gets its own flag value below.
    auto controller = Controller();
    std::vector<Animator*> animators;
    for (int i = 0; i < state.range(0); ++i) {
        GameObject* root = GameObject::Create("fighter");
        GameObject* model = GameObject::Create("model", root);
        for (const char* bone : {"armR", "armL", "body", "head"}) GameObject::Create(bone, model);
        root->AddComponent<Relay>();
        animators.push_back(root->AddComponent<Animator>(controller));
        animators.back()->SetBool("isAttack1", true);
    }
    IAnimationModule& module = *engine.animationModule();
    int64_t frame = 0;
    for (auto _ : state) {
        // Swing, rest a frame, swing again: states change as often as in a battle.
        bool attack = (++frame % 40) != 0;
        for (Animator* a : animators) a->SetBool("isAttack1", attack);
        module.Advance(1 / 60.f);
    }
    // Counts one item per fighter per frame, so the rates for 2 and 64 fighters can be compared
    // directly.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AdvanceFighters)->Arg(2)->Arg(64);

}  // namespace
