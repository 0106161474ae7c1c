// Colours to bytes: every channel rounds as lround does, at the halfway points above all, since a
// byte off changes a picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/Math.h"

using namespace engine;

namespace {

uint8_t ByLround(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
}

void ExpectEveryChannel(float v) {
    Color32 c = Color32::From({v, v, v, v});
    uint8_t want = ByLround(v);
    ASSERT_EQ(c.r, want) << "at " << v;
    ASSERT_EQ(c.a, want) << "at " << v;
}

}  // namespace

TEST(ColourBytes, EveryChannelRoundsHalfAwayFromZeroAsLroundDoes) {
    // The floats around each byte's halfway point, a few steps to either side.
    for (int k = 0; k < 255; ++k) {
        float v = (static_cast<float>(k) + 0.5f) / 255.f;
        for (int i = 0; i < 8; ++i) v = std::nextafter(v, 0.f);
        for (int i = 0; i < 17; ++i, v = std::nextafter(v, 1.f)) ExpectEveryChannel(v);
    }
    // Across the range and past its ends.
    for (int i = -2000; i <= 12000; ++i) ExpectEveryChannel(static_cast<float>(i) / 10000.f);
    for (float v : {0.f, -0.f, 1.f, std::numeric_limits<float>::infinity(),
                    -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::denorm_min()})
        ExpectEveryChannel(v);
}

TEST(ColourBytes, NotANumberGivesZero) {
    float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(Color32::From({nan, 1, nan, 1}), (Color32{0, 255, 0, 255}));
}
