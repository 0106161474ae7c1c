/*
 * Checks that clip events fire once per crossing, in order and in the right frame. An animator
 * advances clip time, and the events that lie in the stretch just played call the methods bound
 * under their names on the same object, where an EventLog writes them down. The first part runs a
 * table of step sizes and speeds over the three-event clip. The second uses the fighter controller
 * and covers re-entry, missing or multiple receivers and a handler that removes the animator.
 */
#include "AnimTestKit.h"

using namespace engine;
using animtest::AnimFixture;
using animtest::EventLog;

namespace {

struct CrossingCase {
    const char* name;
    bool loop;
    // Each frame plays dt x animatorSpeed x attackSpeed seconds of the clip, before any cap on dt.
    float animatorSpeed;
    float attackSpeed;
    float dt;
    int frames;
    const char* expected;  // A at 0, B at 0.5, C at 1, in the order they fired
};

void PrintTo(const CrossingCase& c, std::ostream* os) {
    *os << c.name;
}

class ClipEventCrossingTest : public AnimFixture, public ::testing::WithParamInterface<CrossingCase> {};

TEST_P(ClipEventCrossingTest, EveryCrossingFiresOnceAndInOrder) {
    const CrossingCase& c = GetParam();
    engine_.time().maximumDeltaTime = 10.f;  // let one frame span several cycles
    GameObject* o = GameObject::Create("model");
    // The log sits on the animator's own object, because that is where events look for receivers.
    auto* log = o->AddComponent<EventLog>();
    auto* anim = o->AddComponent<Animator>(animtest::SingleState(animtest::AbcClip(c.loop)));
    anim->SetSpeed(c.animatorSpeed);
    anim->SetFloat("AttackSpeed", c.attackSpeed);
    Frames(c.frames, c.dt);
    EXPECT_EQ(log->Joined(), c.expected);
}

// An event exactly at the end of a step belongs to that step: 0.5 s gives "AB", and the next step
// does not repeat B. Twelve quarter steps of the loop end at 3.0, which takes in the third C and
// the A that opens the fourth cycle, hence "ABCABCABCA". A clip that does not loop fires nothing
// more after its end, however many steps follow.
INSTANTIATE_TEST_SUITE_P(
    Steps, ClipEventCrossingTest,
    ::testing::Values(CrossingCase{"SmallSteps", false, 1, 1, 1 / 60.f, 90, "ABC"},
                      CrossingCase{"OneHugeStep", false, 1, 1, 2.f, 1, "ABC"},
                      CrossingCase{"HugeStepsAfterTheEnd", false, 1, 1, 2.f, 4, "ABC"},
                      CrossingCase{"StepEndsOnAnEvent", false, 1, 1, 0.5f, 1, "AB"},
                      CrossingCase{"NextStepLeavesItBehind", false, 1, 1, 0.5f, 2, "ABC"},
                      // 700 frames at a tenth of the speed: 1.17 s of clip time.
                      CrossingCase{"SlowMotion", false, 0.1f, 1, 1 / 60.f, 700, "ABC"},
                      CrossingCase{"SlowMotionLooping", true, 0.1f, 1, 1 / 60.f, 700, "ABCA"},
                      CrossingCase{"LoopOneStepOverTwoAndAHalfCycles", true, 1, 1, 2.5f, 1, "ABCABCAB"},
                      CrossingCase{"LoopQuarterSteps", true, 1, 1, 0.25f, 12, "ABCABCABCA"},
                      CrossingCase{"LoopSpeedParameter", true, 1, 4, 0.25f, 3, "ABCABCABCA"},
                      CrossingCase{"StoppedClipFiresNothing", false, 0, 1, 0.25f, 8, ""},
                      CrossingCase{"ZeroSpeedParameter", true, 1, 0, 0.25f, 8, ""}),
    [](const auto& param) { return std::string(param.param.name); });

class ClipEventTest : public AnimFixture {
protected:
    ClipEventTest() {
        fighter_ = GameObject::Create("model");
        log_ = fighter_->AddComponent<EventLog>();
        anim_ = fighter_->AddComponent<Animator>(animtest::FighterController());
    }
    GameObject* fighter_ = nullptr;
    EventLog* log_ = nullptr;
    Animator* anim_ = nullptr;
};

TEST_F(ClipEventTest, AttackEventsFireInTheirOrderOnTheFramesThatReachThem) {
    anim_->SetBool("isAttack1", true);
    // The fourth frame reaches 1.0 and adds no event, since the last one lies at 0.75.
    Frames(4, 0.25f);  // frame 1 plays 0..0.25, frame 2 0.25..0.5, frame 3 0.5..0.75
    EXPECT_EQ(log_->calls, (std::vector<std::string>{"DamageCheckStart", "DamageCheckEnd", "AttackEnd"}));
    EXPECT_EQ(log_->frames, (std::vector<int64_t>{1, 2, 3}));
}

TEST_F(ClipEventTest, AFastAttackFiresAllItsEventsInOneFrame) {
    anim_->SetFloat("AttackSpeed", 5.f);
    anim_->SetBool("isAttack1", true);
    // 0.2 s at speed 5 is 1.0 s of clip time, which passes all three events.
    Frames(1, 0.2f);
    EXPECT_EQ(log_->calls, (std::vector<std::string>{"DamageCheckStart", "DamageCheckEnd", "AttackEnd"}));
}

TEST_F(ClipEventTest, ReenteringAStatePlaysItsEventsAgain) {
    for (int swing = 0; swing < 3; ++swing) {
        anim_->SetBool("isAttack1", true);
        // Five frames run to 1.25, past the end, and the frame after them returns to Idle1, so the
        // next swing starts from zero. Three swings of three events make nine.
        Frames(5, 0.25f);
        anim_->SetBool("isAttack1", false);
        Frames(1, 0.25f);
    }
    EXPECT_EQ(log_->calls.size(), 9u);
}

TEST_F(ClipEventTest, EventAtTimeZeroWaitsUntilTimePasses) {
    auto clip = std::make_shared<AnimationClip>("start", 1.f, false);
    clip->AddEvent(0.f, "A");
    GameObject* o = GameObject::Create("o");
    auto* log = o->AddComponent<EventLog>();
    auto* anim = o->AddComponent<Animator>(animtest::SingleState(clip));
    anim->SetSpeed(0);
    Frames(3);
    EXPECT_TRUE(log->calls.empty());
    // Neither speed nor frame length moves the clip here; the two are then tried apart, since
    // either one at zero must hold the event back.
    Frames(1, 0.f);
    anim->SetSpeed(1);
    Frames(1, 0.f);  // a zero frame moves no time either
    EXPECT_TRUE(log->calls.empty());
    // The first of these frames fires A, and the other two show that it does not come again.
    Frames(3);
    EXPECT_EQ(log->Joined(), "A");
}

TEST_F(ClipEventTest, EventsWithoutAReceiverAreLoggedOnce) {
    auto clip = std::make_shared<AnimationClip>("orphan", 0.5f, true);
    clip->AddEvent(0.25f, "Nobody");
    GameObject* o = GameObject::Create("lonely");
    o->AddComponent<Animator>(animtest::SingleState(clip));
    // One second of a half-second loop crosses the event twice, at 0.25 and 0.75, but the message
    // appears once.
    Frames(60);
    EXPECT_EQ(LogCount("ANIM: event 'Nobody' on 'lonely' has no receiver"), 1);
}

TEST_F(ClipEventTest, EveryBehaviourOfTheObjectThatBindsTheMethodIsCalled) {
    auto* second = fighter_->AddComponent<EventLog>();
    anim_->SetBool("isAttack1", true);
    Frames(1, 0.3f);
    EXPECT_EQ(log_->Joined(), "DamageCheckStart");
    EXPECT_EQ(second->Joined(), "DamageCheckStart");
}

// Destroys its animator from inside an event, as a handler may.
class Saboteur : public Behaviour {
public:
    INKDUEL_COMPONENT(Saboteur)
    Saboteur() { BindMethod("DamageCheckEnd", &Saboteur::DamageCheckEnd); }
    // Runs while the animator is still delivering this frame's events, so the delivery has to
    // notice that its own animator is gone.
    void DamageCheckEnd() { Destroy(gameObject().GetComponent<Animator>()); }
};

TEST_F(ClipEventTest, AnEventHandlerThatDestroysTheAnimatorEndsTheDelivery) {
    // Handlers on one object run in component order: the log first, then the saboteur.
    fighter_->AddComponent<Saboteur>();
    // The log hears DamageCheckEnd before the saboteur acts on it. AttackEnd was crossed in the
    // same frame but comes later in the delivery, so it must be dropped.
    anim_->SetFloat("AttackSpeed", 3.f);
    anim_->SetBool("isAttack1", true);
    Frames(1, 0.3f);  // 0.9 s of clip time: all three events are crossed
    EXPECT_EQ(fighter_->GetComponent<Animator>(), nullptr);
    EXPECT_EQ(system().registeredCount(), 0u);
    // More frames show that the dropped event is not delivered late.
    Frames(3);
    EXPECT_EQ(log_->calls, (std::vector<std::string>{"DamageCheckStart", "DamageCheckEnd"}));
}

}  // namespace
