// Text in the scripts the game speaks: lines part at spaces and between Chinese, Japanese and Korean
// characters but never before a closing mark nor after an opening one; Measure agrees with what Layout
// draws; each language's characters get glyphs of their own, and a character no face has draws a box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GlyphLines.h"
#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/render/Font.h"
#include "engine/render/FontLines.h"
#include "engine/render/RenderModule.h"

using namespace engine;
using glyphtest::Columns;

namespace {

// One unit a character, so a width is a number of characters.
float CountWidth(const std::u32string& s) {
    return static_cast<float>(s.size());
}

TEST(FontLines, BreaksWhereALineMay) {
    struct Case {
        const char* what;
        std::u32string text;
        float width;
        std::vector<std::u32string> lines;
    } cases[] = {
        {"at spaces", U"NEW WEAPON UNLOCKED", 10, {U"NEW WEAPON", U"UNLOCKED"}},
        {"a word wider than the line keeps a line", U"AN UNBREAKABLEWORD", 6, {U"AN", U"UNBREAKABLEWORD"}},
        {"a new line always", U"ОДИН\nДВА", 0, {U"ОДИН", U"ДВА"}},
        {"between kana, no line starts with 、or ！",
         U"武器をかいて、たたかおう！",
         6,
         {U"武器をかい", U"て、たたかお", U"う！"}},
        {"「 stays with what it opens", U"请按「开始」。", 3, {U"请按", U"「开", U"始」。"}},
        {"the long mark leans on the kana before it", U"バトルスタート", 3, {U"バトル", U"スター", U"ト"}},
        {"digits part from the kana but not from each other", U"レベル10です", 4, {U"レベル", U"10です"}},
        {"hangul between syllables and at spaces", U"새 무기를 그려요", 4, {U"새 무기", U"를 그려", U"요"}},
    };
    for (const auto& c : cases) EXPECT_EQ(BreakLines(c.text, c.width, CountWidth), c.lines) << c.what;
}

bool NeverStarts(char32_t c) {
    return std::u32string_view(U"。、」』）！？ー").find(c) != std::u32string_view::npos;
}

// A line that runs past the width has no place inside it where it could have parted.
bool Unbreakable(const std::u32string& line) {
    for (size_t i = 1; i < line.size(); ++i)
        if (line[i] == U' ' || BreaksBetween(line[i - 1], line[i])) return false;
    return true;
}

TEST(FontLines, EveryLanguagesLinesKeepTheRulesAtEveryWidth) {
    Columns columns = glyphtest::ReadLines();
    ASSERT_FALSE(columns.empty());
    for (const auto& [language, texts] : columns)
        for (const auto& text : texts) {
            std::u32string u = DecodeUtf8(text);
            for (float width : {1.f, 2.f, 3.f, 5.f, 8.f, 13.f}) {
                auto lines = BreakLines(u, width, CountWidth);
                std::u32string joined, spaceless = u;
                std::erase(spaceless, U' ');
                for (const auto& l : lines) {
                    SCOPED_TRACE(language + " at " + std::to_string(width) + ": " + text);
                    ASSERT_FALSE(l.empty());
                    EXPECT_FALSE(NeverStarts(l.front()));
                    EXPECT_NE(l.back(), U'「');
                    EXPECT_TRUE(CountWidth(l) <= width || Unbreakable(l));
                    joined += l;
                }
                std::erase(joined, U' ');
                EXPECT_EQ(joined, spaceless) << "a character was lost or doubled: " << text;
            }
        }
}

TEST(FontScripts, EachLanguagesCharactersHaveGlyphsOfTheirOwn) {
    Columns columns = glyphtest::ReadLines();
    for (const auto& [language, texts] : columns) {
        auto font = glyphtest::FontFor(language, columns);
        ASSERT_TRUE(font) << language;
        for (char32_t c : glyphtest::CharactersOf(texts))
            EXPECT_TRUE(font->Has(c)) << language << " lacks U+" << std::hex << static_cast<unsigned>(c);
    }
}

TEST(FontScripts, ExtraCharactersLeaveLatin1WhereItWas) {
    // A table's characters may hold line breaks and letters Latin-1 has; the Latin-1 glyphs stay put.
    auto plain = Font::Load(glyphtest::ContentFont("LeagueSpartan-Bold.otf"),
                            glyphtest::ContentFont("DejaVuSans.ttf"));
    auto more = Font::Load(glyphtest::ContentFont("LeagueSpartan-Bold.otf"),
                           {glyphtest::ContentFont("DejaVuSans.ttf")}, U"\n\tÜberЖук\u00e9", 64.f);
    ASSERT_TRUE(plain && more);
    EXPECT_TRUE(more->Has(U'Ж'));
    std::vector<UiVertex> a, b;
    plain->Layout("Équipe 7 !", {0, 0, 0, 0}, 30, TextAlign::UpperLeft, Color::White(), a);
    more->Layout("Équipe 7 !", {0, 0, 0, 0}, 30, TextAlign::UpperLeft, Color::White(), b);
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].uv.x, b[i].uv.x);
        EXPECT_EQ(a[i].uv.y, b[i].uv.y);
    }
}

