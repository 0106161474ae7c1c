// SketchScreenShot: captures the drawing frame of a power drawing from the rendered screen at the end
// of the frame and hands the capture to the game manager for scoring. The capture frame is the
// AreaLine rectangle; the latest capture is shown by ProfileImage, which shares the texture.
// It keeps a reference to the sketch being drawn; the scene owns that object.
#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/time/CoroutineFwd.h"

namespace engine {
class RawImage;
class RectTransform;
class Texture;
}  // namespace engine

class SketchScreenShot : public engine::Behaviour {
public:
    INKDUEL_COMPONENT(SketchScreenShot)

    engine::Ref<engine::GameObject> sketch;
    // Set in the scene.
    engine::Ref<engine::RawImage> ProfileImage;
    engine::Ref<engine::RectTransform> AreaLine;

    void SetSketch(engine::GameObject* sketchObject) { sketch = sketchObject; }
    void SetSketch(bool on);
    // Starts the end-of-frame capture; the comparison runs inside it.
    void ScreenShot();
    // Reads the capture frame from the screen now; null without a rendered screen.
    std::shared_ptr<engine::Texture> LineCaptuer();
    const std::shared_ptr<engine::Texture>& LatestCapture() const { return latest; }

private:
    engine::Coroutine CaptureRoutine();
    std::shared_ptr<engine::Texture> latest;
    std::shared_ptr<engine::Texture> retired;  // the capture before, kept alive until the next
};
