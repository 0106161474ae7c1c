#include "game/drawing/SketchScreenShot.h"

#include "engine/render/ScreenCapture.h"
#include "engine/render/Texture.h"
#include "engine/time/Coroutine.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Check.h"
#include "game/drawing/DrawHost.h"

void SketchScreenShot::SetSketch(bool on) {
    if (sketch) sketch->SetActive(on);
}

void SketchScreenShot::ScreenShot() {
    StartCoroutine(CaptureRoutine());
}

engine::Coroutine SketchScreenShot::CaptureRoutine() {
    // Only after rendering does the screen hold this stroke.
    co_await engine::WaitForEndOfFrame();
    std::shared_ptr<engine::Texture> capture = LineCaptuer();
    if (IDrawHost* gm = IDrawHost::Current()) gm->CompareSketchTex(capture.get());
}

std::shared_ptr<engine::Texture> SketchScreenShot::LineCaptuer() {
    if (!INKDUEL_CHECK(AreaLine, "DRAW", "the scene frames the drawing area")) return nullptr;
    // The frame's actual rectangle on screen, so a letterboxed screen still captures the drawing area.
    engine::Rect frame = AreaLine->rectOnScreen();
    int x = static_cast<int>(frame.x);
    int y = static_cast<int>(frame.y);
    int w = static_cast<int>(frame.width);
    int h = static_cast<int>(frame.height);
    if (w <= 0 || h <= 0) return nullptr;
    std::shared_ptr<engine::Texture> capture = engine::ScreenCapture::Capture(
        {static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h)});
    if (!capture) return nullptr;  // the screen could not be read: no capture
    // The capture shown until now is freed at the next one: freed now, while this frame that shows it
    // is drawn only where it is read, it would have the frame drawn whole.
    retired = std::move(latest);
    latest = capture;
    if (ProfileImage) {
        ProfileImage->texture = capture;
        if (auto* rt = ProfileImage->gameObject().GetComponent<engine::RectTransform>())
            rt->sizeDelta = AreaLine->sizeDelta;  // the frame's reference size: the same look at any screen
        ProfileImage->gameObject().SetActive(true);
    }
    return capture;
}
