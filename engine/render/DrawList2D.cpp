/*
 * Builds the frame's 2D items and recycles them. Clear moves the used items to spare_ and Add
 * takes them back from there, so their vertex and text buffers need not be allocated anew each
 * frame. AddRect and AddText both start from Add.
 */
#include "engine/render/DrawList2D.h"

namespace engine {

void DrawList2D::Clear() {
    for (DrawItem2D& item : items) spare_.push_back(std::move(item));
    items.clear();
}

DrawItem2D& DrawList2D::Add(DrawItem2D::Kind kind) {
    if (spare_.empty()) {
        items.emplace_back();
    } else {
        items.push_back(std::move(spare_.back()));
        spare_.pop_back();
    }
    DrawItem2D& item = items.back();
    // Every field back to its default; only the two buffers keep their room.
    std::vector<UiVertex> vertices = std::move(item.vertices);
    std::string text = std::move(item.text);
    item = DrawItem2D{};
    item.kind = kind;
    item.vertices = std::move(vertices);
    item.vertices.clear();
    item.text = std::move(text);
    item.text.clear();
    // The reference holds only until the next Add, which may move the items.
    return item;
}

void DrawList2D::AddRect(Rect r, Color c, const Texture* tex, Rect uv) {
    DrawItem2D& item = Add();
    item.texture = tex;
    UiVertex a{{r.x, r.y}, {uv.x, uv.y}, c}, b{{r.xMax(), r.y}, {uv.xMax(), uv.y}, c};
    UiVertex d{{r.x, r.yMax()}, {uv.x, uv.yMax()}, c}, e{{r.xMax(), r.yMax()}, {uv.xMax(), uv.yMax()}, c};
    // Two triangles sharing the diagonal from lower left (a) to upper right (e).
    item.vertices.insert(item.vertices.end(), {a, b, e, a, e, d});
}

DrawItem2D& DrawList2D::AddText(std::string_view text, Rect r, float fontSize, Color c, TextAlign align) {
    DrawItem2D& item = Add(DrawItem2D::Kind::Text);
    item.text.assign(text);
    item.rect = r;
    item.fontSize = fontSize;
    item.color = c;
    item.align = align;
    return item;
}

}  // namespace engine
