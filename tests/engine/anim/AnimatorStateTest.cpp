/*
 * Checks how an animator chooses its state and counts time in it, for the most part with the
 * fighter controller of the test kit. The fixture builds one fighter; a test sets bools or floats,
 * runs the frame that is to act on them, then reads back the state name and the normalized time.
 * Expected times follow from frame length times the speeds in force. The last two tests build
 * their own engine, because they need a smaller controller or none.
 */
#include "AnimTestKit.h"

using namespace engine;
using animtest::AnimFixture;

namespace {

class AnimatorStateTest : public AnimFixture {
protected:
    AnimatorStateTest() {
        fighter_ = GameObject::Create("C0");
        anim_ = fighter_->AddComponent<Animator>(animtest::FighterController());
    }
    std::string State() const { return anim_->currentStateName(); }

    GameObject* fighter_ = nullptr;
    Animator* anim_ = nullptr;
};

// No frame has run yet: adding the component is enough to make the state and the parameters
// readable.
TEST_F(AnimatorStateTest, StartsInTheDefaultStateWithItsParametersAtTheirDefaults) {
    EXPECT_EQ(State(), "BaseLayer.Idle1");
    EXPECT_FLOAT_EQ(anim_->normalizedTime(), 0.f);
    EXPECT_FALSE(anim_->GetBool("isAttack1"));
    EXPECT_FLOAT_EQ(anim_->GetFloat("AttackSpeed"), 1.f);
}

TEST_F(AnimatorStateTest, AttackIsEnteredAndLeftInTheFrameItsBoolChanges) {
    anim_->SetBool("isIdle1", false);
    anim_->SetBool("isAttack1", true);
    Frames(1, 0.25f);
    // IsName accepts the name with or without its layer, and the two hashes below match these two
    // spellings.
    AnimatorStateInfo info = anim_->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("BaseLayer.HammerAttack"));
    EXPECT_TRUE(info.IsName("HammerAttack"));
    EXPECT_FALSE(info.IsName("BaseLayer.Idle1"));
    EXPECT_EQ(info.fullPathHash, AnimatorStringToHash("BaseLayer.HammerAttack"));
    EXPECT_EQ(info.shortNameHash, AnimatorStringToHash("HammerAttack"));
    EXPECT_FLOAT_EQ(info.normalizedTime, 0.25f);  // the entering frame's time is played in the new state
    EXPECT_FLOAT_EQ(info.length, 1.f);

    anim_->SetBool("isAttack1", false);  // no exit time: halfway through is no obstacle
    Frames(1, 0.25f);
    EXPECT_EQ(State(), "BaseLayer.Idle1");
    // Idle starts from zero: had the attack's time been carried over, this would read 0.5.
    EXPECT_FLOAT_EQ(anim_->normalizedTime(), 0.25f);
}

// The walking bool stays on throughout. The attack is entered straight from the walk, and when it
// ends, HammerAttack to Idle1 and Idle1 to MoveFoward are both taken in one frame, so the fighter
// is not seen idling between them.
TEST_F(AnimatorStateTest, EnemyAttacksWhileItsWalkingBoolIsOn) {
    anim_->SetBool("isMoveFoward", true);
    Frames(1);
    EXPECT_EQ(State(), "BaseLayer.MoveFoward");
    anim_->SetBool("isAttack1", true);
    Frames(1);
    EXPECT_EQ(State(), "BaseLayer.HammerAttack");
    anim_->SetBool("isAttack1", false);  // back to idle, then on to walking again in the same advance
    Frames(1);
    EXPECT_EQ(State(), "BaseLayer.MoveFoward");
}

struct PriorityCase {
    // Becomes part of the gtest test name, so it must be unique among the cases and hold no spaces
    // or punctuation.
    const char* name;
    std::vector<const char*> bools;  // turned on before the frame
    const char* expected;
};

// gtest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const PriorityCase& c, std::ostream* os) {
    *os << c.name;
}

class AnimatorPriorityTest : public AnimatorStateTest, public ::testing::WithParamInterface<PriorityCase> {};

