/*
 * Draws the uvRect part of a texture across the whole screen rectangle, unless transparent or
 * empty.
 */
#include "engine/ui/RawImage.h"

#include "engine/render/DrawList2D.h"

namespace engine {

void RawImage::Populate(DrawList2D& out, const GraphicDraw& at) const {
    Color c = at.Apply(color);
    if (c.a <= 0 || at.screenRect.width <= 0 || at.screenRect.height <= 0) return;
    out.AddRect(at.screenRect, c, texture.get(), uvRect);
}

}  // namespace engine
