// TextFit: a label whose text is too long for its box at the size it was built with is drawn smaller,
// down to kMinFitScale of that size, so a long word of another language stays inside its button. Where
// even that is not enough the text keeps the smallest size (and the screens' fit test names it).
#pragma once
#include "engine/core/Component.h"
#include "engine/ui/Text.h"

class TextFit final : public engine::Component {
public:
    INKDUEL_COMPONENT(TextFit)
    float baseSize = 0;  // the size the label was built with, reference pixels
};

namespace ui {

inline constexpr float kMinFitScale = 0.7f;

// Sets the label's size for its current text: its built size when that fits, else the largest smaller
// one that does. Without a font (no renderer) nothing changes.
void FitText(engine::Text& label);

}  // namespace ui
