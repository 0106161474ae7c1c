/*
 * Does the rotation, colour and matrix arithmetic, with no state kept between calls. Vectors are
 * columns, so in a product of matrices or quaternions the right factor acts first. Angles enter in
 * degrees: AngleAxis turns them into quaternions, Euler chains three of those, and EulerAngles
 * reads angles back. TRS combines such a rotation with position and scale into a matrix, which
 * MultiplyPoint and MultiplyVector apply and Inverse undoes.
 */
#include "engine/core/Math.h"

namespace engine {

// A quaternion acts on a vector from both sides, so it stores half the angle: 90 degrees about y
// gives roughly {0, 0.707, 0, 0.707}.
Quat Quat::AngleAxis(float degrees, Vec3 axis) {
    Vec3 n = axis.Normalized();
    float half = degrees * kDeg2Rad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quat Quat::Euler(Vec3 d) {
    // Rotation about z first, then x, then y: q = qy * qx * qz.
    return AngleAxis(d.y, {0, 1, 0}) * AngleAxis(d.x, {1, 0, 0}) * AngleAxis(d.z, {0, 0, 1});
}

// Result lies in [0, 360). fmod keeps the sign of its input, so -90 stays -90 and becomes 270.
// Values within 1e-4 of a full turn fold to 0, so rounding noise around zero does not show up as
// 359.9999.
static float Wrap360(float deg) {
    float r = std::fmod(deg, 360.f);
    if (r < 0) r += 360.f;
    if (r >= 360.f - 1e-4f) r = 0;
    return r;
}

// Yields the same rotation, not always the same angles: asin limits x to -90..90 before wrapping,
// so Euler({100, 0, 0}) comes back as about (80, 180, 180).
Vec3 Quat::EulerAngles() const {
    // Inverse of Euler(): R = Ry * Rx * Rz, read off the rotated basis vectors.
    Vec3 ex = *this * Vec3{1, 0, 0}, ey = *this * Vec3{0, 1, 0}, ez = *this * Vec3{0, 0, 1};
    // Rounding can push the component slightly past 1, where asin returns NaN.
    float sinX = std::clamp(-ez.y, -1.f, 1.f);
    float ax = std::asin(sinX) * kRad2Deg, ay, az;
    // With x at 90 or -90 degrees, y and z turn about the same axis and cannot be told apart. The
    // whole turn goes to y: Euler({90, 30, 10}) reads back as about (90, 20, 0).
    if (std::fabs(sinX) > 0.99999f) {
        ay = std::atan2(-ex.z, ex.x) * kRad2Deg;
        az = 0;
    } else {
        ay = std::atan2(ez.x, ez.z) * kRad2Deg;
        az = std::atan2(ex.y, ey.y) * kRad2Deg;
    }
    return {Wrap360(ax), Wrap360(ay), Wrap360(az)};
}

Quat Quat::operator*(Quat o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

// Short form of q * v * conjugate(q), valid for unit quaternions only. For 90 degrees about y and
// v = (0, 0, 1), t is (1.414, 0, 0) and the sum is (1, 0, 0).
Vec3 Quat::operator*(Vec3 v) const {
    Vec3 u{x, y, z};
    Vec3 t = Vec3::Cross(u, v) * 2.f;
    return v + t * w + Vec3::Cross(u, t);
}

Quat Quat::Slerp(Quat a, Quat b, float t) {
    float d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // q and -q are the same rotation; flipping b takes the shorter arc. From 0 to 350 degrees
    // about one axis this turns back 10 instead of forward 350.
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    float wa, wb;
    // Below about 1.8 degrees between the two, sin(th) approaches zero and the division loses
    // precision, or is 0/0 for equal inputs. Linear weights are close enough there.
    if (d > 0.9995f) {
        wa = 1 - t;
        wb = t;
    } else {
        float th = std::acos(d), s = std::sin(th);
        wa = std::sin((1 - t) * th) / s;
        wb = std::sin(t * th) / s;
    }
    Quat r{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
    // Linear weights cut across the arc and shorten the result, so it is brought back to unit
    // length.
    float n = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z + r.w * r.w);
    return {r.x / n, r.y / n, r.z / n, r.w / n};
}

Color32 Color32::From(Color c) {
    // Rounds half away from zero as lround does, without the library call on every vertex: below 256
    // the fraction of a float is exact. NaN gives 0, as lround's result cast to a byte does.
    auto q = [](float v) {
        float y = Clamp01(v) * 255.f;
        // The negated comparison also catches NaN, which must not reach the integer cast.
        if (!(y >= 0.f)) return uint8_t{0};
        // 0.5 scales to 127.5: whole is 127, the fraction 0.5 rounds up, giving 128. An input of 1
        // gives exactly 255, so the sum cannot overflow the byte.
        int whole = static_cast<int>(y);
        return static_cast<uint8_t>(whole + (y - static_cast<float>(whole) >= 0.5f ? 1 : 0));
    };
    return {q(c.r), q(c.g), q(c.b), q(c.a)};
}

Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += (*this)(row, k) * o(k, col);
            r(row, col) = s;
        }
    return r;
}

// Treats p as (x, y, z, 1), so translation applies. The divide by w matters for projections; a
// point with w of 0 has no finite image and is returned undivided.
Vec3 Mat4::MultiplyPoint(Vec3 p) const {
    const Mat4& a = *this;
    float x = a(0, 0) * p.x + a(0, 1) * p.y + a(0, 2) * p.z + a(0, 3);
    float y = a(1, 0) * p.x + a(1, 1) * p.y + a(1, 2) * p.z + a(1, 3);
    float z = a(2, 0) * p.x + a(2, 1) * p.y + a(2, 2) * p.z + a(2, 3);
    float w = a(3, 0) * p.x + a(3, 1) * p.y + a(3, 2) * p.z + a(3, 3);
    if (w != 0 && w != 1) return {x / w, y / w, z / w};
    return {x, y, z};
}

// For directions: translation is ignored, but scale still changes the length.
Vec3 Mat4::MultiplyVector(Vec3 v) const {
    const Mat4& a = *this;
    return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z, a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z,
            a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z};
}

