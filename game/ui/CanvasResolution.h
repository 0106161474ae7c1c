// CanvasResolution: keeps its canvas on the same letterboxed 9:16 viewport as the cameras, so widgets
// line up with the drawing area on a screen of any shape. Fitted at creation and whenever the screen
// changes size.
#pragma once
#include "engine/core/Behaviour.h"

class CanvasResolution : public engine::Behaviour {
public:
    INKDUEL_COMPONENT(CanvasResolution)
    void Awake() override { Fit(); }
    void Update() override { Fit(); }

private:
    void Fit();
    int fittedWidth_ = 0;
    int fittedHeight_ = 0;
};
