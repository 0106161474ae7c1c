// Plays the game as a finger does, through the real frame loop: pointer events in reference pixels
// (720 x 1280, origin lower left), taps on the active buttons, and frames that pass. The caller says how
// one frame runs (a bare engine frame in tests, the headless backend and the ad service in the simulator).
#pragma once
#include <functional>
#include <string_view>

#include "apps/autoplay/ShownButtons.h"
#include "engine/core/Engine.h"
#include "engine/core/Vec.h"
#include "game/hub/HubEnums.h"

class GameManager;

namespace autoplay {

class Finger {
public:
    using FrameFn = std::function<void()>;
    Finger(engine::Engine& engine, FrameFn frame)
        : engine_(engine), frame_(std::move(frame)), shown_(engine) {}

    engine::Engine& engine() { return engine_; }
    void Frames(int n = 1);
    // Queues the event for the next frame and runs that frame.
    void Down(engine::Vec2 reference) { Send(engine::InputEvent::Type::PointerDown, reference); }
    void Move(engine::Vec2 reference) { Send(engine::InputEvent::Type::PointerMove, reference); }
    void Up(engine::Vec2 reference) { Send(engine::InputEvent::Type::PointerUp, reference); }
    // The same in screen pixels, for points that come from a camera.
    void SendScreen(engine::InputEvent::Type type, engine::Vec2 screen);
    // A straight stroke: down at `from`, `steps` moves a frame apart, up at `to`.
    void Stroke(engine::Vec2 from, engine::Vec2 to, int steps);
    // Presses the active, visible button bound to `handler`; false when there is none. Runs no frame.
    bool Tap(std::string_view handler);
    // The active, visible button bound to `handler` that takes a press. The buttons are those of the
    // last frame and the finger's own presses since: a change made between frames by anything else is
    // seen after the next frame.
    bool CanTap(std::string_view handler);
    bool Shows(std::string_view handler);
    // Runs frames until `done` holds, at most `limit`; answers whether it holds.
    bool RunUntil(const std::function<bool()>& done, int limit);

private:
    void Send(engine::InputEvent::Type type, engine::Vec2 reference);
    engine::Engine& engine_;
    FrameFn frame_;
    ShownButtons shown_;
};

GameManager* Game();
bool InState(E_GAME_STATE state);

}  // namespace autoplay
