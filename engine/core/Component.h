// Component: a piece of behaviour or data attached to one GameObject. Components are created by
// GameObject::AddComponent and cloned by Instantiate; every concrete class states INKDUEL_COMPONENT(Class).
#pragma once
#include <memory>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;

class Component : public Object {
public:
    Component() = default;
    Component(const Component& o) : Object(o) {}
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    // A deep copy for Instantiate; the engine attaches it.
    virtual std::unique_ptr<Component> Clone() const = 0;

private:
    friend class GameObject;
    friend class Engine;
    GameObject* gameObject_ = nullptr;
};

}  // namespace engine

#define INKDUEL_COMPONENT(Class)                                  \
    std::unique_ptr<::engine::Component> Clone() const override { \
        return std::make_unique<Class>(*this);                    \
    }
