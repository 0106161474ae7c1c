// CameraResolution: fits its camera's viewport to the 9:16 reference screen, with black bars on the
// sides or above and below. Fitted at the first frame and again whenever the screen changes size.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Rect.h"

namespace engine {
class Camera;
}

class CameraResolution : public engine::Behaviour {
public:
    INKDUEL_COMPONENT(CameraResolution)

    engine::Rect rect{0, 0, 1, 1};
    bool isColorBlack = true;
    // The UI canvases follow this camera's viewport (the UI module's screen viewport), so screens and the
    // scene stay aligned.
    bool fitCanvases = false;

    void Start() override;
    void Update() override;
    engine::Rect CameraGetRect() const { return rect; }

    // The 9:16 viewport inside a screen of the given size, in fractions of the screen.
    static engine::Rect FitRect(engine::Rect viewport, int screenWidth, int screenHeight);

private:
    void Fit();
    engine::Rect original_{0, 0, 1, 1};
    int fittedWidth_ = 0;
    int fittedHeight_ = 0;
};
