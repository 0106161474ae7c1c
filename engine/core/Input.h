// Input of one frame: the primary pointer (mouse or first touch) in screen pixels from the lower left,
// and keys. Backends and scripts queue events; the frame loop applies them in its input phase.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Vec.h"

namespace engine {

enum class Key { Escape };

struct InputEvent {
    enum class Type { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, Text };
    Type type;
    Vec2 position{};
    Key key = Key::Escape;
    std::string text;
};

struct InputState {
    // Pointer this frame.
    bool pointerDown = false;  // went down this frame
    bool pointerHeld = false;  // is down now
    bool pointerUp = false;    // went up this frame
    Vec2 pointerPosition{};
    bool escapeDown = false;
    bool escapeUp = false;           // released this frame (the back key acts on release)
    std::vector<InputEvent> events;  // this frame's events, in order, for the UI
    // Set by the UI when a widget took this frame's pointer down.
    bool pointerOverUi = false;
    // The current press began on a panel that keeps the pointer; holds through the frame of its release.
    bool pointerCaptured = false;

    std::vector<InputEvent> queued;
    void Queue(InputEvent e) { queued.push_back(std::move(e)); }
    void BeginFrame();
};

// Game-side reading of the input, in the words game code uses.
namespace Input {
bool GetMouseButtonDown(int button);
bool GetMouseButton(int button);
bool GetMouseButtonUp(int button);
Vec3 mousePosition();
// True while the press belongs to a panel that keeps the pointer (see ModalPanel).
bool IsPointerCaptured();
bool GetKeyDown(Key key);
bool GetKeyUp(Key key);
}  // namespace Input

}  // namespace engine
