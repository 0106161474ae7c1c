// SphereCollider: a ball in its object's space; the radius grows with the largest world scale axis.
#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider final : public Collider {
public:
    INKDUEL_COMPONENT(SphereCollider)

    Vec3 center;
    float radius = 0.5f;

    void AppendWorldPrimitives(std::vector<geometry::Primitive>& out) const override;
};

}  // namespace engine
