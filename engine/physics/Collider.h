// Collider: the base of the shapes that ray casts hit and that report trigger contacts. A collider takes
// part while it is enabled and its object is active in a live scene. Its shape is given in its object's
// space and follows the object's world pose; the physics queries see it as world-space primitives.
// The collider only describes; PhysicsModule finds the contacts and Physics answers the queries.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathFwd.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/Shapes.h"

namespace engine {

class GameObject;
class RigidBody;
struct RaycastHit;

class Collider : public Component {
public:
    Collider() = default;
    Collider(const Collider&) = default;
    ComponentKind registryKind() const override { return ComponentKind::Collider; }

    // A trigger reports contacts; ray casts hit triggers and solid colliders alike.
    bool isTrigger = false;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on) { enabled_ = on; }
    // Enabled, on an object active in the hierarchy, and neither it nor a parent is being destroyed:
    // what ray casts and contacts see.
    bool IsParticipating() const;

    GameObject& attachedObject() const { return gameObject(); }
    // The nearest rigid body on this object or above it; null when there is none.
    RigidBody* attachedRigidbody() const;

    // World-space box around the shape; empty (zero size at the object) for a shape with no extent.
    Bounds bounds() const;
    // This collider alone, whatever its enabled flag or layer.
    bool Raycast(const Ray& ray, float maxDistance, RaycastHit* hit);

    // Appends the shape in world space.
    virtual void AppendWorldPrimitives(std::vector<geometry::Primitive>& out) const = 0;

protected:
    // The largest absolute world scale: radii grow with it, as they cannot stretch unevenly.
    float MaxAbsScale() const;

private:
    bool enabled_ = true;
};

}  // namespace engine
