/*
 * Finds a font size by trial. Each candidate is laid out into a scratch buffer, and the bounds of
 * its quads are compared with the box. The size asked for is tried first, then the floor, then
 * sizes between the two by halving.
 */
#include "engine/render/TextFit.h"

#include <algorithm>

#include "engine/render/Font.h"

namespace engine {

namespace {

constexpr float kSlack = 1.f;        // pixels of anti-aliased edge allowed past the box
constexpr float kFloorShare = 0.4f;  // of the size asked for
constexpr int kSteps = 7;            // halvings: to within a percent of the largest fitting size

bool Fits(const Font& font, std::string_view text, Rect rect, float fontSize, TextAlign align,
          std::vector<UiVertex>& scratch) {
    // Layout appends, so glyphs left from the previous trial would count in the bounds.
    scratch.clear();
    font.Layout(text, rect, fontSize, align, Color::White(), scratch);
    Rect b = QuadBounds(scratch);
    return b.x >= rect.x - kSlack && b.y >= rect.y - kSlack && b.xMax() <= rect.xMax() + kSlack &&
           b.yMax() <= rect.yMax() + kSlack;
}

}  // namespace

Rect QuadBounds(const std::vector<UiVertex>& quads) {
    if (quads.empty()) return {};
    float x0 = quads[0].position.x, x1 = x0, y0 = quads[0].position.y, y1 = y0;
    for (const UiVertex& v : quads) {
        x0 = std::min(x0, v.position.x);
        x1 = std::max(x1, v.position.x);
        y0 = std::min(y0, v.position.y);
        y1 = std::max(y1, v.position.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

float FitFontSize(const Font& font, std::string_view text, Rect rect, float fontSize, TextAlign align) {
    if (rect.width <= 0 || rect.height <= 0 || text.empty()) return fontSize;
    std::vector<UiVertex> scratch;
    if (Fits(font, text, rect, fontSize, align, scratch)) return fontSize;
    float lo = fontSize * kFloorShare, hi = fontSize;
    if (!Fits(font, text, rect, lo, align, scratch)) return lo;
    // From here on lo is known to fit and hi is known not to, so the size returned has been
    // tested. A size of 40 starts the search between 16 and 40, and seven halvings narrow that gap
    // of 24 to about 0.19.
    for (int i = 0; i < kSteps; ++i) {
        float mid = (lo + hi) * 0.5f;
        (Fits(font, text, rect, mid, align, scratch) ? lo : hi) = mid;
    }
    return lo;
}

}  // namespace engine