Mat4 Mat4::Inverse() const {
    // Cofactor expansion; fine for the few inversions a frame needs.
    const float* s = m;
    float inv[16];
    // inv receives the cofactors already transposed; dividing them by the determinant gives the
    // inverse.
    inv[0] = s[5] * s[10] * s[15] - s[5] * s[11] * s[14] - s[9] * s[6] * s[15] + s[9] * s[7] * s[14] +
             s[13] * s[6] * s[11] - s[13] * s[7] * s[10];
    inv[4] = -s[4] * s[10] * s[15] + s[4] * s[11] * s[14] + s[8] * s[6] * s[15] - s[8] * s[7] * s[14] -
             s[12] * s[6] * s[11] + s[12] * s[7] * s[10];
    inv[8] = s[4] * s[9] * s[15] - s[4] * s[11] * s[13] - s[8] * s[5] * s[15] + s[8] * s[7] * s[13] +
             s[12] * s[5] * s[11] - s[12] * s[7] * s[9];
    inv[12] = -s[4] * s[9] * s[14] + s[4] * s[10] * s[13] + s[8] * s[5] * s[14] - s[8] * s[6] * s[13] -
              s[12] * s[5] * s[10] + s[12] * s[6] * s[9];
    inv[1] = -s[1] * s[10] * s[15] + s[1] * s[11] * s[14] + s[9] * s[2] * s[15] - s[9] * s[3] * s[14] -
             s[13] * s[2] * s[11] + s[13] * s[3] * s[10];
    inv[5] = s[0] * s[10] * s[15] - s[0] * s[11] * s[14] - s[8] * s[2] * s[15] + s[8] * s[3] * s[14] +
             s[12] * s[2] * s[11] - s[12] * s[3] * s[10];
    inv[9] = -s[0] * s[9] * s[15] + s[0] * s[11] * s[13] + s[8] * s[1] * s[15] - s[8] * s[3] * s[13] -
             s[12] * s[1] * s[11] + s[12] * s[3] * s[9];
    inv[13] = s[0] * s[9] * s[14] - s[0] * s[10] * s[13] - s[8] * s[1] * s[14] + s[8] * s[2] * s[13] +
              s[12] * s[1] * s[10] - s[12] * s[2] * s[9];
    inv[2] = s[1] * s[6] * s[15] - s[1] * s[7] * s[14] - s[5] * s[2] * s[15] + s[5] * s[3] * s[14] +
             s[13] * s[2] * s[7] - s[13] * s[3] * s[6];
    inv[6] = -s[0] * s[6] * s[15] + s[0] * s[7] * s[14] + s[4] * s[2] * s[15] - s[4] * s[3] * s[14] -
             s[12] * s[2] * s[7] + s[12] * s[3] * s[6];
    inv[10] = s[0] * s[5] * s[15] - s[0] * s[7] * s[13] - s[4] * s[1] * s[15] + s[4] * s[3] * s[13] +
              s[12] * s[1] * s[7] - s[12] * s[3] * s[5];
    inv[14] = -s[0] * s[5] * s[14] + s[0] * s[6] * s[13] + s[4] * s[1] * s[14] - s[4] * s[2] * s[13] -
              s[12] * s[1] * s[6] + s[12] * s[2] * s[5];
    inv[3] = -s[1] * s[6] * s[11] + s[1] * s[7] * s[10] + s[5] * s[2] * s[11] - s[5] * s[3] * s[10] -
             s[9] * s[2] * s[7] + s[9] * s[3] * s[6];
    inv[7] = s[0] * s[6] * s[11] - s[0] * s[7] * s[10] - s[4] * s[2] * s[11] + s[4] * s[3] * s[10] +
             s[8] * s[2] * s[7] - s[8] * s[3] * s[6];
    inv[11] = -s[0] * s[5] * s[11] + s[0] * s[7] * s[9] + s[4] * s[1] * s[11] - s[4] * s[3] * s[9] -
              s[8] * s[1] * s[7] + s[8] * s[3] * s[5];
    inv[15] = s[0] * s[5] * s[10] - s[0] * s[6] * s[9] - s[4] * s[1] * s[10] + s[4] * s[2] * s[9] +
              s[8] * s[1] * s[6] - s[8] * s[2] * s[5];
    float det = s[0] * inv[0] + s[1] * inv[4] + s[2] * inv[8] + s[3] * inv[12];
    Mat4 r;
    // A singular matrix, such as one with a zero scale axis, yields a default Mat4 instead of
    // infinities.
    if (det == 0) return r;
    for (int i = 0; i < 16; ++i) r.m[i] = inv[i] / det;
    return r;
}

