// The frame: every phase of one Frame(dt) call, in order. This is the one place the order lives.
#include <algorithm>

#include "engine/core/Assert.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RunningCoroutine.h"
#include "engine/time/FrameTolerances.h"

namespace engine {

namespace {
using frame::kDueSlack;
using frame::kFixedStepSlack;
using frame::kMaxFixedStepsPerFrame;
using frame::kMinRepeatRate;

// Marks the engine as inside Frame for the guard's lifetime, also when a phase throws.
class FrameScope {
public:
    explicit FrameScope(bool& inFrame) : inFrame_(inFrame) { inFrame_ = true; }
    ~FrameScope() { inFrame_ = false; }
    FrameScope(const FrameScope&) = delete;
    FrameScope& operator=(const FrameScope&) = delete;

private:
    bool& inFrame_;
};
}  // namespace

void Engine::Frame(float dt) {
    // A frame run from inside a frame would run phases out of order; it is refused (and a fault).
    INKDUEL_ASSERT(!inFrame_, "CORE", "Frame called from inside a frame");
    if (inFrame_) return;
    FrameScope scope(inFrame_);
    MakeCurrent();
    BeginFrameTime(dt);       // scaled and unscaled clocks, frame count
    ProcessInput();           // 1. pointer and keys of this frame, then UI pointer and drag events
    RunPendingStarts();       // 2. Start of behaviours created since the last frame
    RunFixedSteps();          // 3. FixedUpdate and trigger contacts, 0.02 s steps from the accumulator
    RunUpdate();              // 4. Update
    RunDueInvokes();          // 5. due delayed calls...
    ResumeCoroutines(false);  //    ...and coroutines waiting on time or the next frame
    AdvanceAnimators();       // 6. state machines, then the clip events crossed
    AdvanceTweens();          // 7. tweens
    RunLateUpdate();          // 8. LateUpdate (knock-back, cameras that follow)
    FlushDestroyed();         // 9. objects destroyed this frame go before anything is drawn
    Render();                 // 10. cameras by depth, then the UI canvas
    AdvanceAudio();           //     sources started this frame are heard from this frame on
    ResumeCoroutines(true);   // 11. end-of-frame coroutines (they may read the rendered screen)
    LoadPendingScene();       // 12. a requested scene load replaces the scene
}

void Engine::BeginFrameTime(float dt) {
    float unscaled = std::max(0.f, dt);
    float capped = std::min(unscaled, time_.maximumDeltaTime);
    ++time_.frameCount;
    time_.unscaledDeltaTime = unscaled;
    time_.unscaledTime += unscaled;
    time_.deltaTime = capped * time_.timeScale;
    time_.time += time_.deltaTime;
}

void Engine::ProcessInput() {
    input_.BeginFrame();
    if (ui_) ui_->DispatchInput(input_);
}

template <class Fn>
void Engine::ForEachUpdatable(Fn&& fn) {
    // Behaviours added during the pass wait for their Start; destroyed ones are null.
    size_t count = behaviours_.size();
    for (size_t i = 0; i < count; ++i) {
        Behaviour* b = behaviours_[i];
        if (b && b->started_ && b->enabled_ && b->gameObject().activeInHierarchy()) fn(*b);
    }
}

void Engine::RunPendingStarts() {
    std::vector<Ref<Behaviour>>& waiting = startsWaiting_;
    waiting.clear();
    for (size_t i = 0; i < pendingStarts_.size(); ++i) {
        Ref<Behaviour> ref = pendingStarts_[i];
        Behaviour* b = ref.Get();
        if (!b || b->started_) continue;
        if (!b->enabled_ || !b->gameObject().activeInHierarchy()) {
            waiting.push_back(ref);  // starts when it is next enabled and active
            continue;
        }
        b->started_ = true;
        b->startQueued_ = false;
        b->Start();
    }
    pendingStarts_.swap(waiting);
    waiting.clear();
}

void Engine::RunFixedSteps() {
    const float step = time_.fixedDeltaTime;
    fixedAccumulator_ += time_.deltaTime;
    float frameDelta = time_.deltaTime;
    int steps = 0;
    time_.inFixedStep = true;
    while (fixedAccumulator_ + kFixedStepSlack >= step && steps < kMaxFixedStepsPerFrame) {
        fixedAccumulator_ -= step;
        ++steps;
        time_.deltaTime = step;
        ForEachUpdatable([](Behaviour& b) { b.FixedUpdate(); });
        if (physics_) physics_->Step(step);
    }
    if (steps == kMaxFixedStepsPerFrame) fixedAccumulator_ = std::min(fixedAccumulator_, step);
    time_.inFixedStep = false;
    time_.deltaTime = frameDelta;
}

void Engine::RunUpdate() {
    ForEachUpdatable([](Behaviour& b) { b.Update(); });
}

void Engine::RunDueInvokes() {
    // Calls added by a called method wait at least until the next frame.
    auto due = [&](const PendingInvoke& p) {
        return p.askedFrame < time_.frameCount && p.dueAt <= time_.time + kDueSlack;
    };
    if (invokes_.empty()) return;
    // Buffers kept between frames; the firing list is taken out so a nested frame could not reuse it.
    std::vector<PendingInvoke> firing;
    firing.swap(invokesFiring_);
    firing.clear();
    std::vector<PendingInvoke>& keep = invokesKept_;
    keep.clear();
    for (auto& p : invokes_) {
        if (!p.target) continue;  // never on a destroyed object
        (due(p) ? firing : keep).push_back(std::move(p));
    }
    invokes_.swap(keep);
    keep.clear();
    // Stable by due time; few fall due together, so an insertion sort that needs no buffer.
    for (size_t i = 1; i < firing.size(); ++i)
        for (size_t j = i; j > 0 && firing[j].dueAt < firing[j - 1].dueAt; --j)
            std::swap(firing[j], firing[j - 1]);
    for (auto& p : firing) {
        if (!p.target) continue;
        if (p.repeatRate >= 0)
            invokes_.push_back({p.target, p.method, p.dueAt + std::max(p.repeatRate, kMinRepeatRate),
                                time_.frameCount, p.repeatRate});
        p.target->CallMethod(p.method);
    }
    firing.clear();
    invokesFiring_.swap(firing);
}

void Engine::ResumeCoroutines(bool endOfFrame) {
    resumingCoroutines_ = true;
    size_t count = coroutines_.size();
    for (size_t i = 0; i < count; ++i) {
        RunningCoroutine& r = coroutines_[i];
        if (r.stopped || !r.owner) continue;
        CoroutineWait& w = *r.wait;
        bool ready = false;
        switch (w.kind) {
            case WaitKind::EndOfFrame:
                ready = endOfFrame;
                break;
            case WaitKind::NextFrame:
                ready = !endOfFrame && w.askedFrame < time_.frameCount;
                break;
            case WaitKind::Seconds:
                ready =
                    !endOfFrame && w.askedFrame < time_.frameCount && time_.time + kDueSlack >= w.resumeAt;
                break;
            case WaitKind::SecondsRealtime:
                ready = !endOfFrame && w.askedFrame < time_.frameCount &&
                        time_.unscaledTime + kDueSlack >= w.resumeAt;
                break;
            case WaitKind::Until:
                ready = !endOfFrame && w.until && w.until();
                break;
            case WaitKind::None:
                ready = false;
                break;
        }
        if (endOfFrame && w.kind == WaitKind::EndOfFrame && w.askedFrame > time_.frameCount) ready = false;
        if (!ready) continue;
        w.kind = WaitKind::None;
        CoroutineWait* outer = CurrentCoroutineWait();
        CurrentCoroutineWait() = &w;
        ResumeChain(w.leaf);
        CurrentCoroutineWait() = outer;
        if (w.done) coroutines_[i].stopped = true;
    }
    resumingCoroutines_ = false;
    std::erase_if(coroutines_, [](const RunningCoroutine& r) { return r.stopped || !r.owner; });
}

void Engine::AdvanceAnimators() {
    if (animation_) animation_->Advance(time_.deltaTime);
}

void Engine::AdvanceTweens() {
    tweens_.Advance(time_.deltaTime, time_.unscaledDeltaTime);
}

void Engine::RunLateUpdate() {
    ForEachUpdatable([](Behaviour& b) { b.LateUpdate(); });
}

void Engine::Render() {
    if (render_) render_->Render();
}

void Engine::AdvanceAudio() {
    if (audio_) audio_->Advance(time_.unscaledDeltaTime);
}

void Engine::LoadPendingScene() {
    if (!pendingScene_) return;
    int index = *pendingScene_;
    LoadSceneNow(index);
}

}  // namespace engine
