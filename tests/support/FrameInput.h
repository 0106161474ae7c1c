// The frame loop with scripted input, as the tests drive it: frames of a fixed step and pointer events
// queued for the next frame. Engine only, so the engine's own tests use it too.
#pragma once
#include <initializer_list>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Vec.h"

namespace inkduel_test {

inline constexpr float kFrameSeconds = 1.f / 60.f;

// Runs `n` frames of `dt` seconds each.
inline void Frames(engine::Engine& engine, int n, float dt = kFrameSeconds) {
    for (int i = 0; i < n; ++i) engine.Frame(dt);
}

// Runs one frame for each step in `dts`, in order.
inline void Frames(engine::Engine& engine, std::initializer_list<float> dts) {
    for (float dt : dts) engine.Frame(dt);
}

// Queues a pointer event at a screen point; the next frame reads it.
inline void Pointer(engine::Engine& engine, engine::InputEvent::Type type, engine::Vec2 screen) {
    engine::InputEvent e{};
    e.type = type;
    e.position = screen;
    engine.input().Queue(std::move(e));
}

// A finger down and up at a screen point, one frame each.
inline void TapAt(engine::Engine& engine, engine::Vec2 screen, float dt = kFrameSeconds) {
    Pointer(engine, engine::InputEvent::Type::PointerDown, screen);
    engine.Frame(dt);
    Pointer(engine, engine::InputEvent::Type::PointerUp, screen);
    engine.Frame(dt);
}

}  // namespace inkduel_test
