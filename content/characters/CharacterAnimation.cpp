/*
 * Builds, in code, the keyframed clips and the state machine that move a fighter, and the clips
 * that pulse the HP bars. A body clip starts as a list of timed whole-body poses, which are turned
 * into keys on the bone paths. The controller wraps each clip in a state and reaches it through
 * one bool, while events inside the attack clips mark the damage window and the end of the blow.
 * States, parameters, events and bones are all tied together by plain strings, so a name changed
 * in one place must change wherever it is used.
 */
#include "content/characters/CharacterAnimation.h"

#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace content {

using engine::AnimationClip;
using engine::Vec3;

namespace {

// Bone paths below the model.
constexpr const char* kRoot = "root";
// The paths nest: the pelvis carries the spine and both legs, and the spine carries the arms, so a
// lean of the spine swings the arms along with it.
constexpr const char* kPelvis = "root/pelvis";
constexpr const char* kSpine = "root/pelvis/spine";
constexpr const char* kArmR = "root/pelvis/spine/armR";
constexpr const char* kArmL = "root/pelvis/spine/armL";
constexpr const char* kLegR = "root/pelvis/legR";
constexpr const char* kLegL = "root/pelvis/legL";

// A whole-body pose: every clip keys every bone, so no state inherits a limb from the one before.
// Arm angles swing forward (towards the facing side) for positive values.
struct Pose {
    // The defaults are the standing pose that the clips start from; they change only the fields
    // that differ.
    float armR = 30;
    float armL = 20;
    float spine = 0;
    float legR = 0;
    float legL = 0;
    float pelvisY = 0.95f;
    float fall = 0;  // the whole body tipping back
};

void Key(AnimationClip& clip, float t, const Pose& p) {
    clip.AddEulerKey(kArmR, t, {p.armR, 0, 0});
    clip.AddEulerKey(kArmL, t, {p.armL, 0, 0});
    clip.AddEulerKey(kSpine, t, {p.spine, 0, 0});
    clip.AddEulerKey(kLegR, t, {p.legR, 0, 0});
    clip.AddEulerKey(kLegL, t, {p.legL, 0, 0});
    clip.AddPositionKey(kPelvis, t, {0, p.pelvisY, 0});
    clip.AddEulerKey(kRoot, t, {p.fall, 0, 0});
    // The root sinks in step with the tipping: a fall of 80 lowers it by 0.05, a fall of 40 by
    // 0.025, and an upright pose keeps it at 0.
    clip.AddPositionKey(kRoot, t, {0, p.fall > 0 ? -0.05f * p.fall / 80.f : 0.f, 0});
}

std::shared_ptr<AnimationClip> Clip(const char* name, float length, bool loop,
                                    const std::vector<std::pair<float, Pose>>& keys) {
    auto clip = std::make_shared<AnimationClip>(name, length, loop);
    for (auto& [t, pose] : keys) Key(*clip, t, pose);
    return clip;
}

// Works on a copy, so the caller's pose stays as it was. The spine is overwritten even when the
// argument is left out, which sets it upright.
Pose With(Pose p, float armR, float spine = 0) {
    p.armR = armR;
    p.spine = spine;
    return p;
}

std::shared_ptr<AnimationClip> Idle(const char* name, float armR) {
    Pose a = With({}, armR);
    Pose b = a;
    // Half-way through, the pelvis dips from 0.95 to 0.92 and the left arm goes from 20 to 26, a
    // slow breath. The first and last keys are the same pose, so the loop has no jump.
    b.pelvisY = 0.92f;
    b.armL = 26;
    return Clip(name, 1.2f, true, {{0, a}, {0.6f, b}, {1.2f, a}});
}

// Overhead blow: wind up behind the head, then strike down in front. The window opens as the weapon
// comes over and closes once it is down.
std::shared_ptr<AnimationClip> HammerAttack() {
    Pose rest = With({}, 30);
    auto clip = Clip("HammerAttack", 0.8f, false,
                     {{0, rest},
                      {0.15f, With(rest, 110, -6)},
                      {0.3f, With(rest, 185, -12)},
                      {0.42f, With(rest, 100, 18)},
                      {0.5f, With(rest, 55, 22)},
                      {0.8f, rest}});
    // The window opens at the top of the wind-up, where the arm is at 185, and closes just after
    // the lowest strike pose at 0.5. AttackEnd comes before the clip's end at 0.8, during the
    // return to rest.
    clip->AddEvent(0.3f, "DamageCheckStart").AddEvent(0.52f, "DamageCheckEnd").AddEvent(0.74f, "AttackEnd");
    return clip;
}

std::shared_ptr<AnimationClip> SwordAttack() {
    Pose rest = With({}, 30);
    auto clip = Clip("SwordAttack", 0.65f, false,
                     {{0, rest},
                      {0.1f, With(rest, 100, -5)},
                      {0.2f, With(rest, 170, -10)},
                      {0.32f, With(rest, 90, 15)},
                      {0.4f, With(rest, 45, 18)},
                      {0.65f, rest}});
    // The window lasts 0.22 s as for the hammer, but it opens 0.1 s sooner and the whole clip is
    // shorter.
    clip->AddEvent(0.2f, "DamageCheckStart").AddEvent(0.42f, "DamageCheckEnd").AddEvent(0.6f, "AttackEnd");
    return clip;
}

// A thrust: draw back, then drive the point forward at chest height.
std::shared_ptr<AnimationClip> SpearAttack() {
    // An arm angle of 70 is also that of Idle3, so the arm starts and ends where that idle holds
    // it.
    Pose rest = With({}, 70);
    auto clip = Clip("SpearAttack", 0.7f, false,
                     {{0, rest},
                      {0.2f, With(rest, 40, -12)},
                      {0.32f, With(rest, 95, 20)},
                      {0.45f, With(rest, 90, 22)},
                      {0.7f, rest}});
    // Opens just after the arm is fully drawn back at 0.2 and closes just after the last thrust
    // pose at 0.45.
    clip->AddEvent(0.22f, "DamageCheckStart").AddEvent(0.47f, "DamageCheckEnd").AddEvent(0.65f, "AttackEnd");
    return clip;
}

std::shared_ptr<AnimationClip> Walk(const char* name, float armR, float lean) {
    Pose a = With({}, armR, lean);
    // Copied before a is changed, so b starts from the neutral pose and not from the first stride.
    Pose b = a;
    a.legR = 30;
    a.legL = -30;
    a.armL = -15;
    b.legR = -30;
    b.legL = 30;
    b.armL = 35;
    Pose mid = With({}, armR, lean);
    // The body rises from 0.95 to 1.0 as the legs pass each other; this pose serves both halves of
    // the stride.
    mid.pelvisY = 1.0f;
    return Clip(name, 0.6f, true, {{0, a}, {0.15f, mid}, {0.3f, b}, {0.45f, mid}, {0.6f, a}});
}

std::shared_ptr<AnimationClip> Win() {
    Pose a = With({}, 165);
    a.armL = 165;
    Pose b = a;
    // A hop: the pelvis goes from 0.95 to 1.2 and back in each loop while both arms dip from 165
    // to 150.
    b.pelvisY = 1.2f;
    b.armL = 150;
    b.armR = 150;
    return Clip("Win", 0.8f, true, {{0, a}, {0.4f, b}, {0.8f, a}});
}

std::shared_ptr<AnimationClip> Death() {
    Pose a = With({}, 30);
    Pose b = With({}, 120, -10);
    b.armL = 120;
    b.fall = 80;
    b.pelvisY = 0.95f;
    // Does not loop, and its last key is the fallen pose, not a return to standing as in the
    // attacks.
    return Clip("Death", 0.6f, false, {{0, a}, {0.6f, b}});
}

}  // namespace

