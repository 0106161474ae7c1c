// Singleton<T>: base of the managers and factories that exist once per scene. There are two ways in:
// - Instance: the registered object, else the first active one in the scene, else a new "Controller"
//   object with a bare T. Never none; use it where the object must exist (its members set in the scene).
// - Existing: the registered object, else the first active one in the scene, else none. It never
//   creates; every caller checks the result, since outside the game scene (tools, tests, the start-up
//   scene, a scene being torn down) there may be none.
// A second object of the class destroys itself at creation, unless T replaces Awake (GameManager does).
#pragma once
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

template <class T>
class Singleton : public engine::Behaviour {
public:
    static T* Instance() {
        if (T* found = Existing()) return found;
        engine::GameObject* controller = engine::GameObject::Create("Controller");
        T* created = controller->AddComponent<T>();
        instance = created;
        return created;
    }
    static T* Existing() {
        if (T* registered = instance.Get()) return registered;
        if (!engine::Engine::HasCurrent()) return nullptr;
        if (T* found = engine::Engine::Current().FindObjectOfType<T>()) instance = found;
        return instance.Get();
    }

    void Awake() override { DuplicateCheck(); }

protected:
    // Makes this the registered object when none is, without the duplicate check, so code reached from this
    // object's own start-up already sees it through Existing and Instance.
    void RegisterInstance() {
        if (!instance) instance = static_cast<T*>(this);
    }
    void DuplicateCheck() {
        T* self = static_cast<T*>(this);
        if (!instance) {
            instance = self;
        } else if (instance.Get() != self) {
            engine::Destroy(&gameObject());
        }
    }

private:
    // constinit: the compiler proves it is set before any code runs; the check misjudges it on wasm.
    static constinit inline engine::Ref<T> instance;  // NOLINT(bugprone-dynamic-static-initializers)
};
