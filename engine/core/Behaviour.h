// Behaviour: a component with engine callbacks (Awake, OnEnable, Start, FixedUpdate, Update, LateUpdate,
// OnDisable, OnDestroy, trigger contacts, application pause), delayed calls by method name and coroutines.
// Methods callable by name (Invoke, animation events, SendMessage) are bound in the constructor:
//   BindMethod("ShowResult", &PopupInGame::ShowResult);
#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/time/CoroutineFwd.h"

namespace engine {

class Collider;

class Behaviour : public Component {
public:
    Behaviour() = default;
    // A clone keeps the bindings and the enabled flag; the life-cycle state starts afresh.
    Behaviour(const Behaviour& o) : Component(o), enabled_(o.enabled_), methods_(o.methods_) {}
    ~Behaviour() override;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool isActiveAndEnabled() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnApplicationPause(bool) {}

    // Calls the bound method after `delay` scaled seconds, at the earliest in the next frame.
    void Invoke(std::string_view method, float delay);
    void InvokeRepeating(std::string_view method, float delay, float rate);
    void CancelInvoke(std::string_view method);
    void CancelInvoke();
    bool IsInvoking(std::string_view method) const;

    CoroutineId StartCoroutine(Coroutine routine);
    void StopCoroutine(CoroutineId id);
    void StopAllCoroutines();

    // False when no method of that name is bound.
    bool CallMethod(std::string_view name);
    bool HasMethod(std::string_view name) const;

    bool IsAwake() const { return awoken_; }
    bool IsStarted() const { return started_; }

protected:
    using Method = void (Behaviour::*)();
    template <class T>
    void BindMethod(std::string name, void (T::*fn)()) {
        static_assert(std::is_base_of_v<Behaviour, T>);
        methods_.emplace_back(std::move(name), static_cast<Method>(fn));
    }

private:
    friend class Engine;
    friend class GameObject;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable is owed
    bool startQueued_ = false;
    int listIndex_ = -1;  // place in the engine's update list
    std::vector<std::pair<std::string, Method>> methods_;
};

}  // namespace engine
