// DrawList2D: what the UI asks the renderer to draw over the 3D scene this frame, in back-to-front
// order. Positions are screen pixels from the lower left. The UI fills it; the renderer consumes it.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Rect.h"

namespace engine {

class Texture;

enum class TextAlign {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

struct UiVertex {
    Vec2 position;
    Vec2 uv;
    Color color;
};

struct DrawItem2D {
    enum class Kind { Triangles, Text };
    Kind kind = Kind::Triangles;
    // Triangles: every three vertices make one; texture may be null (plain colour).
    const Texture* texture = nullptr;
    std::vector<UiVertex> vertices;
    // Text: laid out by the renderer inside `rect` at `fontSize` pixels.
    std::string text;
    Rect rect;
    float fontSize = 32;
    Color color = Color::White();
    TextAlign align = TextAlign::MiddleCenter;
    // Text: drawn smaller than `fontSize` where that does not fit inside `rect`.
    bool shrinkToFit = false;
    // Text: a ring of this many pixels in outlineColor drawn under the glyphs (0: none), and a copy
    // shifted down by shadowOffset pixels under that; both keep text readable on any background.
    float outlineWidth = 0;
    Color outlineColor{0.1f, 0.07f, 0.05f, 1};
    float shadowOffset = 0;
    // Clip rectangle in screen pixels; width 0 means none.
    Rect clip;
};

struct DrawList2D {
    std::vector<DrawItem2D> items;
    // False while a frame nobody reads is filled: fillers advance what keeps time by the walks they
    // see and may leave the list empty.
    bool seen = true;
    // Empties the list; the items' buffers are kept for the next frame's items.
    void Clear();
    // A new item at the end with the defaults, reusing a cleared item's buffers.
    DrawItem2D& Add(DrawItem2D::Kind kind = DrawItem2D::Kind::Triangles);
    void AddRect(Rect r, Color c, const Texture* tex = nullptr, Rect uv = {0, 0, 1, 1});
    DrawItem2D& AddText(std::string_view text, Rect r, float fontSize, Color c, TextAlign align);

private:
    std::vector<DrawItem2D> spare_;
};

}  // namespace engine
