// Graphic: base of the widgets that show something (Image, RawImage, Text, InputField). A graphic
// writes its items into the frame's DrawList2D when UiSystem walks the canvas, and may be the target
// of the pointer (raycastTarget). Layout comes from the object's RectTransform.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Rect.h"

namespace engine {

struct DrawList2D;

// What the walk hands each graphic: where it is, and how its colour is modulated from above
// (canvas-group alpha, a disabled button's tint).
struct GraphicDraw {
    Rect screenRect;
    Color tint = Color::White();
    float pixelScale = 1;  // screen pixels per local unit (vertical), for font sizes
    float textScale = 1;   // texts are asked this much larger, shrinking to fit their boxes

    Color Apply(Color c) const { return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a}; }
};

class Graphic : public Behaviour {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    virtual void Populate(DrawList2D& out, const GraphicDraw& at) const = 0;

    // The graphic's rectangle on screen; empty when it is under no canvas.
    Rect rectOnScreen() const;
};

}  // namespace engine
