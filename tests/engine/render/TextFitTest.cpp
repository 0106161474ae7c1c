// Texts asked larger than their boxes allow: the size answered lays the glyphs inside the box and is
// as large as that allows, a text that fits keeps its size, and a box with no width is not fitted.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/Font.h"
#include "engine/render/TextFit.h"
#include "tests/support/TestPaths.h"

namespace {

using engine::Rect;
using engine::TextAlign;

const std::filesystem::path kFonts = inkduel_test::BinaryDir() / "content" / "fonts";

bool Inside(Rect inner, Rect outer) {
    const float slack = 1.5f;
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack && inner.xMax() <= outer.xMax() + slack &&
           inner.yMax() <= outer.yMax() + slack;
}

Rect InkOf(const engine::Font& font, const std::string& text, Rect box, float size, TextAlign align) {
    std::vector<engine::UiVertex> quads;
    font.Layout(text, box, size, align, engine::Color::White(), quads);
    return engine::QuadBounds(quads);
}

TEST(TextFitTest, TheSizeAnsweredFitsTheBoxAndIsTheLargestThatDoes) {
    auto font = engine::Font::Load(kFonts / "LeagueSpartan-Bold.otf", kFonts / "DejaVuSans.ttf");
    ASSERT_TRUE(font);
    const struct {
        const char* text;
        Rect box;
        float asked;
        TextAlign align;
        bool keepsSize;
    } cases[] = {
        {"OK", {0, 0, 300, 80}, 40, TextAlign::MiddleCenter, true},
        {"VIBRATION: ON", {10, 20, 200, 50}, 40, TextAlign::MiddleCenter, false},              // too wide
        {"A", {0, 0, 100, 20}, 60, TextAlign::MiddleLeft, false},                              // too tall
        {"WATCH: COINS x2", {0, 0, 220, 120}, 44, TextAlign::MiddleCenter, true},              // wraps to fit
        {"Firefighter. HP +25% and Speed", {0, 0, 150, 60}, 30, TextAlign::UpperLeft, false},  // lines
    };
    for (const auto& c : cases) {
        float size = engine::FitFontSize(*font, c.text, c.box, c.asked, c.align);
        EXPECT_LE(size, c.asked) << c.text;
        EXPECT_TRUE(Inside(InkOf(*font, c.text, c.box, size, c.align), c.box)) << c.text << " at " << size;
        if (c.keepsSize) {
            EXPECT_EQ(size, c.asked) << c.text;
        } else {
            EXPECT_LT(size, c.asked) << c.text;
            // Not smaller than it needs to be: a tenth more no longer fits.
            EXPECT_FALSE(Inside(InkOf(*font, c.text, c.box, size * 1.1f, c.align), c.box)) << c.text;
        }
    }
}

TEST(TextFitTest, ABoxWithoutWidthIsNotFitted) {
    auto font = engine::Font::Load(kFonts / "LeagueSpartan-Bold.otf", kFonts / "DejaVuSans.ttf");
    ASSERT_TRUE(font);
    EXPECT_EQ(engine::FitFontSize(*font, "A long label", {50, 50, 0, 0}, 40, TextAlign::MiddleLeft), 40);
}

}  // namespace
