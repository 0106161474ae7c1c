// Russian and Japanese lines drawn headless through the frame loop, after the renderer is given the
// language's faces and characters: ink in every glyph's cell, from glyphs of their own rather than the
// box for missing ones; without the Japanese face the same line draws boxes; Russian draws in the bold
// Cyrillic face, heavier than the regular body face would draw it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "GlyphLines.h"
#include "RenderFixture.h"
#include "engine/render/Font.h"

using namespace engine;
using rendertest::HeadlessProbe;

namespace {

struct Cell {
    int x0, y0, x1, y1;  // screen pixels, y up
};

// The screen cells of the glyphs Layout puts down (six vertices a glyph).
std::vector<Cell> Cells(const std::vector<UiVertex>& quads) {
    std::vector<Cell> cells;
    for (size_t i = 0; i + 6 <= quads.size(); i += 6) {
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (size_t k = i; k < i + 6; ++k) {
            x0 = std::min(x0, quads[k].position.x);
            x1 = std::max(x1, quads[k].position.x);
            y0 = std::min(y0, quads[k].position.y);
            y1 = std::max(y1, quads[k].position.y);
        }
        cells.push_back(
            {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1), static_cast<int>(y1)});
    }
    return cells;
}

class GlyphPixels : public HeadlessProbe {
protected:
    static constexpr Rect kBox{10, 140, 160, 80};
    static constexpr float kSize = 26;

    // Draws `text` white on black with the renderer's font set for `language` (without its script faces
    // when `scriptFaces` is false; kept as test-output/glyphs/`picture`.png to look at); the glyph cells.
    std::vector<Cell> Draw(const std::string& text, const std::string& language, const std::string& picture,
                           bool scriptFaces = true) {
        glyphtest::Columns columns = glyphtest::ReadLines();
        module().SetTextFaces(
            scriptFaces ? glyphtest::ScriptFaces(language) : std::vector<std::filesystem::path>{},
            glyphtest::CharactersOf(columns.at(language)), ScriptFacesLead(language));
        module().SetOverlayFill([text](DrawList2D& list) {
            list.AddText(text, kBox, kSize, Color::White(), TextAlign::MiddleCenter);
        });
        RunFrames();
        backend_->SaveScreenshot(inkduel_test::BinaryDir() / "test-output" / "glyphs" / (picture + ".png"));
        shot_ = ScreenCapture::Capture({0, 0, kWidth, kHeight});
        const Font* font = module().font();
        EXPECT_TRUE(font && shot_);
        if (!font || !shot_) return {};
        std::vector<UiVertex> quads;
        font->Layout(text, kBox, kSize, TextAlign::MiddleCenter, Color::White(), quads);
        return Cells(quads);
    }
    bool Ink(int x, int y) const { return shot_->GetPixel32(x, y).r > 128; }
    // The share of a cell's pixels that are ink.
    float Coverage(const Cell& c) const {
        int ink = 0, all = 0;
        for (int y = c.y0; y < c.y1; ++y)
            for (int x = c.x0; x < c.x1; ++x, ++all) ink += Ink(x, y);
        return all ? static_cast<float>(ink) / all : 0;
    }
    int InkIn(const std::vector<Cell>& cells) const {
        int ink = 0;
        for (const Cell& c : cells)
            for (int y = c.y0; y < c.y1; ++y)
                for (int x = c.x0; x < c.x1; ++x) ink += Ink(x, y);
        return ink;
    }
    // A box outline: ink all along the cell's left and right edges, none in the middle.
    bool LooksLikeABox(const Cell& c) const {
        int edge = 0, rows = 0;
        for (int y = c.y0 + 2; y < c.y1 - 2; ++y, ++rows)
            edge += (Ink(c.x0, y) || Ink(c.x0 + 1, y)) && (Ink(c.x1 - 1, y) || Ink(c.x1 - 2, y));
        bool hollow = !Ink((c.x0 + c.x1) / 2, (c.y0 + c.y1) / 2);
        return rows > 0 && edge >= rows * 0.8f && hollow;
    }

    std::shared_ptr<Texture> shot_;
};

TEST_F(GlyphPixels, RussianAndJapaneseLinesDrawTheirOwnGlyphs) {
    struct Case {
        std::string language, text;
    } cases[] = {{"ru", "НОВОЕ ОРУЖИЕ"}, {"ja", "新しい武器"}};
    for (const auto& c : cases) {
        auto cells = Draw(c.text, c.language, c.language);
        std::u32string chars = DecodeUtf8(c.text);
        std::erase(chars, U' ');
        ASSERT_EQ(cells.size(), chars.size()) << c.language;
        for (char32_t ch : chars) EXPECT_TRUE(module().font()->Has(ch)) << c.language;
        for (size_t i = 0; i < cells.size(); ++i) {
            EXPECT_GT(Coverage(cells[i]), 0.12f) << c.language << ": no ink where glyph " << i << " is";
            EXPECT_FALSE(LooksLikeABox(cells[i])) << c.language << ": glyph " << i << " is the missing box";
        }
    }
}

TEST_F(GlyphPixels, RussianIsDrawnInTheBoldCyrillicFace) {
    const std::string line = "НОВОЕ ОРУЖИЕ";
    int bold = InkIn(Draw(line, "ru", "ru-bold"));
    int regular = InkIn(Draw(line, "ru", "ru-regular", false));
    EXPECT_GT(bold, regular * 1.15f) << "bold " << bold << " against regular " << regular;
}

TEST_F(GlyphPixels, WithoutTheJapaneseFaceTheLineDrawsBoxes) {
    auto cells = Draw("新しい武器", "en", "ja-without-its-face");
    ASSERT_EQ(cells.size(), 5u);
    for (const Cell& c : cells) EXPECT_TRUE(LooksLikeABox(c));
}

}  // namespace
