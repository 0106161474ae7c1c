// Component: a piece of behaviour or data attached to one GameObject. Components are created by
// GameObject::AddComponent and cloned by Instantiate; every concrete class states INKDUEL_COMPONENT(Class).
#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;

// The kinds of component the scenes keep a registry of, so the systems that visit every one of a
// kind each frame do not scan the whole scene.
enum class ComponentKind : uint8_t { None, Camera, Canvas, Drawable, AudioSource, Collider, Count };

namespace detail {
// A dense number per concrete component class, handed out on first use.
uint32_t NextComponentTypeIndex();
template <class T>
uint32_t TypeIndexOf() {
    // NOLINTNEXTLINE(bugprone-dynamic-static-initializers): set on the first lookup, by design
    static const uint32_t index = NextComponentTypeIndex();
    return index;
}
template <class T>
struct KindOf;
}  // namespace detail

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
    virtual uint32_t componentTypeIndex() const = 0;

    // This component as a T, or null; answered from the concrete class's number, not a type search.
    template <class T>
    T* As();
    template <class T>
    const T* As() const {
        return const_cast<Component*>(this)->As<T>();
    }

private:
    friend class GameObject;
    friend class Engine;
    friend class Scene;
    template <class T>
    friend struct detail::KindOf;
    void BindTo(GameObject* owner) {
        gameObject_ = owner;
        typeIndex_ = componentTypeIndex();
    }
    GameObject* gameObject_ = nullptr;
    uint64_t registrySeq_ = 0;  // order among the components of its scene's registry
    uint32_t typeIndex_ = 0;
};

namespace detail {

// Whether each concrete class is a T, learned once per class and kept, so later lookups are a load.
template <class T>
struct KindOf {
    static constexpr uint32_t kKnownClasses = 1024;
    enum : uint8_t { Unknown, Yes, No };
    static inline std::atomic<uint8_t> known[kKnownClasses];

    static bool Is(Component& c) {
        uint32_t index = c.typeIndex_ ? c.typeIndex_ : c.componentTypeIndex();
        if (index < kKnownClasses) {
            uint8_t k = known[index].load(std::memory_order_relaxed);
            if (k != Unknown) return k == Yes;
        }
        bool is = dynamic_cast<T*>(&c) != nullptr;
        if (index < kKnownClasses) known[index].store(is ? Yes : No, std::memory_order_relaxed);
        return is;
    }
};

}  // namespace detail

template <class T>
T* Component::As() {
    static_assert(std::is_base_of_v<Component, T>, "components are looked up by a component class");
    if constexpr (std::is_same_v<T, Component>) {
        return this;
    } else if constexpr (std::is_final_v<T>) {
        static_assert(std::is_same_v<typename T::InkduelComponentClass, T>,
                      "the class states INKDUEL_COMPONENT");
        uint32_t index = typeIndex_ ? typeIndex_ : componentTypeIndex();
        return index == T::StaticComponentTypeIndex() ? static_cast<T*>(this) : nullptr;
    } else {
        return detail::KindOf<T>::Is(*this) ? static_cast<T*>(this) : nullptr;
    }
}

}  // namespace engine

#define INKDUEL_COMPONENT(Class)                                  \
    using InkduelComponentClass [[maybe_unused]] = Class;         \
    std::unique_ptr<::engine::Component> Clone() const override { \
        return std::make_unique<Class>(*this);                    \
    }                                                             \
    static uint32_t StaticComponentTypeIndex() {                  \
        return ::engine::detail::TypeIndexOf<Class>();            \
    }                                                             \
    uint32_t componentTypeIndex() const override {                \
        return StaticComponentTypeIndex();                        \
    }
