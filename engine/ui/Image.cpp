/*
 * Writes an image into the draw list as one rectangle or, for a partial radial fill, as a fan of
 * triangles around the centre. Populate drops invisible images first, then cuts the rectangle and
 * its texture coordinates by the same fraction, so a fill reveals the picture without stretching
 * it. PaintedRows supplies the range that a vertical fill can be limited to, and keeps its result
 * for the sprite it last scanned.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

// A rectangle without width or height gives 0 on that axis instead of dividing by zero.
Vec2 UvOf(Vec2 p, const Rect& r) {
    return {r.width > 0 ? (p.x - r.x) / r.width : 0, r.height > 0 ? (p.y - r.y) / r.height : 0};
}

// Where a ray from the centre at `radians` leaves the rectangle.
Vec2 EdgePoint(const Rect& r, float radians) {
    Vec2 c{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    float dx = std::cos(radians), dy = std::sin(radians);
    float hw = r.width * 0.5f, hh = r.height * 0.5f;
    // tx and ty are the distances along the ray to the vertical and horizontal sides; the nearer
    // one is where it leaves. A ray parallel to a side gets a huge distance, so the other side
    // decides.
    float tx = std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e30f;
    float ty = std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e30f;
    float t = std::min(tx, ty);
    return {c.x + dx * t, c.y + dy * t};
}

void AddRadial(DrawList2D& out, const Rect& r, const Image& img, Color c) {
    // Angles run counter-clockwise from the right, hence -1 for a clockwise fill; the order is
    // that of Origin360.
    constexpr float kStart[] = {-kPi / 2, 0, kPi / 2, kPi};
    float start = kStart[std::clamp(img.fillOrigin, 0, 3)];
    float dir = img.fillClockwise ? -1.f : 1.f;
    float sweep = 2 * kPi * Clamp01(img.fillAmount);
    // Corners split the sweep so every fan triangle has its outer edge on one side of the rect.
    float cornerAngle = std::atan2(r.height, r.width);
    float corners[] = {cornerAngle, kPi - cornerAngle, kPi + cornerAngle, 2 * kPi - cornerAngle};
    std::array<float, 6> steps{0};  // the start, the corners inside the sweep, the end
    size_t count = 1;
    for (float corner : corners) {
        // Distance from the start to this corner along the sweep direction, in [0, 2pi).
        float d = std::fmod(dir * (corner - start) + 4 * kPi, 2 * kPi);
        // Corners at either end of the sweep are left out, as they would add empty triangles. On a
        // square filled clockwise from the top to 0.25, only the top right corner is inside, so
        // the steps are 0, pi/4 and pi/2: two triangles.
        if (d > 1e-5f && d < sweep - 1e-5f) steps[count++] = d;
    }
    steps[count++] = sweep;
    // The corners were collected counter-clockwise from the right, not in sweep order, and the fan
    // needs rising steps.
    for (size_t i = 1; i < count; ++i)
        for (size_t j = i; j > 0 && steps[j] < steps[j - 1]; --j) std::swap(steps[j], steps[j - 1]);

    DrawItem2D& item = out.Add();
    item.texture = img.sprite.get();
    Vec2 centre{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    auto vertex = [&](Vec2 p) { return UiVertex{p, UvOf(p, r), c}; };
    for (size_t i = 0; i + 1 < count; ++i) {
        Vec2 a = EdgePoint(r, start + dir * steps[i]);
        Vec2 b = EdgePoint(r, start + dir * steps[i + 1]);
        item.vertices.push_back(vertex(centre));
        item.vertices.push_back(vertex(a));
        item.vertices.push_back(vertex(b));
    }
    if (item.vertices.empty()) out.items.pop_back();
}

}  // namespace

void Image::Populate(DrawList2D& out, const GraphicDraw& at) const {
    Color c = at.Apply(color);
    const Rect& r = at.screenRect;
    if (c.a <= 0 || r.width <= 0 || r.height <= 0) return;
    if (type == Type::Simple) {
        out.AddRect(r, c, sprite.get());
        return;
    }
    float amount = Clamp01(fillAmount);
    if (amount <= 0) return;
    switch (fillMethod) {
        case FillMethod::Horizontal: {
            float w = r.width * amount;
            Rect part =
                fillOrigin == Right ? Rect{r.xMax() - w, r.y, w, r.height} : Rect{r.x, r.y, w, r.height};
            // Filled from the right to 0.25, a 200 wide image draws its last 50 pixels with u from
            // 0.75 to 1.
            float u0 = fillOrigin == Right ? 1 - amount : 0;
            out.AddRect(part, c, sprite.get(), {u0, 0, amount, 1});
            break;
        }
        case FillMethod::Vertical: {
            if (fillOverPainted && sprite && amount < 1) {
                Vec2 rows = PaintedRows();
                // With painted rows 0.2 to 0.9, half a fill becomes 0.2 + 0.35 = 0.55 from the
                // bottom, or 0.1 + 0.35 = 0.45 from the top. The clear margin on the starting side
                // is always included.
                amount = fillOrigin == Top ? 1 - rows.y + amount * (rows.y - rows.x)
                                           : rows.x + amount * (rows.y - rows.x);
            }
            float h = r.height * amount;
            Rect part = fillOrigin == Top ? Rect{r.x, r.yMax() - h, r.width, h} : Rect{r.x, r.y, r.width, h};
            float v0 = fillOrigin == Top ? 1 - amount : 0;
            out.AddRect(part, c, sprite.get(), {0, v0, 1, amount});
            break;
        }
        case FillMethod::Radial360:
            if (amount >= 1) {
                out.AddRect(r, c, sprite.get());
            } else {
                AddRadial(out, r, *this, c);
            }
            break;
    }
}

// Needs a sprite, which Populate checks before calling.
Vec2 Image::PaintedRows() const {
    if (paintedOf_ == sprite.get()) return painted_;
    paintedOf_ = sprite.get();
    // The full range stands when the pixels don't cover the texture's size or no row counts as
    // painted.
    painted_ = {0, 1};
    const int w = sprite->width(), h = sprite->height();
    const std::vector<Color32>& px = sprite->pixels();
    if (w <= 0 || h <= 0 || px.size() < static_cast<size_t>(w) * h) return painted_;
    int lo = h, hi = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (px[static_cast<size_t>(y) * w + x].a > 8) {
                lo = std::min(lo, y);
                hi = std::max(hi, y);
                break;
            }
    // hi + 1 is the upper edge of the last painted row: rows 10 to 89 of 100 give 0.1 to 0.9.
    if (hi >= lo) painted_ = {static_cast<float>(lo) / h, static_cast<float>(hi + 1) / h};
    return painted_;
}

}  // namespace engine
