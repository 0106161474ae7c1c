// Transform: the pose of a game object relative to its parent, and its place in the tree.
// It lives inside its GameObject; parents and children are observed, the scene owns them all.
#pragma once
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "engine/core/Vec.h"

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}

    GameObject& gameObject() const { return *owner_; }

    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    Vec3 localEulerAngles() const { return localRotation_.EulerAngles(); }
    // Setting what is already held (bit for bit) keeps the world matrices of the object and its
    // children: animations set every pose each frame, most of them unchanged.
    void SetLocalPosition(Vec3 p) { Set(localPosition_, p); }
    void SetLocalRotation(Quat q) { Set(localRotation_, q); }
    void SetLocalEulerAngles(Vec3 e) { SetLocalRotation(Quat::Euler(e)); }
    void SetLocalScale(Vec3 s) { Set(localScale_, s); }

    Vec3 position() const;
    Quat rotation() const;
    Vec3 eulerAngles() const { return rotation().EulerAngles(); }
    Vec3 lossyScale() const;
    void SetPosition(Vec3 p);
    void SetRotation(Quat q);
    void SetEulerAngles(Vec3 e) { SetRotation(Quat::Euler(e)); }

    // Turns a unit axis by the world rotation alone, so scale, even a negative one, neither
    // stretches nor flips the result.
    Vec3 forward() const { return rotation() * Vec3{0, 0, 1}; }
    Vec3 right() const { return rotation() * Vec3{1, 0, 0}; }
    Vec3 up() const { return rotation() * Vec3{0, 1, 0}; }

    // Kept until this transform or one above it changes.
    Mat4 LocalToWorld() const;
    Mat4 WorldToLocal() const;
    Vec3 TransformPoint(Vec3 p) const { return LocalToWorld().MultiplyPoint(p); }
    Vec3 InverseTransformPoint(Vec3 p) const { return WorldToLocal().MultiplyPoint(p); }
    Vec3 TransformDirection(Vec3 d) const { return rotation() * d; }

    GameObject* parent() const { return parent_; }
    // Keeps the world pose unless worldPositionStays is false.
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    // A reference to the live list: a loop that changes the tree as it goes should run over a
    // copy.
    const std::vector<GameObject*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    // at() throws std::out_of_range on a bad index; a negative i converts to a huge unsigned value
    // and throws too.
    GameObject* GetChild(int i) const { return children_.at(i); }
    // Direct children only, first match.
    GameObject* Find(std::string_view name) const;
    GameObject* root() const;
    bool IsChildOf(const GameObject& ancestor) const;
    int GetSiblingIndex() const;
    void SetAsLastSibling();

private:
    friend class GameObject;
    friend class Scene;
    friend class Engine;
    void Detach();
    // A dirty transform has only dirty descendants, so the walk stops at the first one already dirty.
    void MarkWorldDirty();
    // Bit for bit, so -0 and 0 differ and a NaN equals itself: what is kept is exactly what was set.
    static bool SameBits(float a, float b) {
        uint32_t x = 0, y = 0;
        std::memcpy(&x, &a, sizeof x);
        std::memcpy(&y, &b, sizeof y);
        return x == y;
    }
    static bool SameBits(Vec3 a, Vec3 b) {
        return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z);
    }
    static bool SameBits(Quat a, Quat b) {
        return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z) && SameBits(a.w, b.w);
    }
    template <class T>
    void Set(T& held, const T& value) {
        if (SameBits(held, value)) return;
        held = value;
        MarkWorldDirty();
    }

    GameObject* owner_;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_{1, 1, 1};
    mutable Mat4 localToWorld_;
    mutable Mat4 worldToLocal_;
    mutable bool worldDirty_ = true;
    mutable bool inverseDirty_ = true;
};

}  // namespace engine
