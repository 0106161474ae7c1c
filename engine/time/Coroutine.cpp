#include "engine/time/Coroutine.h"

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

std::coroutine_handle<> Coroutine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    if (auto caller = h.promise().parent) return caller;  // resume the awaiting coroutine
    if (CoroutineWait* w = CurrentCoroutineWait()) w->done = true;
    return std::noop_coroutine();
}

void detail::WaitAwaiter::await_suspend(std::coroutine_handle<> h) noexcept {
    CoroutineWait* w = CurrentCoroutineWait();
    INKDUEL_ASSERT(w, "TIME", "a coroutine must be started with StartCoroutine");
    w->kind = kind;
    w->leaf = h;
    w->askedFrame = CoroutineFrame();
    w->until = std::move(until);
    if (kind == WaitKind::Seconds) w->resumeAt = CoroutineClockScaled() + seconds;
    if (kind == WaitKind::SecondsRealtime) w->resumeAt = CoroutineClockUnscaled() + seconds;
}

}  // namespace engine
