/*
 * Converts points between world, viewport and screen space for a camera, and picks cameras by
 * depth. Nothing is cached: each answer is worked out from the transform, the public fields and
 * the platform's current screen size, so a change shows at the next call. World points go through
 * camera space to viewport fractions and then pixels; the way back and the rays reverse those
 * steps. The point conversions do the projection arithmetic themselves, so they must stay in step
 * with projectionMatrix().
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/platform/Platform.h"

namespace engine {

namespace {

Vec2 ScreenSize() {
    Engine& e = Engine::Current();
    return {static_cast<float>(e.platform().screenWidth()), static_cast<float>(e.platform().screenHeight())};
}

// Unit scale keeps a scaled object from stretching the view, so camera-space z stays a distance in
// world units.
Mat4 CameraToWorld(const Transform& t) {
    return Mat4::TRS(t.position(), t.rotation(), Vec3::One());
}

}  // namespace

Rect Camera::pixelRect() const {
    Vec2 s = ScreenSize();
    float x0 = Clamp01(rect.x), y0 = Clamp01(rect.y);
    // Both edges are clamped before subtracting, so an overhanging part is cut off, not shifted: x
    // -0.25 with width 1 gives 0 to 0.75, or 540 of 720 pixels.
    float x1 = Clamp01(rect.x + rect.width), y1 = Clamp01(rect.y + rect.height);
    return {x0 * s.x, y0 * s.y, std::max(0.f, x1 - x0) * s.x, std::max(0.f, y1 - y0) * s.y};
}

float Camera::aspect() const {
    Rect p = pixelRect();
    // An empty viewport answers 1, avoiding a division by zero.
    return p.height > 0 ? p.width / p.height : 1.f;
}

Mat4 Camera::worldToCameraMatrix() const {
    return CameraToWorld(transform()).Inverse();
}

Mat4 Camera::projectionMatrix() const {
    if (orthographic) {
        // Half extents: size 5 on a full 720 by 1280 screen has aspect 0.5625, so w is 2.8125.
        float h = orthographicSize, w = orthographicSize * aspect();
        return Mat4::Ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return Mat4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    Vec3 v = worldToCameraMatrix().MultiplyPoint(world);
    float nx, ny;
    if (orthographic) {
        nx = v.x / (orthographicSize * aspect());
        ny = v.y / orthographicSize;
    } else {
        // At distance z the view's half height is z * t; with a 60 degree field and z 10 that is
        // about 5.77 units.
        float t = std::tan(fieldOfView * kDeg2Rad * 0.5f);
        // A point on the eye plane has no projection; keep the numbers finite.
        float z = std::fabs(v.z) > 1e-7f ? v.z : 1e-7f;
        nx = v.x / (z * t * aspect());
        ny = v.y / (z * t);
    }
    // Maps -1..1 to 0..1. z stays the camera-space distance, and a negative one means the point is
    // behind the camera, where perspective x and y come out mirrored.
    return {(nx + 1.f) * 0.5f, (ny + 1.f) * 0.5f, v.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    Vec3 vp = WorldToViewportPoint(world);
    Rect p = pixelRect();
    return {p.x + vp.x * p.width, p.y + vp.y * p.height, vp.z};
}

// Undoes WorldToViewportPoint's arithmetic. In perspective, z 0 collapses each viewport point onto
// the eye.
Vec3 Camera::ViewPointOf(Vec3 viewport) const {
    float nx = viewport.x * 2.f - 1.f, ny = viewport.y * 2.f - 1.f, z = viewport.z;
    if (orthographic) return {nx * orthographicSize * aspect(), ny * orthographicSize, z};
    float t = std::tan(fieldOfView * kDeg2Rad * 0.5f);
    return {nx * z * t * aspect(), ny * z * t, z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
    return CameraToWorld(transform()).MultiplyPoint(ViewPointOf(viewport));
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    Rect p = pixelRect();
    // An empty viewport divides by 1, which keeps the result finite.
    float w = p.width > 0 ? p.width : 1.f, h = p.height > 0 ? p.height : 1.f;
    return ViewportToWorldPoint({(screen.x - p.x) / w, (screen.y - p.y) / h, screen.z});
}

Ray Camera::ViewportPointToRay(Vec3 viewport) const {
    Mat4 toWorld = CameraToWorld(transform());
    // The caller's z is ignored. In perspective the near plane must lie in front of the eye, since
    // the ray's direction is the difference between the two points.
    Vec3 nearPoint = toWorld.MultiplyPoint(ViewPointOf({viewport.x, viewport.y, nearClipPlane}));
    Vec3 dir = orthographic ? transform().forward() : (nearPoint - transform().position());
    return {nearPoint, dir.Normalized()};
}

Ray Camera::ScreenPointToRay(Vec3 screen) const {
    Rect p = pixelRect();
    float w = p.width > 0 ? p.width : 1.f, h = p.height > 0 ? p.height : 1.f;
    return ViewportPointToRay({(screen.x - p.x) / w, (screen.y - p.y) / h, 0});
}

std::vector<Camera*> Camera::AllCamerasByDepth() {
    std::vector<Camera*> cams;
    AllCamerasByDepth(cams);
    return cams;
}

// Clearing keeps the vector's capacity, so a caller that reuses its list avoids allocating again.
// The pointers are borrowed from the live scenes.
void Camera::AllCamerasByDepth(std::vector<Camera*>& out) {
    out.clear();
    Engine::Current().ForEachLiveComponent<Camera>(ComponentKind::Camera, [&](Camera& cam) {
        if (cam.gameObject().activeInHierarchy() && cam.enabled()) out.push_back(&cam);
    });
    // Stable, and a scene has a handful of cameras: an insertion sort needs no buffer.
    for (size_t i = 1; i < out.size(); ++i)
        for (size_t j = i; j > 0 && out[j]->depth < out[j - 1]->depth; --j) std::swap(out[j], out[j - 1]);
}

Camera* Camera::main() {
    // The first marked main camera in depth order, else the first in depth order: the lowest depth
    // wins, ties go to the one met first, without sorting or a list.
    Camera* marked = nullptr;
    Camera* first = nullptr;
    Engine::Current().ForEachLiveComponent<Camera>(ComponentKind::Camera, [&](Camera& cam) {
        if (!cam.gameObject().activeInHierarchy() || !cam.enabled()) return;
        // Strict comparison keeps the earlier camera on a tie: depths 1, 0, 0 choose the second.
        if (!first || cam.depth < first->depth) first = &cam;
        if (cam.isMainCamera && (!marked || cam.depth < marked->depth)) marked = &cam;
    });
    // A marked camera wins even over an unmarked one of lower depth. Null when no camera is active
    // and enabled.
    return marked ? marked : first;
}

}  // namespace engine
