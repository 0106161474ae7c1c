// Coroutines for behaviours (C++20). A coroutine belongs to the behaviour that started it and is dropped
// with it, or when its object is deactivated. It runs at once up to its first wait.
//
//   engine::Coroutine Blink() { co_await engine::WaitForSeconds(0.1f); ...; co_await engine::NextFrame(); }
//   StartCoroutine(Blink());
//
// A coroutine may co_await another Coroutine; the outer one resumes when the inner one ends. Control
// passes between the two through ResumeChain's loop rather than by symmetric transfer, which needs tail
// calls that the web build cannot have.
#pragma once
#include <cstdint>
#include <functional>
#include <utility>

#include "engine/core/Compat.h"

namespace engine {

enum class WaitKind { None, Seconds, SecondsRealtime, NextFrame, EndOfFrame, Until };

// What the innermost running coroutine waits for; kept by the scheduler for the whole chain.
struct CoroutineWait {
    WaitKind kind = WaitKind::None;
    double resumeAt = 0;     // scaled or unscaled time, by kind
    int64_t askedFrame = 0;  // never resumes in the frame that asked
    std::function<bool()> until;
    coro::coroutine_handle<> leaf;
    bool done = false;
};

class Coroutine {
public:
    struct promise_type {
        coro::coroutine_handle<> parent;
        Coroutine get_return_object() {
            return Coroutine(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            void await_suspend(coro::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { throw; }
    };

    Coroutine() = default;
    explicit Coroutine(coro::coroutine_handle<promise_type> h) : handle_(h) {}
    Coroutine(Coroutine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Coroutine& operator=(Coroutine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Coroutine(const Coroutine&) = delete;
    Coroutine& operator=(const Coroutine&) = delete;
    ~Coroutine() { Reset(); }

    bool Valid() const { return static_cast<bool>(handle_); }
    bool Done() const { return !handle_ || handle_.done(); }
    coro::coroutine_handle<promise_type> Handle() const { return handle_; }

    // Awaiting a coroutine runs it inside the caller.
    bool await_ready() const noexcept { return Done(); }
    void await_suspend(coro::coroutine_handle<> caller) noexcept;
    void await_resume() noexcept {}

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    coro::coroutine_handle<promise_type> handle_;
};

// Resumes `h`, then whichever coroutine of its chain is handed control next (an awaited inner one, or
// the outer one when an inner one ends), until the chain waits or ends.
void ResumeChain(coro::coroutine_handle<> h);

// The wait record of the coroutine chain being resumed right now (set by the scheduler).
CoroutineWait*& CurrentCoroutineWait();
double CoroutineClockScaled();
double CoroutineClockUnscaled();
int64_t CoroutineFrame();

namespace detail {
struct WaitAwaiter {
    WaitKind kind;
    double seconds = 0;
    std::function<bool()> until;
    bool await_ready() const noexcept { return false; }
    void await_suspend(coro::coroutine_handle<> h) noexcept;
    void await_resume() const noexcept {}
};
}  // namespace detail

// Scaled seconds.
inline detail::WaitAwaiter WaitForSeconds(float s) {
    return {WaitKind::Seconds, s, {}};
}
inline detail::WaitAwaiter WaitForSecondsRealtime(float s) {
    return {WaitKind::SecondsRealtime, s, {}};
}
inline detail::WaitAwaiter NextFrame() {
    return {WaitKind::NextFrame, 0, {}};
}
// Resumes after the frame is rendered, so the screen can be read back.
inline detail::WaitAwaiter WaitForEndOfFrame() {
    return {WaitKind::EndOfFrame, 0, {}};
}
inline detail::WaitAwaiter WaitUntil(std::function<bool()> p) {
    return {WaitKind::Until, 0, std::move(p)};
}

}  // namespace engine
