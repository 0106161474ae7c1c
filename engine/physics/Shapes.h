// World-space collision primitives and the exact tests between them: capsules (a sphere is a capsule
// whose two ends coincide) and oriented boxes. Colliders describe themselves as a short list of these;
// nothing here knows about objects, layers or contacts.
#pragma once
#include <span>

#include "engine/core/MathFwd.h"
#include "engine/core/Vec.h"
#include "engine/physics/Bounds.h"

namespace engine::geometry {

struct Primitive {
    enum class Kind { Capsule, Box };
    Kind kind = Kind::Capsule;
    // Capsule: the segment a-b swept by radius.
    Vec3 a;
    Vec3 b;
    float radius = 0;
    // Box: centre, three orthonormal axes and the half extents along them.
    Vec3 center;
    Vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    Vec3 halfExtents;

    static Primitive Sphere(Vec3 c, float r);
    static Primitive Capsule(Vec3 a, Vec3 b, float r);
    static Primitive Box(Vec3 c, const Vec3 (&axes)[3], Vec3 halfExtents);

    Bounds GetBounds() const;
    bool Contains(Vec3 p) const;
};

// Touching (distance zero, within a small tolerance) counts as overlapping.
bool Overlap(const Primitive& p, const Primitive& q);
bool Overlap(std::span<const Primitive> p, std::span<const Primitive> q);

struct RayResult {
    float distance = 0;
    Vec3 normal;
};
// The ray's entry into the primitive within [0, maxDistance]. A ray that starts inside does not hit it.
bool Raycast(const Primitive& p, const Ray& ray, float maxDistance, RayResult* out);
// The nearest entry into a shape made of several primitives; a ray that starts inside any of them
// misses the whole shape. The ray's direction must be unit length.
bool Raycast(std::span<const Primitive> shape, const Ray& ray, float maxDistance, RayResult* out);
// The box around every primitive; none gives an empty box at the origin.
Bounds BoundsOf(std::span<const Primitive> shape);

// Squared distance between the segments p0-p1 and q0-q1.
float SegmentSegmentSqDistance(Vec3 p0, Vec3 p1, Vec3 q0, Vec3 q1);
Vec3 ClosestPointOnSegment(Vec3 p, Vec3 a, Vec3 b);

}  // namespace engine::geometry
