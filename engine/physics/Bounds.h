// Bounds: an axis-aligned box in world space (centre and half extents), the broad phase of ray casts and
// contacts. A plain value; it knows nothing of colliders.
#pragma once
#include <algorithm>
#include <cmath>

#include "engine/core/MathFwd.h"
#include "engine/core/Vec.h"

namespace engine {

struct Bounds {
    Vec3 center;
    Vec3 extents;  // half the size on each axis

    Vec3 min() const { return center - extents; }
    Vec3 max() const { return center + extents; }
    Vec3 size() const { return extents * 2.f; }

    static Bounds FromMinMax(Vec3 lo, Vec3 hi) { return {(lo + hi) * 0.5f, (hi - lo) * 0.5f}; }

    void Encapsulate(const Bounds& o) {
        Vec3 lo = min(), hi = max(), olo = o.min(), ohi = o.max();
        *this = FromMinMax({std::min(lo.x, olo.x), std::min(lo.y, olo.y), std::min(lo.z, olo.z)},
                           {std::max(hi.x, ohi.x), std::max(hi.y, ohi.y), std::max(hi.z, ohi.z)});
    }
    // Touching faces count as intersecting, as touching shapes do.
    bool Intersects(const Bounds& o) const {
        return std::abs(center.x - o.center.x) <= extents.x + o.extents.x &&
               std::abs(center.y - o.center.y) <= extents.y + o.extents.y &&
               std::abs(center.z - o.center.z) <= extents.z + o.extents.z;
    }
    bool Contains(Vec3 p) const {
        return std::abs(p.x - center.x) <= extents.x && std::abs(p.y - center.y) <= extents.y &&
               std::abs(p.z - center.z) <= extents.z;
    }
    // True when the ray meets the box within maxDistance; a ray starting inside meets it at once.
    bool IntersectRay(const Ray& ray, float maxDistance) const;
};

}  // namespace engine
