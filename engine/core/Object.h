// Base of everything the scene owns (game objects and components), and the registry of generational
// handles behind Ref<T>. The registry never owns: a slot only says whether an object is still alive.
#pragma once
#include <cstdint>
#include <vector>

namespace engine {

struct Handle {
    uint32_t index = 0;  // 0 is "none"
    uint32_t generation = 0;
    constexpr bool operator==(const Handle&) const = default;
    constexpr explicit operator bool() const { return index != 0; }
};

class Object {
public:
    Object();
    // A copy is a new object: it gets its own handle.
    Object(const Object&);
    Object& operator=(const Object&) { return *this; }
    virtual ~Object();

    Handle GetHandle() const { return handle_; }
    // Objects flagged for destruction still resolve until the end of the frame.
    bool IsDestroyPending() const { return destroyPending_; }

    // Resolves a handle; nullptr once its object is gone.
    static Object* Resolve(Handle h);

protected:
    friend class Engine;
    friend class Scene;
    bool destroyPending_ = false;

private:
    Handle handle_;
};

}  // namespace engine
