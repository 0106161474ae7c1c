// TextFit: the largest size, up to the one asked for, at which a text's glyphs stay inside its box, for
// texts drawn larger than their design size (the larger-text option) that must still fit where they sit.
#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawList2D.h"

namespace engine {

class Font;

// The box the quads cover; empty (all zero) for none.
Rect QuadBounds(const std::vector<UiVertex>& quads);

// `fontSize` when its layout fits `rect`, else the largest smaller size that does (down to a floor
// below which a text is no longer read; the floor is answered when even it does not fit). A box of
// width 0 has no edge to fit, and keeps `fontSize`.
float FitFontSize(const Font& font, std::string_view text, Rect rect, float fontSize, TextAlign align);

}  // namespace engine
