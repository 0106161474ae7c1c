#include "engine/render/DrawList2D.h"

namespace engine {

void DrawList2D::AddRect(Rect r, Color c, const Texture* tex, Rect uv) {
    DrawItem2D item;
    item.texture = tex;
    UiVertex a{{r.x, r.y}, {uv.x, uv.y}, c}, b{{r.xMax(), r.y}, {uv.xMax(), uv.y}, c};
    UiVertex d{{r.x, r.yMax()}, {uv.x, uv.yMax()}, c}, e{{r.xMax(), r.yMax()}, {uv.xMax(), uv.yMax()}, c};
    item.vertices = {a, b, e, a, e, d};
    items.push_back(std::move(item));
}

DrawItem2D& DrawList2D::AddText(std::string text, Rect r, float fontSize, Color c, TextAlign align) {
    DrawItem2D item;
    item.kind = DrawItem2D::Kind::Text;
    item.text = std::move(text);
    item.rect = r;
    item.fontSize = fontSize;
    item.color = c;
    item.align = align;
    items.push_back(std::move(item));
    return items.back();
}

}  // namespace engine
