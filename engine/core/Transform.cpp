/*
 * Stores an object's pose relative to its parent and derives world values up the parent chain.
 * World matrix and inverse are cached: changes only set dirty flags, and the next read rebuilds. A
 * dirty object has only dirty descendants, which lets marking stop early. parent_ and the parent's
 * children_ mirror each other and must change together.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

Mat4 Transform::LocalToWorld() const {
    if (worldDirty_) {
        Mat4 local = Mat4::TRS(localPosition_, localRotation_, localScale_);
        // The recursion refreshes every dirty ancestor first, so a clean object never sits below a
        // dirty one.
        localToWorld_ = parent_ ? parent_->transform().LocalToWorld() * local : local;
        worldDirty_ = false;
        inverseDirty_ = true;
    }
    return localToWorld_;
}

Mat4 Transform::WorldToLocal() const {
    // Both flags are tested because MarkWorldDirty sets only worldDirty_. LocalToWorld may set
    // inverseDirty_ again, so it is cleared afterwards.
    if (worldDirty_ || inverseDirty_) {
        worldToLocal_ = LocalToWorld().Inverse();
        inverseDirty_ = false;
    }
    return worldToLocal_;
}

void Transform::MarkWorldDirty() {
    if (worldDirty_) return;
    worldDirty_ = true;
    for (GameObject* c : children_) c->transform().MarkWorldDirty();
}

Vec3 Transform::position() const {
    return parent_ ? parent_->transform().LocalToWorld().MultiplyPoint(localPosition_) : localPosition_;
}

Quat Transform::rotation() const {
    return parent_ ? parent_->transform().rotation() * localRotation_ : localRotation_;
}

// Multiplies axis by axis and ignores rotation, so it is approximate when a rotated child sits
// under uneven scale.
Vec3 Transform::lossyScale() const {
    return parent_ ? Vec3::Scale(parent_->transform().lossyScale(), localScale_) : localScale_;
}

void Transform::SetPosition(Vec3 p) {
    SetLocalPosition(parent_ ? parent_->transform().WorldToLocal().MultiplyPoint(p) : p);
}

void Transform::SetRotation(Quat q) {
    // World rotation is parent * local, so local is inverse(parent) * q, in that order.
    SetLocalRotation(parent_ ? parent_->transform().rotation().Inverse() * q : q);
}

void Transform::Detach() {
    if (!parent_) return;
    auto& siblings = parent_->transform().children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), owner_), siblings.end());
    parent_ = nullptr;
    MarkWorldDirty();
}

void Transform::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && (parent == owner_ || parent->transform().IsChildOf(*owner_))) return;  // no cycles
    // Read before Detach, which removes the parent these values depend on.
    Vec3 worldPos = position();
    Quat worldRot = rotation();
    Vec3 worldScale = lossyScale();
    Detach();
    if (parent) {
        parent_ = parent;
        parent->transform().children_.push_back(owner_);
        // An object moved under a parent in another scene now belongs to that scene.
        if (parent->scene() != owner_->scene() && Engine::HasCurrent())
            Engine::Current().Adopt(owner_, parent->scene());
    }
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vec3 ps = parent_ ? parent_->transform().lossyScale() : Vec3::One();
        auto div = [](float a, float b) { return b != 0 ? a / b : a; };
        // World scale 6 under a parent of scale 2 becomes local 3. On an axis where the parent's
        // scale is 0, the world value is kept as local.
        SetLocalScale({div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)});
    }
    // Needed when the world pose is not kept, since nothing has marked the object since it joined
    // the new parent.
    MarkWorldDirty();
    // The new parent's active state can switch this subtree on or off, so objects whose state
    // changed are reported.
    std::vector<GameObject*> changed;
    owner_->RefreshActiveInHierarchy(changed);
    if (!changed.empty() && Engine::HasCurrent()) Engine::Current().OnActivationChanged(changed);
}

// Searches direct children only; the first match in sibling order wins.
GameObject* Transform::Find(std::string_view name) const {
    for (GameObject* c : children_)
        if (c->name == name) return c;
    return nullptr;
}

GameObject* Transform::root() const {
    GameObject* o = owner_;
    while (o->transform().parent_) o = o->transform().parent_;
    return o;
}

// An object is not its own child, hence SetParent's separate test against owner_.
bool Transform::IsChildOf(const GameObject& ancestor) const {
    for (GameObject* p = parent_; p; p = p->transform().parent_)
        if (p == &ancestor) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    // A root also reports 0, just like a first child.
    if (!parent_) return 0;
    auto& s = parent_->transform().children_;
    return static_cast<int>(std::find(s.begin(), s.end(), owner_) - s.begin());
}

void Transform::SetAsLastSibling() {
    if (!parent_) return;
    auto& s = parent_->transform().children_;
    s.erase(std::remove(s.begin(), s.end(), owner_), s.end());
    s.push_back(owner_);
}

}  // namespace engine
