/*
 * Keeps a camera's viewport at the reference shape. Start saves the camera's own rect, Update
 * watches the screen size, and Fit works from the saved rect, so repeated resizes do not build on
 * an earlier result.
 */
#include "game/core/CameraResolution.h"

#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiSystem.h"

namespace {
constexpr float kReferenceAspect = 0.5625f;  // 720 / 1280
}

engine::Rect CameraResolution::FitRect(engine::Rect viewport, int screenWidth, int screenHeight) {
    engine::Rect r = viewport;
    if (screenWidth <= 0 || screenHeight <= 0) return r;
    // A 720 by 1600 screen gives 0.45 / 0.5625 = 0.8, so height 0.8 and y 0.1. A 1440 by 1280
    // screen gives 2, so width 0.5 and x 0.25.
    float ratio = (static_cast<float>(screenWidth) / static_cast<float>(screenHeight)) / kReferenceAspect;
    if (ratio < 1) {
        r.height = ratio;
        r.y = (1 - ratio) * 0.5f;
    } else {
        r.width = 1 / ratio;
        r.x = (1 - 1 / ratio) * 0.5f;
    }
    return r;
}

void CameraResolution::Start() {
    if (auto* camera = gameObject().GetComponent<engine::Camera>()) original_ = camera->rect;
    Fit();
}

void CameraResolution::Update() {
    auto& platform = engine::Engine::Current().platform();
    if (platform.screenWidth() != fittedWidth_ || platform.screenHeight() != fittedHeight_) Fit();
}

void CameraResolution::Fit() {
    auto& platform = engine::Engine::Current().platform();
    // Recorded even without a camera, so Update does not fit again until the size changes.
    fittedWidth_ = platform.screenWidth();
    fittedHeight_ = platform.screenHeight();
    rect = FitRect(original_, fittedWidth_, fittedHeight_);
    if (auto* camera = gameObject().GetComponent<engine::Camera>()) {
        // Assigned before pixelRect is read below, so the UI follows the new viewport.
        camera->rect = rect;
        camera->clearWholeScreen = isColorBlack;  // the bars are black, never last frame's pixels
        if (fitCanvases)
            if (auto* ui = engine::UiSystem::Of(engine::Engine::Current()))
                ui->SetScreenViewport(camera->pixelRect());
    }
}
