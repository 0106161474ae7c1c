/*
 * Checks the poses that clips write onto an object tree. A clip holds keys for position, rotation
 * and scale under a path, and the animator samples them at its current time and sets the local
 * transform of the object at that path. The tests cover blending between keys, time before the
 * first key and after the last, looping, paths that lead nowhere and a change of state. Rotations
 * are compared by angle, not by component.
 */
#include <cmath>

#include "AnimTestKit.h"

using namespace engine;
using animtest::AnimFixture;

namespace {

// Angle between two rotations in degrees, computed in double: acos of a float dot is too coarse near 1.
double QuatAngleBetween(Quat a, Quat b) {
    // A quaternion and its negative are the same rotation, and the absolute value makes them
    // compare as equal.
    double d = std::fabs(double(a.x) * b.x + double(a.y) * b.y + double(a.z) * b.z + double(a.w) * b.w);
    // Dividing by both lengths keeps a quaternion that is slightly off unit length from showing up
    // as an angle.
    double n = std::sqrt((double(a.x) * a.x + double(a.y) * a.y + double(a.z) * a.z + double(a.w) * a.w) *
                         (double(b.x) * b.x + double(b.y) * b.y + double(b.z) * b.z + double(b.w) * b.w));
    // Rounding can push the ratio just above 1, where acos would give NaN.
    return 2.0 * std::acos(std::min(1.0, d / n)) * 180.0 / 3.141592653589793;
}

// A model with an arm below it: "model/armR".
class PoseTest : public AnimFixture {
protected:
    PoseTest() {
        root_ = GameObject::Create("C0");
        model_ = GameObject::Create("model", root_);
        arm_ = GameObject::Create("armR", model_);
        GameObject::Create("armL", model_);
    }
    // The animator sits on the root, so clip paths start below "C0": "model/armR" is the arm and
    // an empty path is the root itself.
    Animator* Play(std::shared_ptr<AnimationClip> clip) {
        return root_->AddComponent<Animator>(animtest::SingleState(std::move(clip)));
    }

