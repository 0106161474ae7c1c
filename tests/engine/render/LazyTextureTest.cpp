// A lazy texture paints itself the first time its pixels are read, written or drawn, exactly once,
// and then holds what painting it at once would have held; one nobody shows is never painted.
#include <gtest/gtest.h>

#include <functional>

#include "RenderFixture.h"
#include "engine/render/SpriteRenderer.h"

namespace {

using namespace engine;

// A 3 x 2 texture whose pixel (x, y) is (10x, 10y, 7, 255).
std::shared_ptr<Texture> Gradient() {
    auto t = std::make_shared<Texture>(3, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            t->SetPixel32(x, y, {static_cast<uint8_t>(10 * x), static_cast<uint8_t>(10 * y), 7, 255});
    t->Apply();
    return t;
}

std::shared_ptr<Texture> CountedGradient(int& paints) {
    return Texture::CreateLazy(3, 2, [&paints] {
        ++paints;
        return Gradient();
    });
}

TEST(LazyTexture, FirstUseOfAnyKindPaintsOnceWithTheEagerPixels) {
    const std::vector<Color32> eager = Gradient()->pixels();
    struct Use {
        const char* name;
        std::function<void(Texture&)> use;
    };
    const Use uses[] = {
        {"GetPixel32",
         [](Texture& t) {
             EXPECT_EQ(t.GetPixel32(2, 1), (Color32{20, 10, 7, 255}));
         }},
        {"GetPixel", [](Texture& t) { EXPECT_FLOAT_EQ(t.GetPixel(1, 0).r, 10.f / 255.f); }},
        {"GetPixelBilinear", [](Texture& t) { EXPECT_GT(t.GetPixelBilinear(1, 1).g, 0.f); }},
        {"GetPixels32", [](Texture& t) { EXPECT_EQ(t.GetPixels32().size(), 6u); }},
        {"pixels", [](Texture& t) { EXPECT_EQ(t.pixels().size(), 6u); }},
        {"SetPixel32",
         [](Texture& t) {
             t.SetPixel32(0, 0, {1, 2, 3, 4});
         }},
    };
    for (const Use& u : uses) {
        int paints = 0;
        auto t = CountedGradient(paints);
        EXPECT_EQ(t->width(), 3) << u.name;
        EXPECT_EQ(t->height(), 2) << u.name;
        EXPECT_FALSE(t->painted()) << u.name;
        EXPECT_EQ(paints, 0) << u.name;
        u.use(*t);
        EXPECT_TRUE(t->painted()) << u.name;
        u.use(*t);
        EXPECT_EQ(paints, 1) << u.name;
        std::vector<Color32> expected = eager;
        if (std::string(u.name) == "SetPixel32") expected[0] = {1, 2, 3, 4};  // the write lands on the paint
        EXPECT_EQ(t->pixels(), expected) << u.name;
    }
}

TEST(LazyTexture, ACopyPaintsOnItsOwn) {
    int paints = 0;
    auto t = CountedGradient(paints);
    Texture copy = *t;
    EXPECT_EQ(copy.GetPixel32(1, 1), (Color32{10, 10, 7, 255}));
    EXPECT_EQ(paints, 1);
    EXPECT_FALSE(t->painted());
    EXPECT_EQ(t->pixels(), Gradient()->pixels());
    EXPECT_EQ(paints, 2);
}

// Drawn through the frame loop: painted when its frame is rasterized, in both raster modes; a lazy
// texture on a sprite that is not drawn stays unpainted however many frames run.
class LazyTextureDrawn : public ::testing::TestWithParam<bool> {};

TEST_P(LazyTextureDrawn, PaintsWhenItsFrameIsDrawnAndShowsThePaint) {
    constexpr int kWidth = 90, kHeight = 160;
    Engine engine;
    engine.SetPlatform(rendertest::MakePlatform(kWidth, kHeight));
    HeadlessDesc desc{kWidth, kHeight};
    desc.rasterizeEveryFrame = GetParam();
    HeadlessBackend backend(engine, desc);
    if (!backend.HasGpu()) GTEST_SKIP() << "no EGL context on this machine: " << backend.gpuError();
    rendertest::MakeOrthoCamera(5, Color::White());
    int shownPaints = 0, hiddenPaints = 0;
    auto red = [](int& paints) {
        return Texture::CreateLazy(4, 4, [&paints] {
            ++paints;
            auto t = std::make_shared<Texture>(4, 4);
            for (int y = 0; y < 4; ++y)
                for (int x = 0; x < 4; ++x) t->SetPixel32(x, y, {255, 0, 0, 255});
            return t;
        });
    };
    auto* shown = GameObject::Create("Shown")->AddComponent<SpriteRenderer>();
    shown->size = {4, 4};
    shown->sprite = red(shownPaints);
    auto* hidden = GameObject::Create("Hidden")->AddComponent<SpriteRenderer>();
    hidden->size = {4, 4};
    hidden->sprite = red(hiddenPaints);
    hidden->enabled = false;
    backend.Run(5, nullptr);
    EXPECT_EQ(shownPaints, GetParam() ? 1 : 0);
    auto pixel = ScreenCapture::Capture({45, 80, 1, 1});
    ASSERT_TRUE(pixel);
    EXPECT_EQ(pixel->GetPixel32(0, 0), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(shownPaints, 1);
    EXPECT_EQ(hiddenPaints, 0);
}

INSTANTIATE_TEST_SUITE_P(RasterModes, LazyTextureDrawn, ::testing::Bool(),
                         [](const auto& mode) { return mode.param ? "EveryFrame" : "OnlyWhatIsRead"; });

}  // namespace
