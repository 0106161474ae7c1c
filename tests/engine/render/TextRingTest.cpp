// A text's outline ring, drawn in one pass, against what sixteen offset copies of its glyphs blended
// one over another give: the same pixels, rendered headless both ways.
#include <gtest/gtest.h>

#include <cmath>

#include "RenderFixture.h"
#include "engine/render/Font.h"

using namespace engine;
using rendertest::HeadlessProbe;

namespace {

// One text style to render both ways. A shadowOffset of 0 means no shadow, and the colours with
// alpha below 1 make overlapping ring copies build up, which the single pass has to reproduce.
struct RingCase {
    const char* text;
    float fontSize;
    float outlineWidth;
    Color outlineColor;
    float shadowOffset;
};

// The text as overlay triangles: the shadow, sixteen ring copies, then the glyphs.
void AddAsCopies(DrawList2D& list, const Font& font, const RingCase& c, Rect rect, Color color) {
    // The glyphs are laid out once and reused for each copy, so both the offsets and the tint must
    // go on a copy of the vertex.
    std::vector<UiVertex> glyphs;
    font.Layout(c.text, rect, c.fontSize, TextAlign::MiddleCenter, color, glyphs);
    auto copyAt = [&](float dx, float dy, Color tint) {
        DrawItem2D& item = list.Add();
        item.texture = &font.atlas();
        for (UiVertex v : glyphs) {
            v.position.x += dx;
            v.position.y += dy;
            v.color = tint;
            item.vertices.push_back(v);
        }
    };
    // The shadow goes first so that the ring and glyphs cover it. With offset 4 and outline 1.5 it
    // moves by (2, -5.5): the outline width is added to the vertical shift only.
    if (c.shadowOffset > 0) copyAt(c.shadowOffset * 0.5f, -c.shadowOffset - c.outlineWidth, c.outlineColor);
    for (int i = 0; i < 16; ++i) {
        // The copies stand 22.5 degrees apart on a circle of the outline's width, so i = 4 moves
        // one by the full width along y alone.
        float a = 6.2831853f * static_cast<float>(i) / 16;
        copyAt(std::cos(a) * c.outlineWidth, std::sin(a) * c.outlineWidth, c.outlineColor);
    }
    copyAt(0, 0, color);
}

}  // namespace

TEST_F(HeadlessProbe, TextRingMatchesSixteenOffsetCopiesOfItsGlyphs) {
    const RingCase cases[] = {
        {"RING", 60, 3, {0.1f, 0.07f, 0.05f, 1}, 0},
        {"Wq@%", 44, 5, {0.9f, 0.2f, 0.1f, 0.6f}, 0},
        {"Ok 12", 30, 1.5f, {0, 0, 0, 1}, 4},
        {"MW", 80, 7, {0.2f, 0.3f, 0.9f, 0.8f}, 0},
    };
    const Font* font = module().font();
    ASSERT_TRUE(font);
    rendertest::MakeOrthoCamera(5, {0.4f, 0.7f, 0.3f, 1});
    const Color textColor{1, 0.95f, 0.6f, 1};
    for (const RingCase& c : cases) {
        SCOPED_TRACE(c.text);
        Rect rect{0, 100, 180, 120};
        module().SetOverlayFill([&](DrawList2D& list) {
            DrawItem2D& item = list.AddText(c.text, rect, c.fontSize, textColor, TextAlign::MiddleCenter);
            item.outlineWidth = c.outlineWidth;
            item.outlineColor = c.outlineColor;
            item.shadowOffset = c.shadowOffset;
        });
        RunFrames();
        auto ring = ScreenCapture::Capture({0, 0, kWidth, kHeight});
        module().SetOverlayFill([&](DrawList2D& list) { AddAsCopies(list, *font, c, rect, textColor); });
        RunFrames();
        auto copies = ScreenCapture::Capture({0, 0, kWidth, kHeight});
        // The fill captures this iteration's locals by reference, so it is dropped before the
        // assertion below can leave the test.
        module().SetOverlayFill(nullptr);
        ASSERT_TRUE(ring && copies);
        int differing = 0, worst = 0, outlined = 0;
        Color32 background = copies->GetPixel32(2, 2);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                Color32 a = ring->GetPixel32(x, y), b = copies->GetPixel32(x, y);
                // The channels are compared as ints and alpha is left out. A pixel counts as
                // differing from 5 units up, on its worst channel.
                int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
                worst = std::max(worst, d);
                differing += d > 4 ? 1 : 0;
                outlined += b != background ? 1 : 0;
            }
        // Two blank captures would also agree everywhere, so enough pixels must differ from the
        // corner's background colour.
        EXPECT_GT(outlined, 300) << "the text and its ring are drawn";
        // Sixteen blends round to 8 bits one at a time, the single pass once: a few units apart.
        EXPECT_EQ(differing, 0) << "worst channel difference " << worst;
    }
}
