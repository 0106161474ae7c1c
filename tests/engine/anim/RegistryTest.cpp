/*
 * Drives whole engine frames and checks which animation players the animation system holds and
 * moves on. The fixture puts an animator and an event log on a child object; the tests then
 * disable, deactivate, destroy, copy or reload, and read the registered count, the normalized time
 * and the logged events. The clip takes one second at normal speed, so a 0.25 s frame adds 0.25 of
 * normalized time.
 */
#include "AnimTestKit.h"
#include "engine/anim/Animation.h"

using namespace engine;
using animtest::AnimFixture;
using animtest::EventLog;

namespace {

// The animator sits one level below fighter_, so a test can act on the parent and watch the effect
// on the child.
class RegistryTest : public AnimFixture {
protected:
    RegistryTest() {
        fighter_ = GameObject::Create("C0");
        model_ = GameObject::Create("model", fighter_);
        log_ = model_->AddComponent<EventLog>();
        anim_ = model_->AddComponent<Animator>(animtest::SingleState(animtest::AbcClip(true)));
    }
    // Plain pointers that keep nothing alive: once their object is destroyed they must not be
    // followed.
    GameObject* fighter_ = nullptr;
    GameObject* model_ = nullptr;
    EventLog* log_ = nullptr;
    Animator* anim_ = nullptr;
};

TEST_F(RegistryTest, EnabledAnimatorsRegisterThemselves) {
    EXPECT_TRUE(system().IsRegistered(*anim_));
    EXPECT_EQ(system().registeredCount(), 1u);
    Frames(1, 0.25f);
    EXPECT_FLOAT_EQ(anim_->normalizedTime(), 0.25f);
}

TEST_F(RegistryTest, ADisabledAnimatorPausesAndResumesWhereItWas) {
    Frames(1, 0.25f);
    anim_->SetEnabled(false);
    EXPECT_FALSE(system().IsRegistered(*anim_));
    // Two seconds, enough for two full passes of the clip, so both an advancing time and a late
    // event would show.
    Frames(8, 0.25f);
    EXPECT_FLOAT_EQ(anim_->normalizedTime(), 0.25f);
    EXPECT_EQ(log_->Joined(), "A");
    anim_->SetEnabled(true);
    Frames(1, 0.25f);
    EXPECT_FLOAT_EQ(anim_->normalizedTime(), 0.5f);
    EXPECT_EQ(log_->Joined(), "AB");
}

TEST_F(RegistryTest, AnInactiveParentStopsTheAnimator) {
    fighter_->SetActive(false);
    EXPECT_FALSE(system().IsRegistered(*anim_));
    Frames(4, 0.25f);
    EXPECT_FLOAT_EQ(anim_->normalizedTime(), 0.f);
    EXPECT_TRUE(log_->calls.empty());
    fighter_->SetActive(true);
    EXPECT_TRUE(system().IsRegistered(*anim_));
}

TEST_F(RegistryTest, ADestroyedAnimatorLeavesTheRegistryAtTheEndOfTheFrame) {
    // Taken before Destroy because anim_ cannot be followed after the next frame, while the Ref
    // then tests false.
    Ref<Animator> ref(anim_);
    Destroy(fighter_);
    EXPECT_TRUE(system().IsRegistered(*anim_));  // destruction waits for the end of the frame
    Frames(1, 0.25f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(system().registeredCount(), 0u);
    // No expectation follows: these frames only have to run without touching the destroyed
    // animator.
    Frames(4, 0.25f);
}

TEST_F(RegistryTest, RemovingTheAnimatorComponentUnregistersItAtOnce) {
    // Destroying just the component unregisters it inside the call, unlike destroying its object,
    // so the count is read with no frame between.
    Destroy(anim_);
    EXPECT_EQ(system().registeredCount(), 0u);
    Frames(4, 0.25f);
    EXPECT_TRUE(log_->calls.empty());
}

TEST_F(RegistryTest, ACopyRegistersOnItsOwnAndStartsOver) {
    anim_->SetFloat("AttackSpeed", 2.f);
    Frames(1, 0.25f);
    GameObject* copy = Instantiate(*fighter_);
    auto* copyAnim = copy->GetComponentInChildren<Animator>();
    ASSERT_NE(copyAnim, nullptr);
    ASSERT_NE(copyAnim, anim_);
    EXPECT_EQ(copyAnim->controller(), anim_->controller());
    EXPECT_FLOAT_EQ(copyAnim->GetFloat("AttackSpeed"), 2.f);
    EXPECT_FLOAT_EQ(copyAnim->normalizedTime(), 0.f);
    EXPECT_EQ(system().registeredCount(), 2u);
    Frames(1, 0.125f);
    // At double speed 0.125 s adds 0.25: the original goes from 0.5 to 0.75, the copy from 0 to
    // 0.25.
    EXPECT_FLOAT_EQ(anim_->normalizedTime(), 0.75f);
    EXPECT_FLOAT_EQ(copyAnim->normalizedTime(), 0.25f);
}

TEST_F(RegistryTest, TemplatesNeverAnimate) {
    // What is created between BeginTemplates and EndTemplates stays unregistered, even on frames
    // run after the bracket closes.
    engine_.BeginTemplates();
    GameObject* tmpl = GameObject::Create("template");
    auto* tmplLog = tmpl->AddComponent<EventLog>();
    auto* tmplAnim = tmpl->AddComponent<Animator>(animtest::SingleState(animtest::AbcClip(true)));
    engine_.EndTemplates();
    Frames(4, 0.25f);
    EXPECT_FALSE(system().IsRegistered(*tmplAnim));
    EXPECT_TRUE(tmplLog->calls.empty());
    EXPECT_FLOAT_EQ(tmplAnim->normalizedTime(), 0.f);
}

TEST_F(RegistryTest, ASystemInstalledLaterTakesInTheEnabledPlayers) {
    engine_.SetAnimationModule(nullptr);
    Frames(2, 0.25f);
    EXPECT_FLOAT_EQ(anim_->normalizedTime(), 0.f);  // no module, no animation
    // Created while no module is installed, so it could not register itself; the new system has to
    // find it.
    auto* bar = GameObject::Create("HpBar")->AddComponent<Animation>();
    engine_.SetAnimationModule(std::make_unique<AnimationSystem>(engine_));
    EXPECT_TRUE(system().IsRegistered(*anim_));
    EXPECT_TRUE(system().IsRegistered(*bar));
    Frames(1, 0.25f);
    // The half second spent without a module is not caught up.
    EXPECT_FLOAT_EQ(anim_->normalizedTime(), 0.25f);
}

TEST_F(RegistryTest, ASceneReloadDropsItsAnimators) {
    engine_.RegisterScene(0, [] {
        GameObject* o = GameObject::Create("C0");
        o->AddComponent<Animator>(animtest::SingleState(animtest::AbcClip(true)));
    });
    // Swaps scenes within the call. A count of 2 here would mean the old animator was left behind,
    // 0 that the new one was missed.
    engine_.LoadSceneNow(0);
    EXPECT_EQ(system().registeredCount(), 1u);  // the fixture's animator went with the old scene
    engine_.LoadScene(0);
    Frames(1);
    EXPECT_EQ(system().registeredCount(), 1u);
    Frames(1);
}

}  // namespace