TEST_P(AnimatorPriorityTest, AnyStateTransitionsWinOverEveryOtherBool) {
    // Begin from the attack, the state every fighter is in most of a battle.
    anim_->SetBool("isAttack1", true);
    Frames(1);
    ASSERT_EQ(State(), "BaseLayer.HammerAttack");
    // isAttack1 is left on, so the attack's own way out stays shut and just the any-state
    // transitions can end it.
    for (const char* b : GetParam().bools) anim_->SetBool(b, true);
    Frames(1);
    EXPECT_EQ(State(), GetParam().expected);
    // Nothing leaves win or death, and they do not restart themselves.
    float before = anim_->normalizedTime();
    // The bool that led here is still on, so its any-state transition still matches. A restart in
    // every frame would hold the time at one sixtieth; running on brings it to four sixtieths.
    Frames(3);
    EXPECT_EQ(State(), GetParam().expected);
    EXPECT_GT(anim_->normalizedTime(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Bools, AnimatorPriorityTest,
    ::testing::Values(PriorityCase{"Win", {"isWin"}, "BaseLayer.Win"},
                      PriorityCase{"Death", {"isDeath"}, "BaseLayer.Death"},
                      PriorityCase{"DeathBeforeWin", {"isWin", "isDeath"}, "BaseLayer.Death"},
                      PriorityCase{"WinWhileWalking", {"isMoveFoward", "isIdle1", "isWin"}, "BaseLayer.Win"}),
    [](const auto& param) { return std::string(param.param.name); });

// All three bools are set before the first frame, so from Idle1 both the attack and the walk could
// be taken as well, and Death has to be preferred to them.
TEST_F(AnimatorStateTest, DeathFromAnyStateEvenWhileAttackAndWalkBoolsStayOn) {
    anim_->SetBool("isAttack1", true);
    anim_->SetBool("isMoveFoward", true);
    anim_->SetBool("isDeath", true);
    Frames(1);
    EXPECT_EQ(State(), "BaseLayer.Death");
}

TEST_F(AnimatorStateTest, ExitTimeTransitionWaitsForTheStateToPlayOut) {
    anim_->SetBool("isHit", true);
    Frames(1, 0.25f);  // enters Hit and plays 0.25
    ASSERT_EQ(State(), "BaseLayer.Hit");
    // With isHit still on, the return to Idle1 would lead into Hit again. isMoveBack is off, so
    // the halfway exit at 0.5 is passed by.
    anim_->SetBool("isHit", false);
    std::vector<std::string> seen;
    for (int i = 0; i < 4; ++i) {
        Frames(1, 0.25f);
        seen.push_back(State());
    }
    // Exit times compare with the time reached by the previous advance: 1.0 is reached in the
    // third of these frames and acted on in the fourth.
    EXPECT_EQ(seen, (std::vector<std::string>{"BaseLayer.Hit", "BaseLayer.Hit", "BaseLayer.Hit",
                                              "BaseLayer.Idle1"}));
}

TEST_F(AnimatorStateTest, ExitTimeTransitionNeedsItsConditionsToo) {
    anim_->SetBool("isHit", true);
    Frames(1, 0.25f);
    anim_->SetBool("isHit", false);
    Frames(1, 0.25f);  // time 0.5 reached; the step back needs its bool as well
    EXPECT_EQ(State(), "BaseLayer.Hit");
    // The time already stands at 0.5, so the bool is the last thing missing and the next frame
    // leaves Hit.
    anim_->SetBool("isMoveBack", true);
    Frames(1, 0.25f);
    EXPECT_EQ(State(), "BaseLayer.MoveBack");
}

// Six frames of 0.25 make 1.5, the entering frame included. The attack bool stays on, so nothing
// leads out of the finished state.
TEST_F(AnimatorStateTest, NonLoopingStateKeepsCountingPastOne) {
    anim_->SetBool("isAttack1", true);
    Frames(6, 0.25f);
    EXPECT_EQ(State(), "BaseLayer.HammerAttack");
    EXPECT_FLOAT_EQ(anim_->normalizedTime(), 1.5f);
    EXPECT_FALSE(anim_->GetCurrentAnimatorStateInfo(0).loop);
}

TEST_F(AnimatorStateTest, SpeedsMultiply) {
    struct Case {
        float attackSpeed, animatorSpeed, expected;
    };
    // The time played is frame length times both speeds: 0.25 x 2 x 0.5 = 0.25. A negative speed
    // parameter stands still instead of playing backwards.
    for (Case c : {Case{1, 1, 0.25f}, Case{2, 1, 0.5f}, Case{1.5f, 1, 0.375f}, Case{2, 0.5f, 0.25f},
                   Case{1, 0.1f, 0.025f}, Case{0, 1, 0}, Case{-1, 1, 0}}) {
        // Passing through Idle1 makes the next attack start from zero, so the rounds do not add
        // up.
        anim_->SetBool("isAttack1", false);
        Frames(1);
        anim_->SetFloat("AttackSpeed", c.attackSpeed);
        anim_->SetSpeed(c.animatorSpeed);
        anim_->SetBool("isAttack1", true);
        Frames(1, 0.25f);
        EXPECT_NEAR(anim_->normalizedTime(), c.expected, 1e-6) << c.attackSpeed << " x " << c.animatorSpeed;
        // The info reports the parameter as it was set, so -1 shows here although the clip did not
        // move.
        EXPECT_FLOAT_EQ(anim_->GetCurrentAnimatorStateInfo(0).speedMultiplier, c.attackSpeed);
    }
}

// Idle1 names no speed parameter, so 0.25 s is played as 0.25 and not as 0.75.
TEST_F(AnimatorStateTest, SpeedParameterOnlyTouchesItsOwnStates) {
    anim_->SetFloat("AttackSpeed", 3.f);
    Frames(1, 0.25f);
    EXPECT_EQ(State(), "BaseLayer.Idle1");
    EXPECT_FLOAT_EQ(anim_->normalizedTime(), 0.25f);
}

// A frame of 0.25 at half time scale plays 0.125, and the transition is still taken in that frame.
TEST_F(AnimatorStateTest, TransitionsFollowTheTimeScaledFrame) {
    Time::SetTimeScale(0.5f);
    anim_->SetBool("isAttack1", true);
    Frames(1, 0.25f);
    EXPECT_FLOAT_EQ(anim_->normalizedTime(), 0.125f);
}

TEST_F(AnimatorStateTest, UnknownOrMistypedParametersAreLoggedOnceAndIgnored) {
    anim_->SetBool("isIdle4", true);
    anim_->SetBool("isIdle4", true);
    EXPECT_FALSE(anim_->GetBool("isIdle4"));
    // A call of the wrong type must leave the bool as it was.
    anim_->SetFloat("isAttack1", 1.f);
    EXPECT_FALSE(anim_->GetBool("isAttack1"));
    EXPECT_FLOAT_EQ(anim_->GetFloat("AttackSped"), 0.f);
    // Two writes and one read used this name, yet one line is logged.
    EXPECT_EQ(LogCount("ANIM: animator on 'C0': parameter 'isIdle4' does not exist"), 1);
    EXPECT_EQ(LogCount("parameter 'isAttack1' is not a float"), 1);
    EXPECT_EQ(LogCount("parameter 'AttackSped' does not exist"), 1);
}

// With "go" on, Rest leads to First and First to Second. The way back to First would revisit a
// state of this advance, so it stops at Second. The next frame starts from Second, moves to First
// and stops there for the same reason.
TEST(AnimatorSettle, TransitionsChainWithinOneAdvanceAndStopWhereTheyCircle) {
    Engine e;
    e.SetAnimationModule(std::make_unique<AnimationSystem>(e));
    auto c = std::make_shared<AnimatorController>();
    c->AddBool("go");
    for (const char* s : {"Rest", "First", "Second"}) c->AddState({.name = s});
    c->AddTransition({.from = "Rest", .to = "First", .conditions = {{"go", true}}});
    c->AddTransition({.from = "First", .to = "Second", .conditions = {{"go", true}}});
    c->AddTransition({.from = "Second", .to = "First", .conditions = {{"go", true}}});
    auto* anim = GameObject::Create("o")->AddComponent<Animator>(c);
    anim->SetBool("go", true);
    e.Frame(0.5f);
    EXPECT_EQ(anim->currentStateName(), "BaseLayer.Second");
    // An empty state lasts a second.
    EXPECT_FLOAT_EQ(anim->GetCurrentAnimatorStateInfo(0).length, 1.f);
    EXPECT_FLOAT_EQ(anim->normalizedTime(), 0.f + 1.f / 3.f);  // the frame was capped at a third
    e.Frame(0.1f);
    EXPECT_EQ(anim->currentStateName(), "BaseLayer.First");
}

TEST(AnimatorWithoutController, ReportsNoStateAndDoesNothing) {
    Engine e;
    e.SetAnimationModule(std::make_unique<AnimationSystem>(e));
    auto* anim = GameObject::Create("o")->AddComponent<Animator>();
    e.Frame(1 / 60.f);
    AnimatorStateInfo info = anim->GetCurrentAnimatorStateInfo(0);
    // Without a controller the hash is 0, and even an empty name does not match.
    EXPECT_EQ(info.fullPathHash, 0);
    EXPECT_FALSE(info.IsName(""));
    EXPECT_EQ(anim->currentStateName(), "");
}

}  // namespace
