/*
 * Runs a button's click: the named handler on the resolved behaviour first, then the onClick
 * callback. Click reports true even if no handler was found.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"

namespace engine {

Behaviour* Button::ResolveTarget() const {
    if (handler.empty()) return nullptr;
    // A set target that lacks the handler ends the search; the parents are not tried.
    if (Behaviour* t = target.Get()) return t->HasMethod(handler) ? t : nullptr;
    for (const GameObject* o = &gameObject(); o; o = o->transform().parent())
        for (Behaviour* b : o->GetComponents<Behaviour>())
            if (b->HasMethod(handler)) return b;
    return nullptr;
}

bool Button::Click() {
    if (!interactable || !isActiveAndEnabled()) return false;
    if (!handler.empty()) {
        if (Behaviour* t = ResolveTarget()) {
            t->CallMethod(handler);
        } else if (!warnedMissing_) {
            // Warns once per button, not on every click.
            warnedMissing_ = true;
            Log::Warning("UI",
                         "button '" + gameObject().name + "': no behaviour has handler '" + handler + "'");
        }
    }
    // The handler may have destroyed or hidden us; the callback still belongs to this click.
    if (onClick) {
        // Runs a copy, so a callback that reassigns onClick does not destroy itself midway.
        auto callback = onClick;
        callback();
    }
    return true;
}

}  // namespace engine
