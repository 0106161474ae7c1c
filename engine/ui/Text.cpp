#include "engine/ui/Text.h"

namespace engine {

void Text::Populate(DrawList2D& out, const GraphicDraw& at) const {
    Color c = at.Apply(color);
    if (text.empty() || c.a <= 0) return;
    out.AddText(text, at.screenRect, fontSize * at.pixelScale, c, alignment);
}

}  // namespace engine
