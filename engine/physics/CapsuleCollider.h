// CapsuleCollider: a capsule along one of its object's axes (0 x, 1 y, 2 z). height is the whole
// length, end caps included; it scales with that axis, the radius with the largest of the other two.
#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider final : public Collider {
public:
    INKDUEL_COMPONENT(CapsuleCollider)

    Vec3 center;
    float radius = 0.5f;
    float height = 2.f;
    int direction = 1;

    void AppendWorldPrimitives(std::vector<geometry::Primitive>& out) const override;
};

}  // namespace engine
