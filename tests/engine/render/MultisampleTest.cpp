// Multisampling smooths the 3D edges: a slanted edge of a plain box shows blended pixels with four
// samples and none without, offscreen and in the desktop window (where the platform offers it).
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "RenderFixture.h"
#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Multisample.h"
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

// Software rasterizers draw without samples unless asked to keep them; hardware keeps what is asked.
TEST(MultisamplePolicy, SoftwareRenderersDropSamplesUnlessKept) {
    struct Case {
        const char* renderer;
        int requested;
        bool onSoftwareGl;
        int samples;
    };
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", 4, false, 0},
        {"softpipe", 4, false, 0},
        {"Google SwiftShader", 4, false, 0},
        {"ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero)), SwiftShader driver)", 4, false, 0},
        {"LLVMPIPE", 8, false, 0},
        {"llvmpipe (LLVM 15.0.6, 256 bits)", 4, true, 4},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", 4, false, 4},
        {"NVIDIA GeForce RTX 3060/PCIe/SSE2", 8, false, 8},
        {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", 4, false, 4},
        {"", 4, false, 4},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", 1, false, 0},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", 0, true, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChooseSamples(c.requested, c.onSoftwareGl, c.renderer), c.samples)
            << c.renderer << ", " << c.requested << " asked, kept on software " << c.onSoftwareGl;
}

#ifdef INKDUEL_HAS_SDL
// A window that leaves samples to hardware GL has none on a software driver, and what was asked on
// any other; the driver is the one the window's own context reports.
TEST(MultisampleWindow, ASoftwareDriverOpensThePlainWindowWhenAllowed) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        GTEST_SKIP() << "no display (use xvfb-run)";
    Engine engine;
    engine.SetPlatform(rendertest::MakePlatform(kW, kH));
    RenderSettings settings;
    settings.multisample = 4;
    settings.multisampleOnSoftwareGl = false;
    engine.SetRenderModule(std::make_unique<RenderModule>(settings));
    SdlBackend backend(engine, SdlDesc{"multisample", kW, kH, false, true});
    if (!backend.IsOpen()) GTEST_SKIP() << "no window: " << backend.error();
    const std::string& renderer = backend.glRenderer();
    ASSERT_FALSE(renderer.empty());
    if (IsSoftwareGlRenderer(renderer)) {
        EXPECT_EQ(backend.multisample(), 0) << renderer;
    } else if (backend.multisample() != 0) {
        EXPECT_EQ(backend.multisample(), 4) << renderer;
    }
    // The window that stays is shown and draws: a frame runs on it.
    EXPECT_EQ(backend.Run(2), 2);
}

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
