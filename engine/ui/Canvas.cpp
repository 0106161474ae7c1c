/*
 * Maps between reference pixels and the screen with one uniform scale and the viewport's corner as
 * offset. Every conversion starts from viewport(), and nothing derived is stored, so a changed
 * viewport or resolution shows at the next call. ScaleIn never returns zero or less, which lets
 * the other methods divide by it.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void Canvas::SetViewport(Rect screenRect) {
    fullScreen_ = false;
    viewport_ = screenRect;
}

void Canvas::SetFullScreen() {
    fullScreen_ = true;
}

Rect Canvas::viewport() const {
    // A set rectangle wins, then the UI module's viewport, then the platform's whole screen.
    if (!fullScreen_) return viewport_;
    if (UiSystem* ui = UiSystem::Of(Engine::Current()); ui && ui->screenViewport())
        return *ui->screenViewport();
    Platform& p = Engine::Current().platform();
    return {0, 0, static_cast<float>(p.screenWidth()), static_cast<float>(p.screenHeight())};
}

namespace {

// The uniform scale that fits `reference` in the viewport `v`. Callers find the viewport once: for a
// full-screen canvas that asks the UI module.
float ScaleIn(Rect v, Vec2 reference) {
    if (reference.x <= 0 || reference.y <= 0) return 1;
    float s = std::min(v.width / reference.x, v.height / reference.y);
    return s > 0 ? s : 1;
}

}  // namespace

float Canvas::scaleFactor() const {
    return ScaleIn(viewport(), referenceResolution);
}

Vec2 Canvas::size() const {
    Rect v = viewport();
    float s = ScaleIn(v, referenceResolution);
    // A 1080 x 2400 viewport with a 720 x 1280 reference scales by min(1.5, 1.875) = 1.5, giving
    // 720 x 1600.
    return {std::max(referenceResolution.x, v.width / s), std::max(referenceResolution.y, v.height / s)};
}

UiSpace Canvas::RootSpace() const {
    UiSpace s;
    Vec2 sz = size();
    // Origin and scale keep their defaults, so root local points are canvas points.
    s.localRect = {0, 0, sz.x, sz.y};
    return s;
}

Vec2 Canvas::CanvasToScreen(Vec2 p) const {
    Rect v = viewport();
    float s = ScaleIn(v, referenceResolution);
    return {v.x + p.x * s, v.y + p.y * s};
}

Canvas::Placement Canvas::placement() const {
    Rect v = viewport();
    return {v, ScaleIn(v, referenceResolution)};
}

Vec2 Canvas::ScreenToCanvas(Vec2 screen) const {
    Rect v = viewport();
    float s = ScaleIn(v, referenceResolution);
    return {(screen.x - v.x) / s, (screen.y - v.y) / s};
}

}  // namespace engine
