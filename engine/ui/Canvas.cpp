/*
 * Maps between screen pixels and a canvas's reference pixels. Everything derives from viewport()
 * and scaleFactor() at the time of the call, so nothing has to be refreshed after a resize.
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
    if (!fullScreen_) return viewport_;
    // The canvas's own rectangle wins, then the UI system's viewport, then the whole platform
    // screen.
    if (UiSystem* ui = UiSystem::Of(Engine::Current()); ui && ui->screenViewport())
        return *ui->screenViewport();
    Platform& p = Engine::Current().platform();
    return {0, 0, static_cast<float>(p.screenWidth()), static_cast<float>(p.screenHeight())};
}

float Canvas::scaleFactor() const {
    Rect v = viewport();
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    // The smaller ratio lets the whole reference fit: 1080 x 2400 against 720 x 1280 gives
    // min(1.5, 1.875) = 1.5, and size() is then 720 x 1600.
    float s = std::min(v.width / referenceResolution.x, v.height / referenceResolution.y);
    // An empty viewport falls back to 1, which keeps the divisions by the scale valid.
    return s > 0 ? s : 1;
}

Vec2 Canvas::size() const {
    Rect v = viewport();
    float s = scaleFactor();
    return {std::max(referenceResolution.x, v.width / s), std::max(referenceResolution.y, v.height / s)};
}

UiSpace Canvas::RootSpace() const {
    UiSpace s;
    Vec2 sz = size();
    s.localRect = {0, 0, sz.x, sz.y};
    return s;
}

Vec2 Canvas::CanvasToScreen(Vec2 p) const {
    Rect v = viewport();
    float s = scaleFactor();
    return {v.x + p.x * s, v.y + p.y * s};
}

Rect Canvas::CanvasToScreen(Rect r) const {
    Vec2 a = CanvasToScreen(Vec2{r.x, r.y});
    float s = scaleFactor();
    return {a.x, a.y, r.width * s, r.height * s};
}

Vec2 Canvas::ScreenToCanvas(Vec2 screen) const {
    Rect v = viewport();
    float s = scaleFactor();
    return {(screen.x - v.x) / s, (screen.y - v.y) / s};
}

}  // namespace engine
