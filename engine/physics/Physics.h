// Physics queries over the live scenes (the played one and the persistent one, never the template
// store): ray casts and sphere overlaps against enabled colliders of active objects, filtered by the
// object's layer bit. Triggers are hit too. The queries read the scene as it stands; they keep nothing.
#pragma once
#include <limits>
#include <vector>

#include "engine/core/MathFwd.h"
#include "engine/core/Vec.h"
#include "engine/physics/Layers.h"

namespace engine {

class Collider;
class GameObject;

struct RaycastHit {
    Collider* collider = nullptr;
    Vec3 point;
    Vec3 normal;
    float distance = 0;
    GameObject* gameObject() const;
};

namespace Physics {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

// The nearest hit within maxDistance; hit may be null. A collider the ray starts inside is not hit.
bool Raycast(const Ray& ray, float maxDistance = kInfinity, int layerMask = LayerMask::kAllLayers,
             RaycastHit* hit = nullptr);
// Every participating collider touching the ball, in scene order.
std::vector<Collider*> OverlapSphere(Vec3 center, float radius, int layerMask = LayerMask::kAllLayers);
// Whether the two shapes touch, whatever their flags, layers or bodies.
bool CheckOverlap(const Collider& a, const Collider& b);

}  // namespace Physics

}  // namespace engine
