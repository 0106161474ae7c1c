// Multisampling smooths the 3D edges: a slanted edge of a plain box shows blended pixels with four
// samples and none without, offscreen and in the desktop window (where the platform offers it).
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "RenderFixture.h"
#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderModule.h"
#ifdef INKDUEL_HAS_SDL
#include "engine/backends/sdl/SdlBackend.h"
#endif

using namespace engine;

namespace {

constexpr int kW = 180, kH = 320;

// A white unlit box turned 30 degrees on black, filling the middle of the screen.
void SlantedBox() {
    rendertest::MakeOrthoCamera(5, {0, 0, 0, 1});
    GameObject* box = GameObject::Create("box");
    auto* r = box->AddComponent<MeshRenderer>();
    r->mesh = MeshBuilder().AddBox({3, 3, 1}).Build();
    auto mat = std::make_shared<Material>(Color::White());
    mat->unlit = true;
    r->SetSharedMaterial(mat);
    box->transform().SetLocalEulerAngles({0, 0, 30});
}

// Pixels of the screen that are neither the box nor the background.
int BlendedPixels() {
    auto tex = ScreenCapture::Capture({0, 0, static_cast<float>(kW), static_cast<float>(kH)});
    if (!tex) return -1;
    int n = 0;
    for (int y = 0; y < tex->height(); ++y)
        for (int x = 0; x < tex->width(); ++x) {
            Color32 c = tex->GetPixel32(x, y);
            if (c.r > 12 && c.r < 243) ++n;
        }
    return n;
}

class MultisampleTest : public ::testing::TestWithParam<int> {};

TEST_P(MultisampleTest, OffscreenEdgesBlendOnlyWithSamples) {
    Engine engine;
    engine.SetPlatform(rendertest::MakePlatform(kW, kH));
    HeadlessDesc desc{kW, kH};
    desc.multisample = GetParam();
    HeadlessBackend backend(engine, desc);
    if (!backend.HasGpu()) GTEST_SKIP() << backend.gpuError();
    if (GetParam() > 1 && backend.multisample() == 0) GTEST_SKIP() << "the driver offers no multisampling";
    SlantedBox();
    backend.Run(1, nullptr);
    int blended = BlendedPixels();
    if (GetParam() > 1)
        EXPECT_GT(blended, 100) << "the edges are not smoothed";
    else
        EXPECT_EQ(blended, 0);
}

INSTANTIATE_TEST_SUITE_P(Samples, MultisampleTest, ::testing::Values(0, 4));

#ifdef INKDUEL_HAS_SDL
// The window asks for the render setting's samples; a window asked for none has none. (Under Xvfb
// the software driver grants four samples, but reads of its window show no blended edges, so the
// smoothing itself is checked offscreen above.)
TEST(MultisampleWindow, TheWindowAsksForTheSettingsSamples) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        GTEST_SKIP() << "no display (use xvfb-run)";
    int got[2] = {-1, -1};
    for (int i = 0; i < 2; ++i) {
        Engine engine;
        engine.SetPlatform(rendertest::MakePlatform(kW, kH));
        RenderSettings settings;
        settings.multisample = i == 0 ? 0 : 4;
        engine.SetRenderModule(std::make_unique<RenderModule>(settings));
        SdlBackend backend(engine, SdlDesc{"multisample", kW, kH, false, true});
        if (!backend.IsOpen()) GTEST_SKIP() << "no window: " << backend.error();
        got[i] = backend.multisample();
    }
    EXPECT_EQ(got[0], 0);
    if (got[1] == 0) GTEST_SKIP() << "this display offers no multisampled window";
    EXPECT_EQ(got[1], 4);
}
#endif

}  // namespace
