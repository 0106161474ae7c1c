/*
 * Keeps OnEnable and OnDisable paired as the enabled flag changes, and runs bound methods by name.
 * Delayed calls and coroutines are passed on to whichever Engine is current at the time of the
 * call, with this behaviour as their owner.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/time/Coroutine.h"

namespace engine {

Behaviour::~Behaviour() = default;

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && gameObject().activeInHierarchy();
}

void Behaviour::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // Before Awake or under an inactive object only the flag changes, and no callback runs from
    // here.
    if (!awoken_ || !gameObject().activeInHierarchy()) return;
    if (on && !enableCalled_) {
        // Set before the callback, so a SetEnabled(false) made inside OnEnable finds OnDisable
        // owed and runs it at once.
        enableCalled_ = true;
        OnEnable();
    } else if (!on && enableCalled_) {
        enableCalled_ = false;
        OnDisable();
    }
}

void Behaviour::Invoke(std::string_view method, float delay) {
    Engine::Current().AddInvoke(*this, method, delay, -1);
}
void Behaviour::InvokeRepeating(std::string_view method, float delay, float rate) {
    Engine::Current().AddInvoke(*this, method, delay, rate);
}
void Behaviour::CancelInvoke(std::string_view method) {
    Engine::Current().CancelInvoke(*this, method);
}
void Behaviour::CancelInvoke() {
    Engine::Current().CancelInvoke(*this, "");
}
bool Behaviour::IsInvoking(std::string_view method) const {
    return Engine::Current().IsInvoking(*this, method);
}

CoroutineId Behaviour::StartCoroutine(Coroutine routine) {
    return Engine::Current().StartCoroutine(*this, std::move(routine));
}
void Behaviour::StopCoroutine(CoroutineId id) {
    Engine::Current().StopCoroutine(*this, id);
}
void Behaviour::StopAllCoroutines() {
    Engine::Current().StopAllCoroutines(*this);
}

bool Behaviour::CallMethod(std::string_view name) {
    // Bindings are searched in the order they were added, so a name bound twice runs the first
    // one.
    for (auto& [n, fn] : methods_)
        if (n == name) {
            (this->*fn)();
            return true;
        }
    return false;
}

bool Behaviour::HasMethod(std::string_view name) const {
    for (auto& m : methods_)
        if (m.first == name) return true;
    return false;
}

}  // namespace engine
