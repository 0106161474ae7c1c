// Text: a label. It stores the string, size, colour and alignment; the renderer lays the glyphs out
// inside the rectangle (no measuring happens here). Labels do not take the pointer by default, so a
// caption on a button lets the press through to the button.
#pragma once
#include <string>

#include "engine/render/DrawList2D.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextFormat.h"

namespace engine {

class Text final : public Graphic {
public:
    INKDUEL_COMPONENT(Text)
    Text() { raycastTarget = false; }

    std::string text;
    float fontSize = 32;  // reference pixels
    TextAlign alignment = TextAlign::MiddleCenter;
    // Reference pixels of dark ring around the glyphs (0: none) and of drop shadow below them.
    float outlineWidth = 0;
    Color outlineColor{0.1f, 0.07f, 0.05f, 1};
    float shadowOffset = 0;

    void SetText(std::string value) { text = std::move(value); }
    template <class... Args>
    void SetFormat(std::string_view pattern, const Args&... args) {
        text = Format(pattern, args...);
    }

    void Populate(DrawList2D& out, const GraphicDraw& at) const override;
};

}  // namespace engine
