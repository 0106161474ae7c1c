// Template members of Engine; included by Engine.h.
#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

template <class Fn>
void Engine::ForEachLiveObject(Fn&& fn) {
    for (Scene* s : {active_.get(), persistent_.get()}) {
        if (!s) continue;
        for (size_t i = 0; i < s->objects().size(); ++i) {
            GameObject* o = s->objects()[i].get();
            if (o && !o->IsDestroyPending()) fn(*o);
        }
    }
}

template <class T, class Fn>
void Engine::ForEachLiveComponent(ComponentKind kind, Fn&& fn) {
    for (Scene* s : {active_.get(), persistent_.get()}) {
        if (!s) continue;
        const auto& list = s->Registry(kind);
        for (size_t i = 0; i < list.size(); ++i) {
            Component* c = list[i].component;
            if (!c->gameObject().IsDestroyPending()) fn(static_cast<T&>(*c));
        }
    }
}

template <class T>
T* Engine::FindObjectOfType() {
    T* found = nullptr;
    ForEachLiveObject([&](GameObject& o) {
        if (found || !o.activeInHierarchy()) return;
        found = o.GetComponent<T>();
    });
    return found;
}

template <class T>
T* Instantiate(const T& component, GameObject* parent, bool worldPositionStays) {
    const GameObject& source = component.gameObject();
    size_t index = 0;
    while (source.components()[index].get() != &component) ++index;
    GameObject* copy = Engine::Current().Instantiate(source, parent, worldPositionStays);
    return static_cast<T*>(copy->components()[index].get());
}

}  // namespace engine