TEST(FontScripts, ACharacterNoFaceHasDrawsOneBox) {
    // Japanese through a font made without the Japanese face.
    Columns columns = glyphtest::ReadLines();
    auto font = glyphtest::FontFor("en", columns);
    ASSERT_TRUE(font);
    const std::string text = "新しい武器";
    EXPECT_FALSE(font->Has(U'武'));
    std::vector<UiVertex> quads;
    font->Layout(text, {0, 0, 0, 0}, 32, TextAlign::UpperLeft, Color::White(), quads);
    EXPECT_EQ(quads.size(), 5u * 6u) << "one box a character";
    EXPECT_GT(font->Measure(text, 32).x, 5 * 32 * 0.2f);
}

TEST(FontScripts, MeasureAgreesWithLayout) {
    Columns columns = glyphtest::ReadLines();
    constexpr float kSize = 28;
    for (const auto& [language, texts] : columns) {
        auto font = glyphtest::FontFor(language, columns);
        ASSERT_TRUE(font) << language;
        // Lines part between CJK characters, so none is wider than its box; a long word elsewhere may be.
        bool cjk = language == "ja" || language == "ko" || language == "zh-CN";
        for (const auto& text : texts)
            for (float width : {0.f, 120.f, 200.f, 320.f}) {
                SCOPED_TRACE(language + " in " + std::to_string(width) + ": " + text);
                Vec2 m = font->Measure(text, kSize, width);
                if (width == 0) {
                    EXPECT_EQ(m.x, font->Measure(text, kSize).x);
                    EXPECT_EQ(m.y, font->Measure(text, kSize).y);
                }
                // The block set from the top of a rectangle as high as measured is the block set from its
                // bottom only when Measure counted the lines Layout makes; set right, the widest line moves
                // by the rectangle's width less the measured width.
                Rect r{0, 0, width, m.y};
                std::vector<UiVertex> fromTop, fromBottom, fromRight;
                font->Layout(text, r, kSize, TextAlign::UpperLeft, Color::White(), fromTop);
                font->Layout(text, r, kSize, TextAlign::LowerLeft, Color::White(), fromBottom);
                font->Layout(text, r, kSize, TextAlign::UpperRight, Color::White(), fromRight);
                ASSERT_FALSE(fromTop.empty());
                ASSERT_EQ(fromTop.size(), fromBottom.size());
                ASSERT_EQ(fromTop.size(), fromRight.size());
                float leastShift = 1e9f;
                for (size_t i = 0; i < fromTop.size(); ++i) {
                    EXPECT_NEAR(fromTop[i].position.y, fromBottom[i].position.y, 1e-3f);
                    leastShift = std::min(leastShift, fromRight[i].position.x - fromTop[i].position.x);
                }
                EXPECT_NEAR(leastShift, width - m.x, 1e-3f);
                if (cjk && width > 0) {
                    EXPECT_LE(m.x, width);
                }
            }
    }
}

}  // namespace

namespace {

// The renderer finds a language's cut face in the content folder by the name the build gives it.
TEST(FontScripts, TheRendererTakesALanguagesFaceFromTheContentFolder) {
    engine::Engine engine;
    engine::PlatformDesc desc;
    desc.contentDir = inkduel_test::BinaryDir() / "test-content";  // the cuts of the tests' own table
    engine.SetPlatform(std::make_unique<engine::Platform>(desc));
    engine::RenderSettings settings;
    settings.fontPath = glyphtest::ContentFont("LeagueSpartan-Bold.otf");
    settings.bodyFontPath = glyphtest::ContentFont("DejaVuSans.ttf");
    engine::RenderModule render(settings);
    Columns columns = glyphtest::ReadLines();
    struct Case {
        std::string language;
        char32_t sample;
        bool has;
    } cases[] = {{"ja", U'武', true},
                 {"zh-CN", U'战', true},
                 {"ko", U'무', true},
                 {"ru", U'Ж', true},  // the bold Cyrillic cut
                 {"en", U'武', false}};
    for (const auto& c : cases) {
        render.SetTextLanguage(c.language,
                               glyphtest::CharactersOf(columns.at(c.language == "en" ? "ja" : c.language)));
        ASSERT_TRUE(render.font()) << c.language;
        EXPECT_EQ(render.font()->Has(c.sample), c.has) << c.language;
    }
}

}  // namespace
