// Button: a clickable widget. A click (press and release over the same button, or a scripted tap)
// calls the handler bound by name ("OnTouchFight") on the target behaviour, then the optional
// callback. With no target set, the nearest behaviour up the parents that has the handler is used.
// A button needs a raycast target graphic on its object or below it to be hit by the pointer.
#pragma once
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/core/Ref.h"

namespace engine {

class Button final : public Behaviour {
public:
    INKDUEL_COMPONENT(Button)

    std::string handler;    // method name called on the target; may be empty
    Ref<Behaviour> target;  // none: searched up the parents by handler name
    std::function<void()> onClick;
    bool interactable = true;
    // Multiplies the graphics of the button's object while not interactable.
    Color disabledTint{0.78f, 0.78f, 0.78f, 0.5f};
    // Drawn while held: the scale it sinks to and how dark it gets. Drawn only (see UiLook).
    float pressedScale = 0.92f;
    float pressedDarken = 0.22f;
    // The smallest area, reference pixels, that takes the pointer: a small picture keeps a finger-sized
    // target around its centre (only the button's own graphics are widened).
    Vec2 minTouchSize{};

    // Runs the click unless the button is not interactable or not active; true when it ran.
    bool Click();
    // The behaviour the handler would be called on, or nullptr.
    Behaviour* ResolveTarget() const;
    // `picture` (the button's own rectangle) widened about its centre to minTouchSize.
    Rect TouchRect(const Rect& picture) const;
    // How far pressed it is drawn (0 idle, 1 held, a little below 0 as it springs back), advanced to
    // `now` (unscaled seconds) toward held or released.
    float AdvancePress(bool held, double now);

private:
    bool warnedMissing_ = false;
    float press_ = 0;
    float pressVelocity_ = 0;
    double pressClock_ = -1;
};

}  // namespace engine
