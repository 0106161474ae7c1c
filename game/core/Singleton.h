// Singleton<T>: base of the managers and factories that exist once per scene. Instance finds the
// registered object, else the first active one in the scene, else creates a "Controller" object with T.
// A second object of the class destroys itself at creation, unless T replaces Awake (GameManager does).
#pragma once
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

template <class T>
class Singleton : public engine::Behaviour {
public:
    static T* Instance() {
        if (T* registered = instance.Get()) return registered;
        if (T* found = engine::Engine::Current().FindObjectOfType<T>()) {
            instance = found;
            return found;
        }
        engine::GameObject* controller = engine::GameObject::Create("Controller");
        T* created = controller->AddComponent<T>();
        instance = created;
        return created;
    }
    // The live object of the class, or none; never creates one.
    static T* Existing() {
        if (T* registered = instance.Get()) return registered;
        if (T* found = engine::Engine::Current().FindObjectOfType<T>()) instance = found;
        return instance.Get();
    }
    // True when an object of the class is registered and alive, without creating one.
    static bool Exists() { return static_cast<bool>(instance); }

    void Awake() override { DuplicateCheck(); }

protected:
    // Makes this the registered object when none is, without the duplicate check, so code reached from this
    // object's own start-up already sees it through Exists and Instance.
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
    static inline engine::Ref<T> instance;
};
