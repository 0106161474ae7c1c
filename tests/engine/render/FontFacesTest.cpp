// The text face and its fallback: the shipped display face (an OpenType font with CFF outlines) is
// read and sets the text, and the characters a face lacks (the page ships it cut down to ASCII) are
// drawn from the body face, at the body face's widths, while the rest keep the display face's.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/Font.h"
#include "tests/support/TestPaths.h"

namespace fs = std::filesystem;
using engine::Font;

namespace {

const fs::path kFonts = inkduel_test::BinaryDir() / "content" / "fonts";

TEST(FontFacesTest, TheDisplayFaceIsReadAndSetsTheText) {
    auto display = Font::Load(kFonts / "LeagueSpartan-Bold.otf", kFonts / "DejaVuSans.ttf");
    auto body = Font::Load(kFonts / "DejaVuSans.ttf");
    ASSERT_NE(display, nullptr);
    ASSERT_NE(body, nullptr);
    float a = display->Measure("LEVEL 1", 24).x, b = body->Measure("LEVEL 1", 24).x;
    EXPECT_GT(a, 24.f);
    EXPECT_GT(std::abs(a - b), 2.f) << "the text is still set in the body face";
}

TEST(FontFacesTest, CharactersTheFaceLacksComeFromTheBodyFace) {
    // The page's cut of the display face: printable ASCII only.
    fs::path cut = fs::temp_directory_path() / ("inkduel-ascii-" + std::to_string(::getpid()) + ".otf");
    std::string command =
        "pyftsubset " + (kFonts / "LeagueSpartan-Bold.otf").string() +
        " --unicodes=U+0020-007E --layout-features= --no-hinting --output-file=" + cut.string() +
        " >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) GTEST_SKIP() << "no pyftsubset (scripts/setup-web.sh installs it)";
    auto withBody = Font::Load(cut, kFonts / "DejaVuSans.ttf");
    auto alone = Font::Load(cut);
    auto full = Font::Load(kFonts / "LeagueSpartan-Bold.otf");
    auto body = Font::Load(kFonts / "DejaVuSans.ttf");
    fs::remove(cut);
    ASSERT_TRUE(withBody && alone && full && body);
    const std::string accented = "\xC3\x89\xC3\xA9\xC3\xBC";  // É é ü
    EXPECT_FLOAT_EQ(withBody->Measure(accented, 32).x, body->Measure(accented, 32).x);
    EXPECT_NE(alone->Measure(accented, 32).x, body->Measure(accented, 32).x);
    EXPECT_FLOAT_EQ(withBody->Measure("POWER UP", 32).x, full->Measure("POWER UP", 32).x);
}

}  // namespace
