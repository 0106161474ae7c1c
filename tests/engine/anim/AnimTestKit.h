// Shared pieces of the animation tests: an engine with the animation module installed, a behaviour
// that records the methods clip events call, and a fighter-like controller.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "tests/support/FrameInput.h"

namespace animtest {

// Receives the events the tests' clips carry and writes down each call with its frame.
class EventLog : public engine::Behaviour {
public:
    INKDUEL_COMPONENT(EventLog)
    EventLog() {
        // Clip events name their method by string, so each name used by the clips below must be
        // bound here under the same spelling.
        BindMethod("A", &EventLog::A);
        BindMethod("B", &EventLog::B);
        BindMethod("C", &EventLog::C);
        BindMethod("DamageCheckStart", &EventLog::DamageCheckStart);
        BindMethod("DamageCheckEnd", &EventLog::DamageCheckEnd);
        BindMethod("AttackEnd", &EventLog::AttackEnd);
    }
    void A() { Note("A"); }
    void B() { Note("B"); }
    void C() { Note("C"); }
    void DamageCheckStart() { Note("DamageCheckStart"); }
    void DamageCheckEnd() { Note("DamageCheckEnd"); }
    void AttackEnd() { Note("AttackEnd"); }

    // Joins the names without a separator, so one pass of the A, B, C clip reads "ABC" and a test
    // can check order and count in one comparison.
    std::string Joined() const {
        std::string s;
        for (auto& c : calls) s += c;
        return s;
    }
    // Note appends to both lists together, so the same index in `calls` and `frames` describes one
    // event.
    std::vector<std::string> calls;
    std::vector<int64_t> frames;

private:
    void Note(const char* name) {
        calls.emplace_back(name);
        // The frame number lets a test tell events fired within one frame from those spread over
        // several.
        frames.push_back(engine::Time::frameCount());
    }
};

// Gives each test its own engine with animation installed, and collects the log lines so that
// tests can check for warnings.
class AnimFixture : public ::testing::Test {
protected:
    AnimFixture() {
        engine_.SetAnimationModule(std::make_unique<engine::AnimationSystem>(engine_));
        // The sink is set on the Log class, not on this engine, and it captures this fixture, so
        // it must not outlive it.
        engine::Log::SetSink(
            [this](engine::Log::Level, const std::string& line) { logLines_.push_back(line); });
    }
    // The sink goes before the members do. logLines_ is destroyed ahead of engine_, so a line
    // logged while the engine shuts down would otherwise be written to a dead vector.
    ~AnimFixture() override { engine::Log::SetSink(nullptr); }

    // At the default step 60 frames make about one second, a full pass of the A, B, C clip at
    // normal speed.
    void Frames(int count, float dt = 1 / 60.f) { inkduel_test::Frames(engine_, count, dt); }
    engine::AnimationSystem& system() { return *engine::AnimationSystem::Of(engine_); }
    // Counts lines, not occurrences: a line holding `part` twice counts once, and an empty `part`
    // matches every line.
    int LogCount(const std::string& part) const {
        int n = 0;
        for (auto& l : logLines_)
            if (l.find(part) != std::string::npos) ++n;
        return n;
    }

