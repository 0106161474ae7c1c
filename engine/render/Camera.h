// Camera: a behaviour that films the scene, perspective or orthographic, into its viewport rectangle of
// the screen. Cameras are drawn in depth order, each cleared as its flags say, then the UI goes on top.
// Screen space is pixels from the lower-left corner of the whole screen (the platform's screen size);
// viewport space is 0..1 across the camera's own rectangle. A camera looks along its object's +z.
// The camera only describes the view; the render module does the drawing.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/MathFwd.h"
#include "engine/core/Rect.h"
#include "engine/core/Vec.h"

namespace engine {

enum class CameraClearFlags {
    SolidColor,  // colour and depth of the viewport, to backgroundColor
    Depth,       // depth only: draws over what earlier cameras left
    Nothing,
};

class Camera : public Behaviour {
public:
    INKDUEL_COMPONENT(Camera)
    ComponentKind registryKind() const override { return ComponentKind::Camera; }

    bool orthographic = false;
    float fieldOfView = 60.f;      // vertical, degrees
    float orthographicSize = 5.f;  // half the viewport height in world units
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.f;
    float depth = 0.f;      // lower draws first
    Rect rect{0, 0, 1, 1};  // viewport, fractions of the screen
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.f};
    uint32_t cullingMask = 0xFFFFFFFFu;  // bit per object layer
    // Before this camera draws, the whole screen (colour and depth) is cleared to this colour, so the
    // space outside a letterboxed viewport is never left over from the last frame.
    bool clearWholeScreen = false;
    Color wholeScreenColor = Color::Black();
    // The camera Camera::main() answers; the first enabled one wins when none is marked.
    bool isMainCamera = false;
    // Screen pixels the picture is moved by when drawn (a shake that is only seen): the transform,
    // the matrices and every screen <-> world answer ignore it.
    Vec2 renderShift{0, 0};

    // The viewport in screen pixels (rect clipped to 0..1, times the screen size).
    Rect pixelRect() const;
    float aspect() const;  // viewport width / height
    bool DrawsLayer(int layer) const { return (cullingMask >> (layer & 31)) & 1u; }

    Mat4 worldToCameraMatrix() const;  // ignores the object's scale
    Mat4 projectionMatrix() const;     // GL clip space, view +z forward

    // Screen <-> world. Screen z is the distance in front of the camera along its forward axis.
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    // Starts on the near plane under the screen point; perspective rays fan out from the eye,
    // orthographic ones run parallel to the forward axis.
    Ray ScreenPointToRay(Vec3 screen) const;
    Ray ViewportPointToRay(Vec3 viewport) const;

    // Active, enabled cameras of the live scenes, in drawing order (depth, then creation order).
    static std::vector<Camera*> AllCamerasByDepth();
    static void AllCamerasByDepth(std::vector<Camera*>& out);
    // From the scenes' camera registry, without building the list.
    static Camera* main();

private:
    Vec3 ViewPointOf(Vec3 viewport) const;  // viewport point to camera space
};

}  // namespace engine
