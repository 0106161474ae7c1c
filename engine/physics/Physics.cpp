/*
 * Runs the scene queries by turning colliders into world primitives and handing those to the
 * geometry tests. Raycast and OverlapSphere share one filtered walk over the live colliders and
 * reuse one primitive buffer during it, while CheckOverlap compares just the two colliders it is
 * given, with no filter.
 */
#include "engine/physics/Physics.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/physics/Collider.h"

namespace engine {

GameObject* RaycastHit::gameObject() const {
    return collider ? &collider->gameObject() : nullptr;
}

namespace {

bool InMask(int layerMask, int layer) {
    // The shift is done on unsigned values with a count held to 0..31, which keeps it defined for
    // a negative mask and for any layer number. Mask 256 has bit 8 set, so it lets layer 8 through
    // and stops layer 9.
    return (static_cast<unsigned>(layerMask) >> (static_cast<unsigned>(layer) & 31u)) & 1u;
}

template <class Fn>
void ForEachCollider(int layerMask, Fn&& fn) {
    Engine::Current().ForEachLiveComponent<Collider>(ComponentKind::Collider, [&](Collider& col) {
        const GameObject& o = col.gameObject();
        // The cheap flag and layer tests come first, as IsParticipating walks up all the parents.
        if (o.activeInHierarchy() && InMask(layerMask, o.layer()) && col.IsParticipating()) fn(col);
    });
}

}  // namespace

namespace Physics {

bool Raycast(const Ray& ray, float maxDistance, int layerMask, RaycastHit* hit) {
    float len = ray.direction.Length();
    // No direction, a negative distance or a NaN distance counts as a miss, and hit is left
    // untouched.
    if (len < 1e-12f || !(maxDistance >= 0)) return false;
    const Ray unit{ray.origin, ray.direction / len};
    Collider* bestCollider = nullptr;
    geometry::RayResult best;
    std::vector<geometry::Primitive> prims;
    ForEachCollider(layerMask, [&](Collider& c) {
        prims.clear();
        c.AppendWorldPrimitives(prims);
        if (prims.empty()) return;
        // Ties go to the collider met first in scene order.
        float limit = bestCollider ? best.distance : maxDistance;
        // The box test only rules colliders out; the exact test below decides. The limit shrinks
        // with each nearer hit, so after a hit at 4 a box first met at 6 is skipped without
        // testing its shape.
        if (!geometry::BoundsOf(prims).IntersectRay(unit, limit)) return;
        geometry::RayResult r;
        if (geometry::Raycast(prims, unit, limit, &r) && (!bestCollider || r.distance < best.distance)) {
            best = r;
            bestCollider = &c;
        }
    });
    if (!bestCollider) return false;
    if (hit) {
        hit->collider = bestCollider;
        hit->distance = best.distance;
        hit->point = unit.GetPoint(best.distance);
        hit->normal = best.normal;
    }
    return true;
}

std::vector<Collider*> OverlapSphere(Vec3 center, float radius, int layerMask) {
    std::vector<Collider*> out;
    const geometry::Primitive ball = geometry::Primitive::Sphere(center, std::abs(radius));
    std::vector<geometry::Primitive> prims;
    ForEachCollider(layerMask, [&](Collider& c) {
        prims.clear();
        c.AppendWorldPrimitives(prims);
        // A collider without primitives has nothing to overlap the ball with. Each collider is
        // visited once, so a chain of many capsules is still listed once.
        if (geometry::Overlap(std::span(&ball, 1), prims)) out.push_back(&c);
    });
    return out;
}

bool CheckOverlap(const Collider& a, const Collider& b) {
    std::vector<geometry::Primitive> pa, pb;
    a.AppendWorldPrimitives(pa);
    b.AppendWorldPrimitives(pb);
    return geometry::Overlap(pa, pb);
}

}  // namespace Physics

}  // namespace engine