// Scales, then rotates, then translates. With t = (5, 0, 0), 90 degrees about y and s = (1, 1, 2),
// the point (0, 0, 1) goes to (0, 0, 2), (2, 0, 0) and (7, 0, 0). The bottom row stays at Mat4's
// default.
Mat4 Mat4::TRS(Vec3 t, Quat r, Vec3 s) {
    Mat4 out;
    Vec3 ax = r * Vec3{1, 0, 0}, ay = r * Vec3{0, 1, 0}, az = r * Vec3{0, 0, 1};
    out(0, 0) = ax.x * s.x;
    out(1, 0) = ax.y * s.x;
    out(2, 0) = ax.z * s.x;
    out(0, 1) = ay.x * s.y;
    out(1, 1) = ay.y * s.y;
    out(2, 1) = ay.z * s.y;
    out(0, 2) = az.x * s.z;
    out(1, 2) = az.y * s.z;
    out(2, 2) = az.z * s.z;
    out(0, 3) = t.x;
    out(1, 3) = t.y;
    out(2, 3) = t.z;
    return out;
}

Mat4 Mat4::Perspective(float fovY, float aspect, float n, float f) {
    // Left-handed view space (+z forward) into GL clip space.
    Mat4 r;
    float t = 1.f / std::tan(fovY * kDeg2Rad * 0.5f);
    r(0, 0) = t / aspect;
    r(1, 1) = t;
    // Depth n maps to -1 and f to 1 after the divide. For n = 1, f = 3 the terms are 2 and -3: z =
    // 1 gives -1/1, z = 3 gives 3/3. n and f must differ.
    r(2, 2) = (f + n) / (f - n);
    r(2, 3) = -2.f * f * n / (f - n);
    // Copies view z into w, so the later divide shrinks distant points.
    r(3, 2) = 1.f;
    r(3, 3) = 0.f;
    return r;
}

// Maps each range linearly onto -1..1: with left 0 and right 800, x = 400 lands on 0. Opposite
// bounds must differ.
Mat4 Mat4::Ortho(float left, float right, float bottom, float top, float nearZ, float farZ) {
    Mat4 r;
    r(0, 0) = 2.f / (right - left);
    r(1, 1) = 2.f / (top - bottom);
    r(2, 2) = 2.f / (farZ - nearZ);
    r(0, 3) = -(right + left) / (right - left);
    r(1, 3) = -(top + bottom) / (top - bottom);
    r(2, 3) = -(farZ + nearZ) / (farZ - nearZ);
    return r;
}

}  // namespace engine
