/*
 * Resolves the object's layout up to its canvas and converts the result to screen pixels.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

Rect Graphic::rectOnScreen() const {
    UiSpace s;
    Canvas* c = RectTransform::Resolve(gameObject(), s);
    return c ? c->CanvasToScreen(s.CanvasRect()) : Rect{};
}

}  // namespace engine
