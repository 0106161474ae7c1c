/*
 * Turns queued input events into the flags and pointer position that game code polls for one
 * frame. BeginFrame takes over the queue and replays it in order; the Input functions then read
 * the result from the current engine.
 */
#include "engine/core/Input.h"

#include "engine/core/Engine.h"

namespace engine {

void InputState::BeginFrame() {
    pointerDown = pointerUp = escapeDown = escapeUp = false;
    pointerOverUi = false;
    // Tested before this frame's events are applied: a release in frame 5 leaves the capture set
    // through frame 5, and frame 6 clears it.
    if (!pointerHeld) pointerCaptured = false;  // the captured press ended last frame
    events = std::move(queued);
    // A moved-from vector has unspecified contents, so it is emptied explicitly before new events
    // are queued.
    queued.clear();
    for (const InputEvent& e : events) {
        switch (e.type) {
            case InputEvent::Type::PointerDown:
                // A press and release in one frame leave pointerDown and pointerUp both true and
                // pointerHeld false, so a quick tap is still seen.
                pointerDown = pointerHeld = true;
                pointerPosition = e.position;
                break;
            case InputEvent::Type::PointerMove:
                pointerPosition = e.position;
                break;
            case InputEvent::Type::PointerUp:
                pointerUp = true;
                pointerHeld = false;
                pointerPosition = e.position;
                break;
            case InputEvent::Type::KeyDown:
                if (e.key == Key::Escape) escapeDown = true;
                break;
            case InputEvent::Type::KeyUp:
                if (e.key == Key::Escape) escapeUp = true;
                break;
            // Text sets no flag; it stays in events for its reader.
            case InputEvent::Type::Text:
                break;
        }
    }
}

namespace Input {
bool GetMouseButtonDown(int button) {
    return button == 0 && Engine::Current().input().pointerDown;
}
bool GetMouseButton(int button) {
    auto& in = Engine::Current().input();
    return button == 0 && in.pointerHeld;
}
bool GetMouseButtonUp(int button) {
    return button == 0 && Engine::Current().input().pointerUp;
}
Vec3 mousePosition() {
    Vec2 p = Engine::Current().input().pointerPosition;
    return {p.x, p.y, 0};
}
bool IsPointerCaptured() {
    return Engine::Current().input().pointerCaptured;
}
bool GetKeyDown(Key key) {
    return key == Key::Escape && Engine::Current().input().escapeDown;
}
bool GetKeyUp(Key key) {
    return key == Key::Escape && Engine::Current().input().escapeUp;
}
}  // namespace Input

}  // namespace engine