    GameObject* root_ = nullptr;
    GameObject* model_ = nullptr;
    GameObject* arm_ = nullptr;
};

TEST_F(PoseTest, PositionKeysBlendLinearlyAndHoldBeyondTheirEnds) {
    auto clip = std::make_shared<AnimationClip>("reach", 2.f, false);
    // Out of order on purpose: keys sort themselves.
    clip->AddPositionKey("model/armR", 1.5f, {4, 2, 0}).AddPositionKey("model/armR", 0.5f, {0, 0, 0});
    clip->AddPositionKey("model/armR", 1.f, {2, 0, 0});
    Animator* anim = Play(clip);
    // Speed 0 still samples the pose, which lets the test look at time 0 exactly.
    anim->SetSpeed(0);
    Frames(1);  // at time 0, before the first key
    EXPECT_FLOAT_EQ(arm_->transform().localPosition().x, 0.f);
    anim->SetSpeed(1);
    struct Step {
        float dt;
        Vec3 expected;
    };
    // The steps add up, so each expected value depends on the ones before it. At 1.125 the clip is
    // a quarter of the way from the key at 1.0 to the key at 1.5, and a quarter from {2, 0, 0} to
    // {4, 2, 0} is {2.5, 0.5, 0}.
    for (Step s : {Step{0.25f, {0, 0, 0}},         // 0.25: still before the first key
                   Step{0.25f, {0, 0, 0}},         // 0.5: on the first key
                   Step{0.25f, {1, 0, 0}},         // 0.75: halfway from the first key to the second
                   Step{0.25f, {2, 0, 0}},         // 1.0: on the second key
                   Step{0.125f, {2.5f, 0.5f, 0}},  // 1.125
                   Step{0.25f, {3.5f, 1.5f, 0}},   // 1.375
                   Step{0.25f, {4, 2, 0}},         // 1.625: after the last key
                   Step{0.25f, {4, 2, 0}}}) {      // 1.875
        Frames(1, s.dt);
        Vec3 p = arm_->transform().localPosition();
        EXPECT_NEAR(p.x, s.expected.x, 1e-5);
        EXPECT_NEAR(p.y, s.expected.y, 1e-5);
        EXPECT_NEAR(p.z, s.expected.z, 1e-5);
    }
}

TEST_F(PoseTest, RotationKeysSlerpAndScaleKeysLerp) {
    auto clip = std::make_shared<AnimationClip>("swing", 1.f, false);
    // Arm and model turn at the same time, but the keys are local, so the model's turn does not
    // show in the arm's rotation.
    clip->AddEulerKey("model/armR", 0.f, {0, 0, 0}).AddEulerKey("model/armR", 1.f, {0, 90, 0});
    clip->AddRotationKey("model", 0.f, Quat::Euler(0, 0, 0))
        .AddRotationKey("model", 1.f, Quat::Euler(-60, 0, 0));
    clip->AddScaleKey("", 0.f, {1, 1, 1}).AddScaleKey("", 1.f, {3, 1, 2});
    Play(clip);
    // Two frames of 0.25 instead of one of 0.5, which the engine would cap at a third of a second.
    Frames(1, 0.25f);
    Frames(1, 0.25f);  // 0.5
    // Halfway through, 90 degrees gives 45, -60 gives -30, and the scale {3, 1, 2} gives {2, 1,
    // 1.5}.
    EXPECT_LT(QuatAngleBetween(arm_->transform().localRotation(), Quat::Euler(0, 45, 0)), 0.05);
    EXPECT_LT(QuatAngleBetween(model_->transform().localRotation(), Quat::Euler(-30, 0, 0)), 0.05);
    Vec3 s = root_->transform().localScale();
    EXPECT_FLOAT_EQ(s.x, 2.f);
    EXPECT_FLOAT_EQ(s.y, 1.f);
    EXPECT_FLOAT_EQ(s.z, 1.5f);
}

TEST_F(PoseTest, NonLoopingClipHoldsItsLastPoseAndALoopWrapsAround) {
    struct Case {
        bool loop;
        float expectedX;  // after 1.25 s of a one-second 0 -> 4 slide
    };
    for (Case c : {Case{false, 4.f}, Case{true, 1.f}}) {
        GameObject* o = GameObject::Create("slider");
        GameObject* part = GameObject::Create("part", o);
        auto clip = std::make_shared<AnimationClip>("slide", 1.f, c.loop);
        clip->AddPositionKey("part", 0.f, {0, 0, 0}).AddPositionKey("part", 1.f, {4, 0, 0});
        auto* anim = o->AddComponent<Animator>(animtest::SingleState(clip));
        // 1.25 s into a one-second clip: the plain clip holds its last key at 4, while the loop is
        // back at 0.25 and so at 1. The normalized time is not wrapped and reads 1.25 for both.
        Frames(5, 0.25f);
        EXPECT_FLOAT_EQ(part->transform().localPosition().x, c.expectedX) << "loop " << c.loop;
        EXPECT_FLOAT_EQ(anim->normalizedTime(), 1.25f);
    }
}

TEST_F(PoseTest, ChannelsWithoutKeysAndPathsThatDoNotResolveAreLeftAlone) {
    // The clip has no scale or rotation keys for the arm, so these values must survive it.
    arm_->transform().SetLocalScale({2, 2, 2});
    arm_->transform().SetLocalEulerAngles({0, 0, 30});
    auto clip = std::make_shared<AnimationClip>("partial", 1.f, false);
    clip->AddPositionKey("model/armR", 0.f, {1, 1, 1});
    clip->AddPositionKey("model/legR", 0.f, {9, 9, 9});  // this model has no leg
    clip->AddPositionKey("model/armR/hand", 0.f, {9, 9, 9});
    Play(clip);
    Frames(2);
    EXPECT_FLOAT_EQ(arm_->transform().localPosition().y, 1.f);
    EXPECT_FLOAT_EQ(arm_->transform().localScale().x, 2.f);
    EXPECT_LT(QuatAngleBetween(arm_->transform().localRotation(), Quat::Euler(0, 0, 30)), 0.05);
    // The key for the missing leg must not land on its parent instead.
    EXPECT_FLOAT_EQ(model_->transform().localPosition().x, 0.f);
}

// Both states write the same arm, so its rotation tells which of them is in charge.
TEST_F(PoseTest, TheStateEnteredDecidesThePose) {
    auto c = std::make_shared<AnimatorController>();
    c->AddBool("isAttack1");
    auto idle = std::make_shared<AnimationClip>("idle", 1.f, true);
    idle->AddEulerKey("model/armR", 0.f, {0, 0, 0});
    auto attack = std::make_shared<AnimationClip>("attack", 0.5f, false);
    attack->AddEulerKey("model/armR", 0.f, {0, 0, 0}).AddEulerKey("model/armR", 0.5f, {-80, 0, 0});
    c->AddState({.name = "Idle1", .clip = idle});
    c->AddState({.name = "HammerAttack", .clip = attack});
    c->AddTransition({.from = "Idle1", .to = "HammerAttack", .conditions = {{"isAttack1", true}}});
    c->AddTransition({.from = "HammerAttack", .to = "Idle1", .conditions = {{"isAttack1", false}}});
    auto* anim = root_->AddComponent<Animator>(c);
    anim->SetBool("isAttack1", true);
    // Three frames make 0.75 s, past the end of the half-second attack, so the arm is held at -80.
    Frames(3, 0.25f);
    EXPECT_LT(QuatAngleBetween(arm_->transform().localRotation(), Quat::Euler(-80, 0, 0)), 0.05);
    anim->SetBool("isAttack1", false);
    // One frame is enough: idle's single key replaces the attack's pose at once, with no blend
    // between states.
    Frames(1);
    EXPECT_LT(QuatAngleBetween(arm_->transform().localRotation(), Quat()), 0.05);
}

}  // namespace
