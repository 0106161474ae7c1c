// Ref<T>: a weak reference to a scene object or component. It reads as none once the object is destroyed,
// so "exists" is simply `if (ref)`. Copies made while a tree is being instantiated are recorded, so
// references that point inside the copied tree can be redirected to the copy.
#pragma once
#include <cstddef>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

// Records Ref copies made during Instantiate (see Instantiate.cpp).
class RefRemapScope {
public:
    static bool Active() { return current_ != nullptr; }
    static void Track(Handle* h);
    static void Untrack(Handle* h);

protected:
    static inline RefRemapScope* current_ = nullptr;
    virtual void OnTrack(Handle* h) = 0;
    virtual void OnUntrack(Handle* h) = 0;
    virtual ~RefRemapScope() = default;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : handle_(p ? p->GetHandle() : Handle{}) {}
    Ref(T& p) : handle_(p.GetHandle()) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : Ref(o.Get()) {}

    Ref(const Ref& o) : handle_(o.handle_) { Track(); }
    Ref& operator=(const Ref& o) {
        handle_ = o.handle_;
        Track();
        return *this;
    }
    ~Ref() {
        if (RefRemapScope::Active()) RefRemapScope::Untrack(&handle_);
    }

    T* Get() const { return static_cast<T*>(Object::Resolve(handle_)); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    void Reset() { handle_ = {}; }

private:
    void Track() {
        if (RefRemapScope::Active()) RefRemapScope::Track(&handle_);
    }
    Handle handle_;
};

// True when the object exists: not none and not destroyed.
template <class T>
bool Exists(const Ref<T>& r) {
    return static_cast<bool>(r);
}

}  // namespace engine
