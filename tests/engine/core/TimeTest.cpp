// Time-driven behaviour through the frame loop: delayed calls, coroutines, fixed steps, tweens.
#include "EngineFixture.h"
#include "engine/time/Coroutine.h"

using namespace engine;

// A zero delay does not run the call on the spot: nothing is logged straight after Invoke, and the
// frame that follows makes exactly one call.
TEST_F(EngineTest, InvokeZeroFallsDueNextFrame) {
    GameObject* o = MakeProbe("a");
    engine.Frame(kFrame);
    o->GetComponent<Probe>()->Invoke("Ping", 0);
    EXPECT_FALSE(log.Has("a.Ping"));
    engine.Frame(kFrame);
    EXPECT_EQ(log.Count("a.Ping"), 1);
}

TEST_F(EngineTest, InvokeCountsScaledTimeAndFiresOnInactiveObject) {
    GameObject* o = MakeProbe("a");
    auto* p = o->GetComponent<Probe>();
    p->Invoke("Ping", 0.1f);
    o->SetActive(false);
    Frames(5);  // 0.083 s
    EXPECT_FALSE(log.Has("a.Ping"));
    Frames(2);
    EXPECT_EQ(log.Count("a.Ping"), 1);

    // At scale 0 the ten frames add no scaled time, so even a 0.01 s delay stays pending and the
    // count keeps its earlier value of 1.
    Time::SetTimeScale(0);
    p->Invoke("Ping", 0.01f);
    Frames(10);
    EXPECT_EQ(log.Count("a.Ping"), 1);
}

// One-shot and repeating calls are dropped together. The 30 frames last 0.5 s, past both one-shot
// delays and several repeats from 0.2 s on, so any survivor would show up in the log.
TEST_F(EngineTest, CancelInvokeDropsEveryPendingCallOfThatName) {
    GameObject* o = MakeProbe("a");
    auto* p = o->GetComponent<Probe>();
    p->Invoke("Ping", 0.05f);
    p->Invoke("Ping", 0.1f);
    p->InvokeRepeating("Ping", 0.2f, 0.1f);
    EXPECT_TRUE(p->IsInvoking("Ping"));
    p->CancelInvoke("Ping");
    EXPECT_FALSE(p->IsInvoking("Ping"));
    Frames(30);
    EXPECT_FALSE(log.Has("a.Ping"));
}

TEST_F(EngineTest, InvokeNeverFiresOnDestroyedObject) {
    GameObject* o = MakeProbe("a");
    o->GetComponent<Probe>()->Invoke("Ping", 0.05f);
    // Although an object called engine is in scope, a name before :: is looked up only among
    // namespaces, types and templates, so this names the free function.
    engine::Destroy(o);  // gone at the end of this frame, before the call falls due
    Frames(10);
    EXPECT_FALSE(log.Has("a.Ping"));
}

// Each coroutine leaves a mark once its wait is over, which lets a test compare the frame of
// resumption with the one it expects.
class Waiter : public Behaviour {
public:
    INKDUEL_COMPONENT(Waiter)
    std::vector<std::pair<std::string, int64_t>> marks;  // what resumed, at which frame
    bool renderedBeforeEndOfFrame = false;
    // Borrowed from the test and read by EndOfFrame alone; it must be set before that coroutine
    // runs, while the others work with it null.
    int* renders = nullptr;

    void Mark(const char* what) { marks.emplace_back(what, Time::frameCount()); }
    Coroutine Seconds() {
        co_await WaitForSeconds(0.1f);
        Mark("seconds");
    }
    Coroutine Next() {
        co_await NextFrame();
        Mark("next");
    }
    // The render count is taken before the wait, so the flag turns true only if a render happened
    // between starting and resuming.
    Coroutine EndOfFrame() {
        int before = *renders;
        co_await WaitForEndOfFrame();
        renderedBeforeEndOfFrame = *renders > before;
        Mark("end");
    }
    // Waits for a whole inner coroutine and then one more frame. The inner one leaves its own
    // "next" mark, so a run of this yields two marks.
    Coroutine Nested() {
        co_await Next();
        co_await NextFrame();
        Mark("outer");
    }
};

// Writes through a reference to the caller's counter, so that variable must outlive the last
// rendered frame.
class CountingRenderer : public IRenderModule {
public:
    explicit CountingRenderer(int& n) : n_(n) {}
    void Render() override { ++n_; }

private:
    int& n_;
};