    engine::Engine engine_;
    std::vector<std::string> logLines_;
};

// A one-second clip with events A at 0, B at 0.5 and C at 1.
inline std::shared_ptr<engine::AnimationClip> AbcClip(bool loop) {
    auto clip = std::make_shared<engine::AnimationClip>("abc", 1.f, loop);
    // C sits exactly on the clip's end and A on its start, so in a loop both fall on the same
    // boundary, where an event could most easily be lost or doubled.
    clip->AddEvent(0.f, "A").AddEvent(0.5f, "B").AddEvent(1.f, "C");
    return clip;
}

// One state playing `clip` (its speed scaled by the float "AttackSpeed").
inline std::shared_ptr<const engine::AnimatorController> SingleState(
    std::shared_ptr<engine::AnimationClip> clip) {
    auto c = std::make_shared<engine::AnimatorController>();
    // The state below refers to this parameter by name. Its default of 1 leaves the clip at its
    // own pace.
    c->AddFloat("AttackSpeed", 1.f);
    c->AddState({.name = "Play", .clip = std::move(clip), .speedParameter = "AttackSpeed"});
    return c;
}

// Idle, walking, hammer attack, win and death, wired the way the fighters use them.
inline std::shared_ptr<const engine::AnimatorController> FighterController() {
    using engine::AnimationClip;
    auto c = std::make_shared<engine::AnimatorController>();
    // Conditions find these flags by string, so the spelling must match below, "isMoveFoward"
    // included.
    for (const char* b : {"isIdle1", "isAttack1", "isMoveFoward", "isMoveBack", "isWin", "isDeath", "isHit"})
        c->AddBool(b);
    c->AddFloat("AttackSpeed", 1.f);
    auto attack = std::make_shared<AnimationClip>("hammerAttack", 1.f, false);
    // The damage window is open from 0.25 to 0.5, and the attack reports its end at 0.75, before
    // the clip itself runs out at 1. At an AttackSpeed of 2 these would fall at 0.125, 0.25 and
    // 0.375 seconds.
    attack->AddEvent(0.25f, "DamageCheckStart").AddEvent(0.5f, "DamageCheckEnd").AddEvent(0.75f, "AttackEnd");
    c->AddState({.name = "Idle1", .clip = std::make_shared<AnimationClip>("idle", 1.f, true)});
    c->AddState({.name = "MoveFoward", .clip = std::make_shared<AnimationClip>("walk", 0.5f, true)});
    c->AddState({.name = "MoveBack", .clip = std::make_shared<AnimationClip>("walkBack", 0.5f, true)});
    // Only the attack is tied to AttackSpeed, so changing it leaves walking and the other states
    // at their own pace.
    c->AddState({.name = "HammerAttack", .clip = attack, .speedParameter = "AttackSpeed"});
    c->AddState({.name = "Win", .clip = std::make_shared<AnimationClip>("win", 1.f, false)});
    c->AddState({.name = "Death", .clip = std::make_shared<AnimationClip>("death", 1.f, false)});
    c->AddState({.name = "Hit", .clip = std::make_shared<AnimationClip>("hit", 1.f, false)});
    // Death and Win name no source state, and no transition below names either as its source, so
    // neither has a way back of its own.
    c->AddTransition({.from = "", .to = "Death", .conditions = {{"isDeath", true}}});
    c->AddTransition({.from = "", .to = "Win", .conditions = {{"isWin", true}}});
    for (const char* from : {"Idle1", "MoveFoward", "MoveBack"})
        c->AddTransition({.from = from, .to = "HammerAttack", .conditions = {{"isAttack1", true}}});
    // Leaving the attack depends on the flag, not on the clip's end: until isAttack1 is cleared,
    // this transition does not apply.
    c->AddTransition({.from = "HammerAttack", .to = "Idle1", .conditions = {{"isAttack1", false}}});
    c->AddTransition({.from = "Idle1", .to = "MoveFoward", .conditions = {{"isMoveFoward", true}}});
    c->AddTransition({.from = "Idle1", .to = "MoveBack", .conditions = {{"isMoveBack", true}}});
    // Walking has no direct link between its two directions. Turning round goes through Idle1,
    // with one flag cleared and the other set.
    c->AddTransition({.from = "MoveFoward", .to = "Idle1", .conditions = {{"isMoveFoward", false}}});
    c->AddTransition({.from = "MoveBack", .to = "Idle1", .conditions = {{"isMoveBack", false}}});
    c->AddTransition({.from = "Idle1", .to = "Hit", .conditions = {{"isHit", true}}});
    // Exit-time transitions: a hit reaction steps back halfway through when asked, else returns to
    // idle once played.
    c->AddTransition({.from = "Hit",
                      .to = "MoveBack",
                      .conditions = {{"isMoveBack", true}},
                      .hasExitTime = true,
                      .exitTime = 0.5f});
    // Has no condition, so it is the way out when isMoveBack stays false: the one-second clip
    // plays to its end instead of leaving from 0.5.
    c->AddTransition({.from = "Hit", .to = "Idle1", .hasExitTime = true, .exitTime = 1.f});
    return c;
}

}  // namespace animtest
