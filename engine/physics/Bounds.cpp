/*
 * Narrows the stretch of the ray that lies inside the box one axis at a time, missing once nothing
 * is left.
 */
#include "engine/physics/Bounds.h"

#include <utility>

#include "engine/core/Math.h"

namespace engine {

bool Bounds::IntersectRay(const Ray& ray, float maxDistance) const {
    float tmin = 0, tmax = maxDistance;
    const float o[3] = {ray.origin.x - center.x, ray.origin.y - center.y, ray.origin.z - center.z};
    const float d[3] = {ray.direction.x, ray.direction.y, ray.direction.z};
    const float e[3] = {extents.x, extents.y, extents.z};
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to these faces never crosses them, so only its start matters.
        if (std::abs(d[i]) < 1e-12f) {
            if (o[i] < -e[i] || o[i] > e[i]) return false;
            continue;
        }
        float t1 = (-e[i] - o[i]) / d[i], t2 = (e[i] - o[i]) / d[i];
        if (t1 > t2) std::swap(t1, t2);
        // Starting 5 before the centre with extent 1, a unit ray has t from 4 to 6; tmin begins at
        // 0, so boxes behind it miss.
        tmin = std::max(tmin, t1);
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return false;
    }
    return true;
}

}  // namespace engine