std::shared_ptr<const engine::AnimatorController> BuildCharacterController() {
    auto c = std::make_shared<engine::AnimatorController>();
    const char* bases[] = {"1", "2", "3"};
    // Only isIdle1 starts out true, in line with the default state Idle1.
    for (const char* s : bases) c->AddBool(std::string("isIdle") + s, s[0] == '1');
    for (const char* s : bases) c->AddBool(std::string("isAttack") + s);
    // This spelling is the parameter's key; the transition below and any code that sets it must
    // use the same one.
    c->AddBool("isMoveFoward");
    c->AddBool("isMoveBack");
    c->AddBool("isWin");
    c->AddBool("isDeath");
    c->AddFloat("AttackSpeed", 1.f);

    c->AddState({"Idle1", Idle("Idle1", 30)});
    c->AddState({"Idle2", Idle("Idle2", 35)});
    c->AddState({"Idle3", Idle("Idle3", 70)});
    // Only the three attack states name AttackSpeed, so changing it leaves idling, walking,
    // winning and dying at their own pace.
    c->AddState({"HammerAttack", HammerAttack(), 1.f, "AttackSpeed"});
    c->AddState({"SwordAttack", SwordAttack(), 1.f, "AttackSpeed"});
    c->AddState({"SpearAttack", SpearAttack(), 1.f, "AttackSpeed"});
    c->AddState({"WalkForward", Walk("WalkForward", 40, 8)});
    c->AddState({"WalkBack", Walk("WalkBack", 40, -6)});
    c->AddState({"Win", Win()});
    c->AddState({"Death", Death()});
    c->SetDefaultState("Idle1");

    // Any-state transitions, in priority: death and win over everything, then the attacks (so an
    // enemy swings while its walking bools are on), then walking, then idle.
    auto from_any = [&](const char* to, const char* bool_name) {
        c->AddTransition({"", to, {{bool_name, true}}});
    };
    // The order of these calls is the priority: with isAttack1 and isMoveFoward both true,
    // HammerAttack is taken because it is added first.
    from_any("Death", "isDeath");
    from_any("Win", "isWin");
    from_any("HammerAttack", "isAttack1");
    from_any("SwordAttack", "isAttack2");
    from_any("SpearAttack", "isAttack3");
    from_any("WalkForward", "isMoveFoward");
    from_any("WalkBack", "isMoveBack");
    from_any("Idle1", "isIdle1");
    from_any("Idle2", "isIdle2");
    from_any("Idle3", "isIdle3");
    return c;
}

void AddHpBarClips(engine::Animation& player) {
    for (const char* who : {"Player", "Enemy"}) {
        auto damage = std::make_shared<AnimationClip>(std::string("HpDamage") + who, 0.3f, false);
        // The bar swells to 1.8 times its height within 0.08 s and is back to normal at 0.3 s,
        // when DamageAniEnd fires. The keys hold x at 1 as well, so the bar's length cannot be
        // kept in the x scale of Fill while a clip plays.
        damage->AddScaleKey("Fill", 0, {1, 1, 1})
            .AddScaleKey("Fill", 0.08f, {1, 1.8f, 1})
            .AddScaleKey("Fill", 0.3f, {1, 1, 1})
            .AddEvent(0.3f, "DamageAniEnd");
        player.AddClip(damage);
        // Loops without an event, so the pulse goes on until something else stops it.
        auto pinch = std::make_shared<AnimationClip>(std::string("HpPinch") + who, 0.5f, true);
        pinch->AddScaleKey("Fill", 0, {1, 1, 1})
            .AddScaleKey("Fill", 0.25f, {1, 1.5f, 1})
            .AddScaleKey("Fill", 0.5f, {1, 1, 1});
        player.AddClip(pinch);
    }
}

}  // namespace content
