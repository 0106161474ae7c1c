/*
 * Tests capsules and oriented boxes against each other and against rays. A pair goes by kind to a
 * capsule-capsule, capsule-box or box-box test; the list version first compares axis-aligned
 * bounds and runs the exact test only on pairs whose bounds meet. Box tests move points into the
 * box's own frame, where the box is centred on the origin and reaches plus or minus its half
 * extents. No state is kept between calls. The capsule ray tests leave the squared length of the
 * direction out of their quadratics, so it must be 1.
 */
#include "engine/physics/Shapes.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Math.h"

namespace engine::geometry {

namespace {

// Shapes that meet within this gap count as touching, so exact contact survives float rounding.
constexpr float kTouch = 1e-4f;
// Lengths squared and direction components below this count as zero, which keeps them out of the
// divisions.
constexpr float kTiny = 1e-12f;

float Component(Vec3 v, int i) {
    return i == 0 ? v.x : (i == 1 ? v.y : v.z);
}

// The dot products are coordinates only because the axes are orthonormal; scaled axes would
// distort every distance measured afterwards.
Vec3 ToBoxSpace(const Primitive& box, Vec3 p) {
    Vec3 d = p - box.center;
    return {Vec3::Dot(d, box.axes[0]), Vec3::Dot(d, box.axes[1]), Vec3::Dot(d, box.axes[2])};
}

// Only the part of a coordinate beyond the box adds up, so a point inside or on a face gives
// exactly 0 and callers may compare with 0. With h = (1,1,1), p = (3,0,-2) gives 4 + 0 + 1 = 5.
float SqDistancePointAabb(Vec3 p, Vec3 h) {
    float sum = 0;
    for (int i = 0; i < 3; ++i) {
        float v = Component(p, i), e = Component(h, i);
        float excess = v < -e ? -e - v : (v > e ? v - e : 0.f);
        sum += excess * excess;
    }
    return sum;
}

// Clips the parameter range [0, 1] by one pair of faces after another; the segment hits if
// something is left. From x = -3 to x = 1 with e = 1, the x faces leave [0.5, 1].
bool SegmentHitsAabb(Vec3 p0, Vec3 p1, Vec3 h) {
    Vec3 d = p1 - p0;
    float tmin = 0, tmax = 1;
    for (int i = 0; i < 3; ++i) {
        float o = Component(p0, i), di = Component(d, i), e = Component(h, i);
        // Parallel to these faces, the segment is between them for its whole length or not at all,
        // and dividing by di would give infinities or NaN.
        if (std::abs(di) < kTiny) {
            if (o < -e || o > e) return false;
            continue;
        }
        float t1 = (-e - o) / di, t2 = (e - o) / di;
        if (t1 > t2) std::swap(t1, t2);
        tmin = std::max(tmin, t1);
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return false;
    }
    return true;
}

// The distance from a point moving along a segment to a convex box is convex in the segment
// parameter, so a golden-section search finds its minimum.
float SqDistanceSegmentAabb(Vec3 p0, Vec3 p1, Vec3 h) {
    // A crossing has a whole stretch at distance 0; answering it here gives an exact 0 and skips
    // the search.
    if (SegmentHitsAabb(p0, p1, h)) return 0;
    auto f = [&](float t) { return SqDistancePointAabb(Vec3::Lerp(p0, p1, t), h); };
    // The inverse golden ratio lets one inner point be reused, so each step costs one new
    // evaluation. From 0.382 and 0.618, keeping the left part makes 0.382 the new x2 and needs
    // only x1 = 0.236.
    constexpr float kRatio = 0.6180339887f;
    float lo = 0, hi = 1;
    float x1 = hi - kRatio * (hi - lo), x2 = lo + kRatio * (hi - lo);
    float f1 = f(x1), f2 = f(x2);
    for (int i = 0; i < 48; ++i) {
        if (f1 < f2) {
            hi = x2, x2 = x1, f2 = f1;
            x1 = hi - kRatio * (hi - lo), f1 = f(x1);
        } else {
            lo = x1, x1 = x2, f1 = f2;
            x2 = lo + kRatio * (hi - lo), f2 = f(x2);
        }
    }
    // The search never evaluates t = 0 or t = 1 itself, yet the nearest point is often an end of
    // the segment.
    return std::min({f(0), f(1), f1, f2});
}

bool CapsuleCapsule(const Primitive& p, const Primitive& q) {
    // Two capsules touch when their segments are no farther apart than both radii together;
    // comparing squares saves the root.
    float r = p.radius + q.radius + kTouch;
    return SegmentSegmentSqDistance(p.a, p.b, q.a, q.b) <= r * r;
}

bool CapsuleBox(const Primitive& c, const Primitive& box) {
    float r = c.radius + kTouch;
    return SqDistanceSegmentAabb(ToBoxSpace(box, c.a), ToBoxSpace(box, c.b), box.halfExtents) <= r * r;
}

// Separating axes: the three faces of each box and the nine edge cross products.
bool BoxBox(const Primitive& p, const Primitive& q) {
    const Vec3 t = q.center - p.center;
    // The axis is scaled to unit length so that kTouch is a real distance on it too, as cross
    // products are shorter than 1 for slanted edges. Each box projects to a half-length, rp or rq.
    // Aligned boxes with half extents 1 and centres 3 apart on x are separated, as 3 > 1 + 1 +
    // kTouch.
    auto separated = [&](Vec3 axis) {
        float len = axis.Length();
        if (len < 1e-6f) return false;  // parallel edges: covered by the face axes
        axis = axis / len;
        float rp = 0, rq = 0;
        for (int k = 0; k < 3; ++k) {
            rp += Component(p.halfExtents, k) * std::abs(Vec3::Dot(p.axes[k], axis));
            rq += Component(q.halfExtents, k) * std::abs(Vec3::Dot(q.axes[k], axis));
        }
        return std::abs(Vec3::Dot(t, axis)) > rp + rq + kTouch;
    };
    for (int i = 0; i < 3; ++i)
        if (separated(p.axes[i]) || separated(q.axes[i])) return false;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (separated(Vec3::Cross(p.axes[i], q.axes[j]))) return false;
    return true;
}

// Takes the smaller root of t² + 2bt + k = 0. A ray 5 in front of the centre of a ball of radius 1
// has b = -5, k = 24 and disc = 1, so t = 4. `t` is written only on a hit.
bool RaySphere(Vec3 c, float r, const Ray& ray, float* t) {
    Vec3 m = ray.origin - c;
    float b = Vec3::Dot(m, ray.direction);
    float k = Vec3::Dot(m, m) - r * r;
    if (k < 0) return false;  // starts inside
    if (b > 0) return false;  // outside and heading away
    float disc = b * b - k;
    if (disc < 0) return false;
    *t = std::max(0.f, -b - std::sqrt(disc));
    return true;
}

bool RayCapsule(const Primitive& c, const Ray& ray, float maxDistance, RayResult* out) {
    if (c.Contains(ray.origin)) return false;
    float best = std::numeric_limits<float>::infinity();
    float t;
    if (RaySphere(c.a, c.radius, ray, &t)) best = std::min(best, t);
    if (RaySphere(c.b, c.radius, ray, &t)) best = std::min(best, t);
    // The side of the cylinder; its flat ends lie inside the end spheres.
    Vec3 ba = c.b - c.a, oa = ray.origin - c.a;
    float baba = Vec3::Dot(ba, ba);
    // A sphere has both ends in one point, so there is no side to test and the end spheres alone
    // decide.
    if (baba > kTiny) {
        float bard = Vec3::Dot(ba, ray.direction), baoa = Vec3::Dot(ba, oa);
        // The quadratic for an endless cylinder, multiplied by baba so the axis need not be
        // normalised. For the axis (0,0,0)-(0,2,0), radius 1 and a ray from (5,1,0) along -x, qa =
        // 4, qb = -20, qc = 96 and h = 16, so tc = (20 - 4) / 4 = 4.
        float qa = baba - bard * bard;
        float qb = baba * Vec3::Dot(ray.direction, oa) - baoa * bard;
        float qc = baba * Vec3::Dot(oa, oa) - baoa * baoa - c.radius * c.radius * baba;
        float h = qb * qb - qa * qc;
        // qa shrinks to zero as the ray turns parallel to the axis; such a ray can enter only
        // through an end sphere.
        if (qa > kTiny * baba && h >= 0) {
            float tc = (-qb - std::sqrt(h)) / qa;
            float y = baoa + tc * bard;
            // y is the position along the axis times its length, so 0 to baba spans the real side.
            // Beyond that the hit lies on the endless cylinder only.
            if (tc >= 0 && y >= 0 && y <= baba) best = std::min(best, tc);
        }
    }
    if (!std::isfinite(best) || best > maxDistance) return false;
    Vec3 p = ray.GetPoint(best);
    out->distance = best;
    // Measuring from the nearest point of the axis gives the right normal for both the side and
    // the round ends.
    out->normal = (p - ClosestPointOnSegment(p, c.a, c.b)).Normalized();
    return true;
}

bool RayBox(const Primitive& box, const Ray& ray, float maxDistance, RayResult* out) {
    Vec3 o = ToBoxSpace(box, ray.origin);
    Vec3 d = {Vec3::Dot(ray.direction, box.axes[0]), Vec3::Dot(ray.direction, box.axes[1]),
              Vec3::Dot(ray.direction, box.axes[2])};
    if (SqDistancePointAabb(o, box.halfExtents) == 0) return false;  // starts inside
    float tmin = 0, tmax = maxDistance;
    int enterAxis = -1;
    for (int i = 0; i < 3; ++i) {
        float oi = Component(o, i), di = Component(d, i), e = Component(box.halfExtents, i);
        if (std::abs(di) < kTiny) {
            if (oi < -e || oi > e) return false;
            continue;
        }
        float t1 = (-e - oi) / di, t2 = (e - oi) / di;
        if (t1 > t2) std::swap(t1, t2);
        // The ray is in the box once it has entered all three pairs of faces, so the latest entry
        // is the hit and its axis gives the normal.
        if (t1 > tmin) tmin = t1, enterAxis = i;
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return false;
    }
    if (enterAxis < 0) return false;
    out->distance = tmin;
    // A ray moving along the positive axis enters through the negative face, so the normal points
    // against its motion.
    out->normal = box.axes[enterAxis] * (Component(d, enterAxis) > 0 ? -1.f : 1.f);
    return true;
}

}  // namespace

Primitive Primitive::Sphere(Vec3 c, float r) {
    return Capsule(c, c, r);
}

Primitive Primitive::Capsule(Vec3 a, Vec3 b, float r) {
    Primitive p;
    p.kind = Kind::Capsule;
    p.a = a;
    p.b = b;
    p.radius = r;
    return p;
}

Primitive Primitive::Box(Vec3 c, const Vec3 (&axes)[3], Vec3 halfExtents) {
    Primitive p;
    p.kind = Kind::Box;
    p.center = c;
    for (int i = 0; i < 3; ++i) p.axes[i] = axes[i];
    p.halfExtents = halfExtents;
    return p;
}

Bounds Primitive::GetBounds() const {
    if (kind == Kind::Capsule) {
        Vec3 r{radius, radius, radius};
        Vec3 lo{std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
        Vec3 hi{std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
        return Bounds::FromMinMax(lo - r, hi + r);
    }
    // Each world extent is the sum of what the three box axes contribute to it. A cube with half
    // extents 1 turned 45 degrees about z gets 0.707 + 0.707 = 1.414 in x and y, and 1 in z.
    Vec3 e;
    for (int i = 0; i < 3; ++i) {
        Vec3 axis = axes[i] * Component(halfExtents, i);
        e += Vec3{std::abs(axis.x), std::abs(axis.y), std::abs(axis.z)};
    }
    return {center, e};
}

// A point exactly on the surface is outside a capsule but inside a box, so a ray starting on a
// capsule's surface can still hit it at distance 0.
bool Primitive::Contains(Vec3 p) const {
    if (kind == Kind::Capsule) return (p - ClosestPointOnSegment(p, a, b)).SqrLength() < radius * radius;
    return SqDistancePointAabb(ToBoxSpace(*this, p), halfExtents) == 0;
}

bool Overlap(const Primitive& p, const Primitive& q) {
    using K = Primitive::Kind;
    if (p.kind == K::Capsule && q.kind == K::Capsule) return CapsuleCapsule(p, q);
    if (p.kind == K::Capsule) return CapsuleBox(p, q);
    if (q.kind == K::Capsule) return CapsuleBox(q, p);
    return BoxBox(p, q);
}

bool Overlap(std::span<const Primitive> p, std::span<const Primitive> q) {
    for (const Primitive& a : p) {
        Bounds ba = a.GetBounds();
        // Grown by the touch tolerance, or the bounds check would drop pairs that the exact test
        // accepts as touching.
        ba.extents += Vec3{kTouch, kTouch, kTouch};
        for (const Primitive& b : q)
            if (ba.Intersects(b.GetBounds()) && Overlap(a, b)) return true;
    }
    return false;
}

bool Raycast(const Primitive& p, const Ray& ray, float maxDistance, RayResult* out) {
    return p.kind == Primitive::Kind::Capsule ? RayCapsule(p, ray, maxDistance, out)
                                              : RayBox(p, ray, maxDistance, out);
}

bool Raycast(std::span<const Primitive> shape, const Ray& ray, float maxDistance, RayResult* out) {
    // All primitives are checked before any is hit, since each ray test knows only its own
    // primitive and would report a neighbour seen from within the shape.
    for (const Primitive& p : shape)
        if (p.Contains(ray.origin)) return false;
    bool found = false;
    RayResult best;
    for (const Primitive& p : shape) {
        RayResult r;
        // The best distance so far becomes the limit for the rest; on a tie the earlier primitive
        // stays.
        if (Raycast(p, ray, found ? best.distance : maxDistance, &r) &&
            (!found || r.distance < best.distance)) {
            best = r;
            found = true;
        }
    }
    // `out` may be null here, unlike in the single-primitive version, and is left alone on a miss.
    if (found && out) *out = best;
    return found;
}

Bounds BoundsOf(std::span<const Primitive> shape) {
    if (shape.empty()) return {};
    // Starts from the first primitive, because growing an empty box would always take in the
    // origin.
    Bounds b = shape[0].GetBounds();
    for (size_t i = 1; i < shape.size(); ++i) b.Encapsulate(shape[i].GetBounds());
    return b;
}

Vec3 ClosestPointOnSegment(Vec3 p, Vec3 a, Vec3 b) {
    Vec3 ab = b - a;
    float len2 = Vec3::Dot(ab, ab);
    // Both ends coincide, so `a` is the answer and the division is avoided.
    if (len2 < kTiny) return a;
    float t = std::clamp(Vec3::Dot(p - a, ab) / len2, 0.f, 1.f);
    return a + ab * t;
}

float SegmentSegmentSqDistance(Vec3 p0, Vec3 p1, Vec3 q0, Vec3 q1) {
    Vec3 d1 = p1 - p0, d2 = q1 - q0, r = p0 - q0;
    float a = Vec3::Dot(d1, d1), e = Vec3::Dot(d2, d2), f = Vec3::Dot(d2, r);
    float s = 0, t = 0;
    if (a <= kTiny && e <= kTiny) return Vec3::Dot(r, r);
    if (a <= kTiny) {
        t = std::clamp(f / e, 0.f, 1.f);
    } else {
        float c = Vec3::Dot(d1, r);
        if (e <= kTiny) {
            s = std::clamp(-c / a, 0.f, 1.f);
        } else {
            float b = Vec3::Dot(d1, d2);
            float denom = a * e - b * b;
            // For parallel segments denom falls to zero and no single s is best, so s = 0 is taken
            // and t follows from it.
            s = denom > kTiny * a * e ? std::clamp((b * f - c * e) / denom, 0.f, 1.f) : 0.f;
            // The best t for this s. If it falls off the second segment, t is fixed at that end
            // and s is solved again. For (0,0,0)-(4,0,0) and (1,1,0)-(1,3,0), s = 0.25 gives t =
            // -0.5; t becomes 0, s stays 0.25 and the squared distance is 1.
            t = (b * s + f) / e;
            if (t < 0) {
                t = 0;
                s = std::clamp(-c / a, 0.f, 1.f);
            } else if (t > 1) {
                t = 1;
                s = std::clamp((b - c) / a, 0.f, 1.f);
            }
        }
    }
    Vec3 diff = (p0 + d1 * s) - (q0 + d2 * t);
    return Vec3::Dot(diff, diff);
}

}  // namespace engine::geometry
