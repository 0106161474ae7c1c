// Button: a clickable widget. A click (press and release over the same button, or a scripted tap)
// calls the handler bound by name ("OnTouchFight") on the target behaviour, then the optional
// callback. With no target set, the nearest behaviour up the parents that has the handler is used.
// A button needs a raycast target graphic on its object or below it to be hit by the pointer.
#pragma once
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Button : public Behaviour {
public:
    INKDUEL_COMPONENT(Button)

    std::string handler;    // method name called on the target; may be empty
    Ref<Behaviour> target;  // none: searched up the parents by handler name
    std::function<void()> onClick;
    bool interactable = true;
    // Multiplies the graphics of the button's object while not interactable.
    Color disabledTint{0.78f, 0.78f, 0.78f, 0.5f};

    // Runs the click unless the button is not interactable or not active; true when it ran.
    bool Click();
    // The behaviour the handler would be called on, or nullptr.
    Behaviour* ResolveTarget() const;

private:
    bool warnedMissing_ = false;
};

}  // namespace engine
