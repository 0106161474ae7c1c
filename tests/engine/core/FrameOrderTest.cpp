// One frame's phases, seen from probes in every module and list the frame loop drives.
#include <memory>
#include <stdexcept>

#include "EngineFixture.h"
#include "engine/time/Coroutine.h"

using namespace engine;

namespace {

class PhaseMarker : public Behaviour {
public:
    INKDUEL_COMPONENT(PhaseMarker)
    CallLog* sink = nullptr;
    Coroutine NextFrameWait() {
        co_await NextFrame();
        sink->Add("coroutine");
    }
    Coroutine EndOfFrameWait() {
        co_await WaitForEndOfFrame();
        sink->Add("end-of-frame coroutine");
    }
    void OnDestroy() override {
        if (sink) sink->Add("destroyed");
    }
};

// Every module the engine can hold, writing its one call into the log.
class LoggingUi : public IUiModule {
public:
    explicit LoggingUi(CallLog& log) : log_(log) {}
    void DispatchInput(InputState&) override { log_.Add("input"); }

private:
    CallLog& log_;
};

class LoggingPhysics : public IPhysicsModule {
public:
    explicit LoggingPhysics(CallLog& log) : log_(log) {}
    void Step(float) override { log_.Add("physics"); }

private:
    CallLog& log_;
};

class LoggingAnimation : public IAnimationModule {
public:
    explicit LoggingAnimation(CallLog& log) : log_(log) {}
    void Advance(float) override { log_.Add("animators"); }

private:
    CallLog& log_;
};

class LoggingRender : public IRenderModule {
public:
    explicit LoggingRender(CallLog& log) : log_(log) {}
    void Render() override { log_.Add("render"); }

private:
    CallLog& log_;
};

class LoggingAudio : public IAudioModule {
public:
    explicit LoggingAudio(CallLog& log) : log_(log) {}
    void Advance(float) override { log_.Add("audio"); }

private:
    CallLog& log_;
};

}  // namespace

TEST_F(EngineTest, OneFrameRunsItsTwelvePhasesInTheLoopsOrder) {
    engine.SetUiModule(std::make_unique<LoggingUi>(log));
    engine.SetPhysicsModule(std::make_unique<LoggingPhysics>(log));
    engine.SetAnimationModule(std::make_unique<LoggingAnimation>(log));
    engine.SetRenderModule(std::make_unique<LoggingRender>(log));
    engine.SetAudioModule(std::make_unique<LoggingAudio>(log));
    engine.RegisterScene(1, [this] { log.Add("scene loaded"); });

    GameObject* a = MakeProbe("a");  // started in the first frame
    engine::DontDestroyOnLoad(a);
    GameObject* doomed = GameObject::Create("doomed");
    auto* marker = doomed->AddComponent<PhaseMarker>();
    marker->sink = &log;
    engine::DontDestroyOnLoad(doomed);
    engine.Frame(kFrame);  // 1/60 s: below the 0.02 s fixed step, so no fixed step yet

    // Everything the second frame will do is asked for between the frames.
    GameObject* b = MakeProbe("b");  // starts in the second frame
    engine::DontDestroyOnLoad(b);
    a->GetComponent<Probe>()->Invoke("Ping", 0);
    auto* waiter = a->AddComponent<PhaseMarker>();  // outlives the frame, unlike the doomed one
    waiter->sink = &log;
    waiter->StartCoroutine(waiter->NextFrameWait());
    waiter->StartCoroutine(waiter->EndOfFrameWait());
    engine.tweens().Float(0, 1, 1, [](float) {}).OnUpdate([this] { log.Add("tween"); });
    engine::Destroy(doomed);
    engine.LoadScene(1);
    log.entries.clear();
    engine.Frame(kFrame);  // the accumulator now holds one fixed step

    const std::vector<std::string> expected = {
        "input",    // 1. input and UI events
        "b.Start",  // 2. starts of new behaviours
        "a.FixedUpdate",
        "b.FixedUpdate",  // 3. fixed steps...
        "physics",        //    ...each followed by the contacts
        "a.Update",
        "b.Update",   // 4. Update
        "a.Ping",     // 5. due delayed calls...
        "coroutine",  //    ...then waiting coroutines
        "animators",  // 6. animators
        "tween",      // 7. tweens
        "a.LateUpdate",
        "b.LateUpdate",            // 8. LateUpdate
        "destroyed",               // 9. destroyed objects go
        "render",                  // 10. rendering...
        "audio",                   //     ...then audio
        "end-of-frame coroutine",  // 11. end-of-frame coroutines
        "scene loaded",            // 12. the requested scene
    };
    EXPECT_EQ(log.entries, expected);
}

namespace {

// Calls Frame from its own Update, as a confused behaviour might.
class Reenterer : public Behaviour {
public:
    INKDUEL_COMPONENT(Reenterer)
    void Update() override { Engine::Current().Frame(1.f / 60.f); }
};

}  // namespace

#ifdef NDEBUG
TEST_F(EngineTest, FrameCalledFromInsideAFrameIsRefused) {
    GameObject::Create("r")->AddComponent<Reenterer>();
    Frames(3);
    EXPECT_EQ(Time::frameCount(), 3);  // the inner calls ran no frame
    EXPECT_FALSE(engine.InFrame());
}
#else
TEST_F(EngineTest, FrameCalledFromInsideAFrameIsAnAssertedFault) {
    GameObject::Create("r")->AddComponent<Reenterer>();
    EXPECT_DEATH(Frames(2), "CORE: Frame called from inside a frame");
}
#endif

TEST_F(EngineTest, AThrowingPhaseLeavesTheFrameOpenForTheNext) {
    engine.RegisterScene(1, [] { throw std::runtime_error("broken scene"); });
    engine.LoadScene(1);
    EXPECT_THROW(engine.Frame(kFrame), std::runtime_error);
    EXPECT_FALSE(engine.InFrame());
    engine.Frame(kFrame);
    EXPECT_EQ(Time::frameCount(), 2);
}
