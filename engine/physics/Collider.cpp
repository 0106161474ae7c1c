/*
 * Answers questions about a single collider: whether it takes part, which body it belongs to, its
 * world box and whether a ray meets it. The box and the ray cast ask the derived class for fresh
 * world primitives on each call, so they follow the current pose and nothing here has to be
 * invalidated.
 */
#include "engine/physics/Collider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"

namespace engine {

bool Collider::IsParticipating() const {
    if (!enabled_ || !gameObject().activeInHierarchy()) return false;
    // Destroying an object takes its children with it at the end of the frame; until then they are
    // already out of the physics, like the object itself.
    for (const GameObject* o = &gameObject(); o; o = o->transform().parent())
        if (o->IsDestroyPending()) return false;
    return true;
}

RigidBody* Collider::attachedRigidbody() const {
    return gameObject().GetComponentInParent<RigidBody>();
}

Bounds Collider::bounds() const {
    std::vector<geometry::Primitive> prims;
    AppendWorldPrimitives(prims);
    if (prims.empty()) return {transform().position(), {}};
    return geometry::BoundsOf(prims);
}

bool Collider::Raycast(const Ray& ray, float maxDistance, RaycastHit* hit) {
    float len = ray.direction.Length();
    // The negated comparison also refuses a NaN distance, which a plain maxDistance < 0 would let
    // through.
    if (len < 1e-12f || !(maxDistance >= 0)) return false;
    // Dividing by the length makes distances world units: direction (0, 0, 4) becomes (0, 0, 1),
    // and a maxDistance of 10 still means 10 units.
    const Ray unit{ray.origin, ray.direction / len};
    std::vector<geometry::Primitive> prims;
    AppendWorldPrimitives(prims);
    geometry::RayResult r;
    if (!geometry::Raycast(prims, unit, maxDistance, &r)) return false;
    if (hit) {
        hit->collider = this;
        hit->distance = r.distance;
        hit->point = unit.GetPoint(r.distance);
        hit->normal = r.normal;
    }
    return true;
}

float Collider::MaxAbsScale() const {
    Vec3 s = transform().lossyScale();
    return std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
}

}  // namespace engine
