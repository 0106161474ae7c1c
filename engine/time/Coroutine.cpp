/*
 * Hands control between nested coroutines and records what a suspended chain waits for. Awaiters
 * only store the next handle, and ResumeChain resumes it once the previous resume has returned, so
 * nesting does not deepen the stack. CurrentCoroutineWait must point at the chain's record before
 * ResumeChain runs.
 */
#include "engine/time/Coroutine.h"

#include <utility>

#include "engine/core/Assert.h"
#include "engine/core/Engine.h"

namespace engine {

CoroutineWait*& CurrentCoroutineWait() {
    static CoroutineWait* current = nullptr;
    return current;
}

double CoroutineClockScaled() {
    return Engine::Current().time().time;
}
double CoroutineClockUnscaled() {
    return Engine::Current().time().unscaledTime;
}
int64_t CoroutineFrame() {
    return Engine::Current().time().frameCount;
}

namespace {
// The coroutine ResumeChain runs next; set by the awaiter that just suspended.
coro::coroutine_handle<>& NextInChain() {
    static coro::coroutine_handle<> next;
    return next;
}
}  // namespace

void ResumeChain(coro::coroutine_handle<> h) {
    // A coroutine body may itself lead to another ResumeChain, so the pending handle is set aside
    // here and put back at the end.
    coro::coroutine_handle<> outer = std::exchange(NextInChain(), {});
    while (h) {
        h.resume();
        h = std::exchange(NextInChain(), {});
    }
    NextInChain() = outer;
}

void Coroutine::await_suspend(coro::coroutine_handle<> caller) noexcept {
    handle_.promise().parent = caller;
    NextInChain() = handle_;
}

void Coroutine::promise_type::FinalAwaiter::await_suspend(coro::coroutine_handle<promise_type> h) noexcept {
    if (auto caller = h.promise().parent) {
        NextInChain() = caller;
        return;
    }
    // No parent means the outermost coroutine ended, so the whole chain is done.
    if (CoroutineWait* w = CurrentCoroutineWait()) w->done = true;
}

void detail::WaitAwaiter::await_suspend(coro::coroutine_handle<> h) noexcept {
    CoroutineWait* w = CurrentCoroutineWait();
    INKDUEL_ASSERT(w, "TIME", "a coroutine must be started with StartCoroutine");
    w->kind = kind;
    // The innermost coroutine is stored, so the chain later resumes there and not at its outermost
    // caller.
    w->leaf = h;
    w->askedFrame = CoroutineFrame();
    w->until = std::move(until);
    if (kind == WaitKind::Seconds) w->resumeAt = CoroutineClockScaled() + seconds;
    if (kind == WaitKind::SecondsRealtime) w->resumeAt = CoroutineClockUnscaled() + seconds;
}

}  // namespace engine
