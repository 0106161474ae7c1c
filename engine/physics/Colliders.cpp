// The world shapes of the concrete colliders.
#include <algorithm>
#include <cmath>

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

using geometry::Primitive;

namespace {
float Axis(Vec3 v, int i) {
    return i == 0 ? v.x : (i == 1 ? v.y : v.z);
}
constexpr Vec3 kUnit[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
}  // namespace

void SphereCollider::AppendWorldPrimitives(std::vector<Primitive>& out) const {
    // A ball cannot become an ellipsoid, so an uneven scale of (1, 3, 2) triples the radius on
    // every axis.
    out.push_back(Primitive::Sphere(transform().TransformPoint(center), std::abs(radius) * MaxAbsScale()));
}

void CapsuleCollider::AppendWorldPrimitives(std::vector<Primitive>& out) const {
    INKDUEL_ASSERT(direction >= 0 && direction <= 2, "PHYSICS", "capsule direction is an axis index");
    // The index reads kUnit below, so it is held to 0..2 whatever value the public field has.
    const int d = std::clamp(direction, 0, 2);
    const Vec3 s = transform().lossyScale();
    float across = 0;
    for (int i = 0; i < 3; ++i)
        if (i != d) across = std::max(across, std::abs(Axis(s, i)));
    const float r = std::abs(radius) * across;
    // half runs from the centre to the middle of an end cap, so the cap radius comes off. Radius
    // 0.5, height 2 and direction 1 at scale (1, 3, 2) give r = 1 and half = 3 - 1 = 2, a whole
    // length of 6. When the height is less than the two caps, half stops at 0 and the capsule
    // becomes a ball.
    const float half = std::max(0.f, std::abs(height) * std::abs(Axis(s, d)) * 0.5f - r);
    const Vec3 c = transform().TransformPoint(center);
    const Vec3 axis = transform().rotation() * kUnit[d];
    out.push_back(Primitive::Capsule(c - axis * half, c + axis * half, r));
}

void BoxCollider::AppendWorldPrimitives(std::vector<Primitive>& out) const {
    const Quat q = transform().rotation();
    const Vec3 s = transform().lossyScale();
    const Vec3 axes[3] = {q * kUnit[0], q * kUnit[1], q * kUnit[2]};
    // The axes carry only the rotation and the scale goes into the half sizes. The absolute value
    // keeps these from going negative on a mirrored object: size 2 at scale -3 gives 3.
    const Vec3 half{std::abs(size.x * s.x) * 0.5f, std::abs(size.y * s.y) * 0.5f,
                    std::abs(size.z * s.z) * 0.5f};
    out.push_back(Primitive::Box(transform().TransformPoint(center), axes, half));
}

void MeshCollider::BakeFromPolyline(const std::vector<Vec3>& points, float startWidth, float endWidth) {
    points_ = points;
    // radii_ runs parallel to points_, one entry for each point; AppendWorldPrimitives indexes
    // both with the same i.
    radii_.assign(points.size(), 0.f);
    // The width runs from start to end along the line's length, as a drawn line's does.
    float total = 0;
    for (size_t i = 1; i < points.size(); ++i) total += Vec3::Distance(points[i - 1], points[i]);
    float along = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        if (i > 0) along += Vec3::Distance(points[i - 1], points[i]);
        // Points at 0, 1 and 4 along a line get t = 0, 0.25 and 1, so widths from 4 to 0 give
        // radii 2, 1.5 and 0. When all points coincide the total is 0, and each takes the start
        // width instead of dividing by zero.
        float t = total > 0 ? along / total : 0.f;
        radii_[i] = std::abs(Lerp(startWidth, endWidth, t)) * 0.5f;
    }
}

void MeshCollider::Clear() {
    points_.clear();
    radii_.clear();
}

void MeshCollider::AppendWorldPrimitives(std::vector<Primitive>& out) const {
    if (points_.empty()) return;
    const Mat4 m = transform().LocalToWorld();
    // The matrix places the points with the full scale of each axis, but a radius can only take
    // one factor, the largest.
    const float scale = MaxAbsScale();
    if (points_.size() == 1) {
        out.push_back(Primitive::Sphere(m.MultiplyPoint(points_[0]), radii_[0] * scale));
        return;
    }
    // Each world point is computed once and carried over as the start of the next segment, so n
    // points give n - 1 capsules.
    Vec3 prev = m.MultiplyPoint(points_[0]);
    for (size_t i = 1; i < points_.size(); ++i) {
        Vec3 next = m.MultiplyPoint(points_[i]);
        // The wider end covers the segment: a tapering line never loses contact at its thick end.
        out.push_back(Primitive::Capsule(prev, next, std::max(radii_[i - 1], radii_[i]) * scale));
        prev = next;
    }
}

}  // namespace engine
