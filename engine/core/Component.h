// Component: a piece of behaviour or data attached to one GameObject. Components are created by
// GameObject::AddComponent and cloned by Instantiate; every concrete class states INKDUEL_COMPONENT(Class).
#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;

// The kinds of component the scenes keep a registry of, so the systems that visit every one of a
// kind each frame do not scan the whole scene.
enum class ComponentKind : uint8_t { None, Camera, Canvas, Drawable, AudioSource, Collider, Count };

class Component : public Object {
public:
    Component() = default;
    Component(const Component& o) : Object(o) {}
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    // A deep copy for Instantiate; the engine attaches it.
    virtual std::unique_ptr<Component> Clone() const = 0;
    virtual ComponentKind registryKind() const { return ComponentKind::None; }

private:
    friend class GameObject;
    friend class Engine;
    friend class Scene;
    GameObject* gameObject_ = nullptr;
    uint64_t registrySeq_ = 0;  // order among the components of its scene's registry
};

}  // namespace engine

#define INKDUEL_COMPONENT(Class)                                  \
    std::unique_ptr<::engine::Component> Clone() const override { \
        return std::make_unique<Class>(*this);                    \
    }
