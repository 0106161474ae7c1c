/*
 * Scales the normalised rectangle from CameraResolution::FitRect to screen pixels and sets it as
 * the canvas viewport, skipping the work while the screen size is unchanged.
 */
#include "game/ui/CanvasResolution.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Canvas.h"
#include "game/core/CameraResolution.h"

void CanvasResolution::Fit() {
    auto& platform = engine::Engine::Current().platform();
    int w = platform.screenWidth(), h = platform.screenHeight();
    if (w == fittedWidth_ && h == fittedHeight_) return;
    auto* canvas = gameObject().GetComponent<engine::Canvas>();
    // Returns before the size is remembered, so Fit tries again on the next update.
    if (!canvas || w <= 0 || h <= 0) return;
    fittedWidth_ = w;
    fittedHeight_ = h;
    engine::Rect f = CameraResolution::FitRect({0, 0, 1, 1}, w, h);
    float fw = static_cast<float>(w), fh = static_cast<float>(h);
    canvas->SetViewport({f.x * fw, f.y * fh, f.width * fw, f.height * fh});
}
