/*
 * Queues the label as one text item, its sizes scaled to screen pixels, or nothing when it is
 * empty or fully transparent.
 */
#include "engine/ui/Text.h"

namespace engine {

void Text::Populate(DrawList2D& out, const GraphicDraw& at) const {
    Color c = at.Apply(color);
    if (text.empty() || c.a <= 0) return;
    DrawItem2D& item =
        out.AddText(text, at.screenRect, fontSize * at.pixelScale * at.textScale, c, alignment);
    item.shrinkToFit = at.textScale != 1;
    if (outlineWidth <= 0 && shadowOffset <= 0) return;
    item.outlineWidth = outlineWidth * at.pixelScale;
    item.shadowOffset = shadowOffset * at.pixelScale;
    item.outlineColor = outlineColor;
    // Lets the outline fade together with the glyphs.
    item.outlineColor.a *= c.a;
}

}  // namespace engine
