/*
 * Finds the behaviour a click reaches and calls it, and works out the drawn press depth and the
 * widened touch area. Click resolves the handler name afresh each time, then runs the callback.
 * AdvancePress keeps the time of its last call, so its callers must all use the same clock.
 */
#include "engine/ui/Button.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"

namespace engine {

Behaviour* Button::ResolveTarget() const {
    if (handler.empty()) return nullptr;
    // A set target that lacks the method ends the search; the parents are not tried.
    if (Behaviour* t = target.Get()) return t->HasMethod(handler) ? t : nullptr;
    for (const GameObject* o = &gameObject(); o; o = o->transform().parent())
        for (Behaviour* b : o->GetComponents<Behaviour>())
            if (b->HasMethod(handler)) return b;
    return nullptr;
}

float Button::AdvancePress(bool held, double now) {
    float dt = pressClock_ < 0 ? 0 : static_cast<float>(std::clamp(now - pressClock_, 0.0, 0.1));
    pressClock_ = now;
    // Sinks at once; comes back on an underdamped spring, so a release springs a little past rest.
    if (held) {
        // At 60 calls a second each adds 1/3, so full depth takes about three; the 1/60 floor
        // moves it even on the first call, where dt is 0.
        press_ = std::min(1.f, press_ + std::max(dt, 1.f / 60) / 0.05f);
        pressVelocity_ = 0;
        return press_;
    }
    constexpr float kStiffness = 900, kDamping = 24, kStep = 1.f / 240;
    while (dt > 0) {
        float h = std::min(dt, kStep);
        pressVelocity_ += (-kStiffness * press_ - kDamping * pressVelocity_) * h;
        press_ += pressVelocity_ * h;
        dt -= h;
    }
    // Both must be small, since the swing passes 0 at its fastest.
    if (std::abs(press_) < 1e-3f && std::abs(pressVelocity_) < 1e-2f) press_ = pressVelocity_ = 0;
    return press_;
}

Rect Button::TouchRect(const Rect& picture) const {
    float w = std::max(picture.width, minTouchSize.x), h = std::max(picture.height, minTouchSize.y);
    return {picture.x + (picture.width - w) * 0.5f, picture.y + (picture.height - h) * 0.5f, w, h};
}

bool Button::Click() {
    if (!interactable || !isActiveAndEnabled()) return false;
    if (!handler.empty()) {
        if (Behaviour* t = ResolveTarget()) {
            t->CallMethod(handler);
        } else if (!warnedMissing_) {
            warnedMissing_ = true;
            Log::Warning("UI",
                         "button '" + gameObject().name + "': no behaviour has handler '" + handler + "'");
        }
    }
    // The handler may have destroyed or hidden us; the callback still belongs to this click.
    if (onClick) {
        // The copy keeps the running function alive if it replaces onClick.
        auto callback = onClick;
        callback();
    }
    return true;
}

}  // namespace engine
