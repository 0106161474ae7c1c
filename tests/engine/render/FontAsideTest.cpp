// The font made on a thread of its own while the window opens: its first use takes exactly the font
// that use would have made from the faces set then, even when the faces changed after it was started,
// and what its making logs is logged at that use, on the thread that uses it.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "GlyphLines.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/platform/LogHold.h"
#include "engine/platform/Platform.h"
#include "engine/render/Font.h"
#include "engine/render/RenderModule.h"

namespace {

using glyphtest::Columns;

// Sets up an engine whose content folder holds the cut faces, with settings that each test hands
// to its own render modules.
struct FontAside : ::testing::Test {
    FontAside() {
        // Must be set before the platform is made from desc on the next line.
        desc.contentDir = inkduel_test::BinaryDir() / "test-content";  // the cuts of the tests' own table
        engine.SetPlatform(std::make_unique<engine::Platform>(desc));
        engine.MakeCurrent();
        settings.fontPath = glyphtest::ContentFont("LeagueSpartan-Bold.otf");
        settings.bodyFontPath = glyphtest::ContentFont("DejaVuSans.ttf");
    }
    // Sets the language together with the characters it needs. English passes none; another
    // language must have a column in the table, or at() throws.
    void Speak(engine::RenderModule& render, const std::string& language) {
        render.SetTextLanguage(
            language, language == "en" ? std::u32string{} : glyphtest::CharactersOf(columns.at(language)));
    }

    engine::PlatformDesc desc;
    engine::Engine engine;
    engine::RenderSettings settings;
    Columns columns = glyphtest::ReadLines();
};

// Runs two modules from the same settings: one starts its font early, perhaps for another
// language, and the other makes it at first use. Equal atlases and widths show that the early
// start cannot be noticed in the result.
TEST_F(FontAside, ItsFirstUseFindsTheFontThatUseWouldHaveMade) {
    struct Case {
        const char* what;
        std::string startedFor, usedFor;
        std::string sample;
    } cases[] = {
        {"English", "en", "en", "POWER UP \xC3\x89"},
        {"Japanese, with its cut face", "ja", "ja", "\xE6\xAD\xA6\xE5\x99\xA8"},
        {"started in English, used in Russian", "en", "ru", "\xD0\x96 LEVEL"},
        {"started in Russian, used in Korean", "ru", "ko", "\xEB\xAC\xB4"},
    };
    for (const auto& c : cases) {
        engine::RenderModule aside(settings), direct(settings);
        Speak(aside, c.startedFor);
        aside.LoadFontAside();
        // Changes the language after the start and before the first use, so in the last two cases
        // a font made for startedFor would be the wrong one.
        Speak(aside, c.usedFor);
        Speak(direct, c.usedFor);
        const engine::Font* made = aside.font();
        const engine::Font* expected = direct.font();
        ASSERT_TRUE(made && expected) << c.what;
        EXPECT_EQ(made->atlas().width(), expected->atlas().width()) << c.what;
        EXPECT_EQ(made->atlas().height(), expected->atlas().height()) << c.what;
        // Compares every pixel of the atlas, which catches a glyph from the wrong face even where
        // the sizes agree.
        EXPECT_TRUE(made->atlas().pixels() == expected->atlas().pixels()) << c.what;
        EXPECT_EQ(made->Measure(c.sample, 32).x, expected->Measure(c.sample, 32).x) << c.what;
        // The same pointer must come back, so the font is kept after its first use.
        EXPECT_EQ(aside.font(), made) << c.what << ": a second use makes nothing again";
    }
}

// A missing font file gives a null font and one log line. The sink notes the thread that calls it,
// so a line written straight from the making thread would show another id.
TEST_F(FontAside, ItsLinesAreLoggedAtItsFirstUseOnTheThreadThatUsesIt) {
    struct Line {
        std::string text;
        std::thread::id thread;
    };
    std::vector<Line> lines;
    engine::Log::SetSink([&](engine::Log::Level, const std::string& line) {
        lines.push_back({line, std::this_thread::get_id()});
    });
    settings.fontPath = inkduel_test::BinaryDir() / "no-such-font.otf";
    engine::RenderModule render(settings);
    render.LoadFontAside();
    EXPECT_EQ(render.font(), nullptr);
    // Removed before the assertions, because the sink refers to the local lines and a failed
    // ASSERT leaves the test at once.
    engine::Log::SetSink(nullptr);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].text.find("RENDER: font"), std::string::npos) << lines[0].text;
    EXPECT_EQ(lines[0].thread, std::this_thread::get_id());
}

// Lines go to the innermost hold, so the nested one takes "inner" and the outer one keeps "first"
// and "last". The Info line is dropped by the minimum level and is not held.
TEST(LogHold, KeepsItsThreadsLinesUntilTheyAreReplayedInOrder) {
    std::vector<std::string> written;
    engine::Log::SetSink([&](engine::Log::Level, const std::string& line) { written.push_back(line); });
    engine::Log::SetMinimumLevel(engine::Log::Level::Warning);
    std::vector<engine::Log::HeldLine> kept, inner;
    {
        engine::Log::Hold hold;
        engine::Log::Warning("A", "first");
        {
            engine::Log::Hold nested;
            engine::Log::Error("B", "inner");
            inner = nested.Take();
        }
        engine::Log::Info("C", "below the level");
        engine::Log::Error("D", "last");
        kept = hold.Take();
        // Nothing may reach the sink while a hold is in place, not even after its lines were
        // taken.
        EXPECT_TRUE(written.empty());
    }
    engine::Log::Warning("E", "after the hold");
    // Order follows the calls to Replay and not the time of logging: "inner" was logged before
    // "last" but is written after it.
    engine::Log::Replay(kept);
    engine::Log::Replay(inner);
    engine::Log::SetMinimumLevel(engine::Log::Level::Info);
    engine::Log::SetSink(nullptr);
    EXPECT_EQ(written, (std::vector<std::string>{"E: after the hold", "A: first", "D: last", "B: inner"}));
}

}  // namespace
