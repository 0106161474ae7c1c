// BoxCollider: a box in its object's space, turned by the object's world rotation and stretched by its
// world scale on each axis.
#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
public:
    INKDUEL_COMPONENT(BoxCollider)

    Vec3 center;
    Vec3 size{1, 1, 1};

    void AppendWorldPrimitives(std::vector<geometry::Primitive>& out) const override;
};

}  // namespace engine
