// The shape-matching rule on hand-made captures: the drawn-amount and outside thresholds, the parts
// score, the gauge value, and a capture whose size differs from the sketch picture's.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Texture.h"
#include "game/drawing/DrawLine.h"

namespace sketch_test {
namespace {

using engine::Color32;
using engine::Texture;

constexpr Color32 kBlack{0, 0, 0, 255};
constexpr Color32 kClear{0, 0, 0, 0};
constexpr Color32 kPaper{247, 242, 227, 255};

// A capture of `w` x `h` paper with `drawn` black pixels, the first `outside` of them in the left
// column band that the template leaves transparent.
std::unique_ptr<Texture> Capture(int w, int h, int drawn, int outside) {
    auto t = std::make_unique<Texture>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) t->SetPixel32(x, y, kPaper);
    int placed = 0;
    for (int i = 0; i < w * h && placed < drawn; ++i) {
        int x = i % w, y = i / w;
        bool left = x < w / 2;
        if (left == (placed < outside)) {
            t->SetPixel32(x, y, kBlack);
            ++placed;
        }
    }
    return t;
}

// The shape covers the right half of the picture.
std::shared_ptr<Texture> RightHalfShape(int w, int h) {
    auto t = std::make_shared<Texture>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) t->SetPixel32(x, y, x < w / 2 ? kClear : kBlack);
    return t;
}

class CompareTexTest : public ::testing::Test {
protected:
    engine::Engine engine;
    DrawLine* draw = nullptr;
    std::vector<engine::Ref<engine::Collider>> parts;

    CompareTexTest() {
        engine::GameObject* o = engine::GameObject::Create("DrawLine");
        draw = o->AddComponent<DrawLine>();
        for (int i = 0; i < 4; ++i)
            parts.emplace_back(engine::GameObject::Create("part")->AddComponent<engine::SphereCollider>());
    }
    void Reach(int reached, int total) {
        draw->sketchColliderCount = total;
        draw->SketchColliders.assign(parts.begin(), parts.begin() + reached);
    }
};

struct Case {
    const char* name;
    int drawn, outside, reached, total;
    bool match;
    float gauge;
};

TEST_F(CompareTexTest, ThresholdsAndGaugeOnA100By100Capture) {
    const Case cases[] = {
        {"10 % drawn, 399 of 1000 outside", 1000, 399, 4, 4, true, 1.0f},
        {"400 of 1000 outside", 1000, 400, 4, 4, false, 0.66f},
        {"250 drawn, half the parts", 250, 0, 2, 4, false, 0.33f + 0.17f},
        {"499 drawn, perfect shape", 499, 0, 4, 4, false, 0.66f + 0.34f * 499.f / 500.f},
        {"500 drawn, perfect shape", 500, 0, 4, 4, true, 1.0f},
        {"nothing drawn", 0, 0, 4, 4, false, 0.66f - 0.34f},
        {"all parts but one", 1000, 0, 3, 4, false, 0.495f + 0.34f},
    };
    draw->sketchTex = RightHalfShape(100, 100);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reach(c.reached, c.total);
        auto capture = Capture(100, 100, c.drawn, c.outside);
        EXPECT_EQ(draw->CompareSketchTex(capture.get()), c.match);
        EXPECT_NEAR(draw->GetSummonWeaponConditionValue(), c.gauge, 1e-5f);
    }
}

TEST_F(CompareTexTest, CheckValuesAreSetByEachComparisonAndReset) {
    draw->sketchTex = RightHalfShape(100, 100);
    Reach(2, 4);
    auto capture = Capture(100, 100, 1000, 600);
    EXPECT_FALSE(draw->CompareSketchTex(capture.get()));
    EXPECT_FLOAT_EQ(draw->checkColliderValue, 0.33f);
    EXPECT_FLOAT_EQ(draw->checkOutsideValue, 0.34f);
    EXPECT_FLOAT_EQ(draw->checkLimitValue, 0.34f);
    draw->SummonWeaponCheckConditionReset();
    EXPECT_EQ(draw->checkColliderValue, 0.f);
    EXPECT_EQ(draw->checkOutsideValue, 0.f);
    EXPECT_EQ(draw->checkLimitValue, 0.f);
    EXPECT_EQ(draw->GetSummonWeaponConditionValue(), 0.f);
}

TEST_F(CompareTexTest, ACaptureOfAnotherSizeIsComparedWithTheResampledPicture) {
    // The picture is 50 x 40; the capture 100 x 100 draws only in the right half, where the
    // resampled shape lies, so nothing is outside (and the left half would all be).
    draw->sketchTex = RightHalfShape(50, 40);
    Reach(4, 4);
    auto inside = std::make_unique<Texture>(100, 100);
    auto outside = std::make_unique<Texture>(100, 100);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) {
            inside->SetPixel32(x, y, x >= 60 && y < 20 ? kBlack : kPaper);
            outside->SetPixel32(x, y, x < 40 && y < 20 ? kBlack : kPaper);
        }
    EXPECT_TRUE(draw->CompareSketchTex(inside.get()));
    EXPECT_EQ(draw->checkOutsideValue, 0.f);
    EXPECT_FALSE(draw->CompareSketchTex(outside.get()));
    EXPECT_FLOAT_EQ(draw->checkOutsideValue, 0.34f);
    // The picture itself is left as it was.
    EXPECT_EQ(draw->sketchTex->width(), 50);
    EXPECT_EQ(draw->sketchTex->height(), 40);
}

TEST_F(CompareTexTest, OnlyPureOpaqueBlackCountsAsDrawnOrAsShape) {
    auto shape = std::make_shared<Texture>(10, 10);
    auto capture = std::make_unique<Texture>(10, 10);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) {
            shape->SetPixel32(x, y, x < 5 ? kBlack : Color32{0, 0, 0, 254});    // a blend is not shape
            capture->SetPixel32(x, y, y < 6 ? kBlack : Color32{1, 0, 0, 255});  // nearly black is not ink
        }
    EXPECT_FALSE(draw->CompareTex(*capture, *shape));  // 60 drawn, 30 outside: 30 >= 24
    EXPECT_FLOAT_EQ(draw->checkOutsideValue, 0.34f);
    EXPECT_FLOAT_EQ(draw->checkLimitValue, 0.34f);
    for (int y = 0; y < 10; ++y)
        for (int x = 5; x < 10; ++x) shape->SetPixel32(x, y, kBlack);
    EXPECT_TRUE(draw->CompareTex(*capture, *shape));
}

}  // namespace
}  // namespace sketch_test