// All four coroutines start between frames 1 and 2. The nested one spends frame 2 in its inner
// wait and frame 3 in its own, and the timed one needs six frames of 1/60 s, hence 1 + 6 = 7.
TEST_F(EngineTest, EachCoroutineWaitResumesWhenItSays) {
    int renders = 0;
    engine.SetRenderModule(std::make_unique<CountingRenderer>(renders));
    auto* w = GameObject::Create("w")->AddComponent<Waiter>();
    w->renders = &renders;
    engine.Frame(kFrame);  // frame 1
    w->StartCoroutine(w->Seconds());
    w->StartCoroutine(w->Next());
    w->StartCoroutine(w->EndOfFrame());
    w->StartCoroutine(w->Nested());
    engine.Frame(kFrame);  // frame 2
    Frames(6);             // frames 3..8; 0.1 s from frame 1 is reached in frame 7
    // Returns the earliest mark of that name, which matters for "next" because two coroutines
    // write it. A mark never made gives -1, which matches no expected frame.
    auto frameOf = [&](const std::string& what) -> int64_t {
        for (auto& m : w->marks)
            if (m.first == what) return m.second;
        return -1;
    };
    EXPECT_EQ(frameOf("end"), 1 + 1);  // started outside a frame: the next frame's end
    EXPECT_TRUE(w->renderedBeforeEndOfFrame);
    EXPECT_EQ(frameOf("next"), 2);
    EXPECT_EQ(frameOf("outer"), 3);
    EXPECT_EQ(frameOf("seconds"), 7);
}

// Deactivation ends the coroutine for good; switching the object back on does not revive it.
// Twenty frames are 0.33 s, well past the 0.1 s wait.
TEST_F(EngineTest, CoroutineEndsWhenObjectIsDeactivated) {
    GameObject* o = GameObject::Create("w");
    auto* w = o->AddComponent<Waiter>();
    w->StartCoroutine(w->Seconds());
    o->SetActive(false);
    o->SetActive(true);
    Frames(20);
    EXPECT_TRUE(w->marks.empty());
    EXPECT_EQ(engine.RunningCoroutineCount(), 0u);
}

struct FixedCase {
    float dt;
    int frames;
    int expectedSteps;
};

// The engine fixture is already a gtest Test, so only the parameter interface is mixed in to
// supply GetParam.
class FixedStepTest : public EngineTest, public ::testing::WithParamInterface<FixedCase> {};

TEST_P(FixedStepTest, StepsFollowTheAccumulator) {
    MakeProbe("a");
    Frames(GetParam().frames, GetParam().dt);
    EXPECT_EQ(log.Count("a.FixedUpdate"), GetParam().expectedSteps);
}

INSTANTIATE_TEST_SUITE_P(Dt, FixedStepTest,
                         ::testing::Values(FixedCase{1.f / 60.f, 60, 50},  // one second
                                           FixedCase{0.02f, 10, 10},
                                           FixedCase{0.05f, 2, 5},  // 0.1 s: 2 + carry
                                           FixedCase{0.01f, 3, 1},
                                           FixedCase{0.25f, 1, 8},  // capped per frame
                                           FixedCase{5.f, 1, 8}));

TEST_F(EngineTest, TweensReachTheirEndValuesAndCallBack) {
    GameObject* o = GameObject::Create("t");
    int steps = 0, completes = 0, intValue = 0;
    engine.tweens().MoveLocalY(*o, 2.f, 0.5f).OnUpdate([&] { ++steps; }).OnComplete([&] { ++completes; });
    engine.tweens().Int(0, 100, 0.25f, [&](int v) { intValue = v; });
    engine.tweens().Scale(*o, {2, 2, 2}, 0.1f);
    Frames(10);
    EXPECT_GT(o->transform().localPosition().y, 1.f);  // out-quad is past half way early
    EXPECT_LT(o->transform().localPosition().y, 2.f);
    Frames(30);
    EXPECT_FLOAT_EQ(o->transform().localPosition().y, 2.f);
    EXPECT_FLOAT_EQ(o->transform().localScale().x, 2.f);
    EXPECT_EQ(intValue, 100);
    EXPECT_EQ(completes, 1);
    EXPECT_GE(steps, 29);
    EXPECT_EQ(engine.tweens().ActiveCount(), 0u);
}

// One frame runs first so the tween is under way when its target goes. The next 0.5 s would have
// completed it, yet no callback comes and the list is empty.
TEST_F(EngineTest, TweenOfDestroyedTargetIsDroppedWithoutCallbacks) {
    GameObject* o = GameObject::Create("t");
    int completes = 0;
    engine.tweens().Move(*o, {5, 0, 0}, 0.2f).OnComplete([&] { ++completes; });
    engine.Frame(kFrame);
    engine::Destroy(o);
    Frames(30);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(engine.tweens().ActiveCount(), 0u);
}

// Three frames are 0.05 s of a one-second turn, far below 45 degrees. Left alive, the tween would
// reach 90 during the 60 frames after KillAll.
TEST_F(EngineTest, KillAllStopsEveryTween) {
    GameObject* o = GameObject::Create("t");
    o->SetActive(false);  // tweens on inactive targets keep running until killed
    engine.tweens().Rotate(*o, {0, 90, 0}, 1.f);
    Frames(3);
    EXPECT_EQ(engine.tweens().ActiveCount(), 1u);
    engine.tweens().KillAll();
    Frames(60);
    EXPECT_LT(o->transform().localEulerAngles().y, 45.f);
}
