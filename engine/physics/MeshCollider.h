// MeshCollider: the baked shape of a drawn polyline, as a chain of capsules around its segments whose
// radius is half the line's width, narrowing from the start width to the end width. The points are in
// the object's space, so the shape moves, turns and scales with the object after baking (a drawn line
// copied into a hand at scale 6 keeps its collider). An unbaked collider has no shape.
#pragma once
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

class MeshCollider final : public Collider {
public:
    INKDUEL_COMPONENT(MeshCollider)

    // Replaces the shape; a single point becomes a ball, no points leave no shape.
    void BakeFromPolyline(const std::vector<Vec3>& points, float startWidth, float endWidth);
    void Clear();

    const std::vector<Vec3>& points() const { return points_; }
    // Half widths at each point.
    const std::vector<float>& radii() const { return radii_; }
    bool IsBaked() const { return !points_.empty(); }

    void AppendWorldPrimitives(std::vector<geometry::Primitive>& out) const override;

private:
    std::vector<Vec3> points_;
    std::vector<float> radii_;
};

}  // namespace engine
