// DrawLine: the drawing area — strokes, ink, links to the weapon base and props. The drawing issue fills
// it in; until then these are the operations the stage life cycle calls, as hooks.
#pragma once
#include "engine/core/Behaviour.h"

class DrawLine : public engine::Behaviour {
public:
    INKDUEL_COMPONENT(DrawLine)
    void CreateWeaponBase() {}   // hook: places the stage's weapon base and props in the drawing area
    void DestroyWeaponBase() {}  // hook: removes the drawing area's weapon base
    void DestroySketch() {}      // hook: removes the power drawing's sketch picture
    void SetDrawBG(bool show) { drawBGShown = show; }  // hook: shows or hides the drawing background
    void ResetLineDraw() {}      // hook: clears the strokes and refills the ink
    bool drawBGShown = true;
};
