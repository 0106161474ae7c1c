// RectTransform: the layout of one UI object inside its parent's rectangle (anchors, pivot, size delta).
// anchoredPosition is the object's Transform local x/y, so position tweens move widgets; the local
// scale scales the widget and its children about its pivot. Rotation is ignored by the UI.
// It only describes and computes; Canvas maps reference pixels to the screen, UiSystem draws.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Rect.h"

namespace engine {

class Canvas;
class GameObject;

// A UI object's frame of reference: canvas point = origin + scale * local point (local origin at the
// object's pivot), and its rectangle in those local units.
struct UiSpace {
    Vec2 origin{};
    Vec2 scale{1, 1};
    Rect localRect{};
    Vec2 ToCanvas(Vec2 local) const { return {origin.x + scale.x * local.x, origin.y + scale.y * local.y}; }
    // The rectangle in canvas reference pixels (a negative scale flips it, the rect stays positive).
    Rect CanvasRect() const;
};

class RectTransform final : public Component {
public:
    INKDUEL_COMPONENT(RectTransform)

    Vec2 anchorMin{0.5f, 0.5f};  // fractions of the parent's rectangle
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};    // fractions of this rectangle
    Vec2 sizeDelta{100, 100};  // size beyond the anchors' span, reference pixels

    Vec2 anchoredPosition() const;
    void SetAnchoredPosition(Vec2 p);
    // Fills the parent, less `inset` reference pixels on every side.
    void Stretch(float inset = 0);
    // Anchors and pivot at one point of the parent, with a fixed size.
    void Place(Vec2 anchor, Vec2 position, Vec2 size);

    // Layout results; an object outside any canvas answers an empty rect.
    Rect rectInReference() const;  // canvas reference pixels, from the canvas's lower left
    Rect rectOnScreen() const;     // screen pixels
    // Moves the pivot onto a screen point (what a floating label that follows a world point needs).
    void SetScreenPosition(Vec2 screen);

    // The canvas this object is drawn by and its space; nullptr when it is under none.
    static Canvas* Resolve(const GameObject& object, UiSpace& out);
    // A child's space from its parent's; `rt` may be null (then the child fills the parent).
    static UiSpace ChildSpace(const UiSpace& parent, const RectTransform* rt, const GameObject& child);
};

}  // namespace engine
