// Text standing in the world (the enemy's name over its head) follows the larger-text option: drawn
// through the frame loop headless, its ink spans that much more of the screen, and no more at 1.
#include <gtest/gtest.h>

#include <algorithm>

#include "RenderFixture.h"

using namespace engine;
using rendertest::HeadlessProbe;

namespace {

struct Extent {
    int width = 0, height = 0;
};

}  // namespace

TEST_F(HeadlessProbe, WorldTextGrowsWithTheLargerTextOption) {
    rendertest::MakeOrthoCamera(5, {0.2f, 0.3f, 0.6f, 1});
    rendertest::MakeWorldText("NAME", 32, 0.2f, {1, 0, 1, 1}, 2);
    // The magenta glyphs' bounding box on the screen.
    auto drawn = [&](float scale) {
        module().settings().textScale = scale;
        RunFrames();
        auto shot = ScreenCapture::Capture({0, 0, kWidth, kHeight});
        int x0 = kWidth, x1 = -1, y0 = kHeight, y1 = -1;
        for (int y = 0; shot && y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                Color32 c = shot->GetPixel32(x, y);
                if (c.r > 200 && c.g < 80 && c.b > 200) {
                    x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
                }
            }
        return x1 < 0 ? Extent{} : Extent{x1 - x0 + 1, y1 - y0 + 1};
    };
    const Extent plain = drawn(1), again = drawn(1), larger = drawn(1.25f);
    ASSERT_GT(plain.width, 20) << "the text is drawn";
    EXPECT_EQ(again.width, plain.width);
    EXPECT_NEAR(larger.width, plain.width * 1.25f, 3.f);
    EXPECT_NEAR(larger.height, plain.height * 1.25f, 3.f);
}
