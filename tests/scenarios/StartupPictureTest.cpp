// The very first frame of a launch shows the game's start-up picture rather than a bare clear, and
// draws it before any template of the game scene is built.
#include <gtest/gtest.h>

#include "content/Content.h"
#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Texture.h"
#include "tests/support/FreshLaunch.h"

namespace {

TEST(StartupPicture, TheFirstFrameShowsPaperAndInkBeforeTheGameSceneExists) {
    inkduel_test::ResetLaunchStatics();
    engine::Engine engine;
    engine::PlatformDesc platform;
    platform.contentDir = INKDUEL_BINARY_DIR "/content";
    platform.screenWidth = 360;
    platform.screenHeight = 640;
    engine.SetPlatform(std::make_unique<engine::Platform>(platform));
    content::RegisterContent(engine);
    // Nothing of the game scene's content is built by registering it.
    EXPECT_TRUE(engine.templateStore().objects().empty());
    engine::HeadlessBackend backend(engine, engine::HeadlessDesc{360, 640});
    if (!backend.HasGpu()) GTEST_SKIP() << "no EGL context: " << backend.gpuError();
    engine.LoadSceneNow(0);
    backend.Run(1, nullptr);
    auto shot = engine::ScreenCapture::Capture({0, 0, 360, 640});
    ASSERT_TRUE(shot);
    int paper = 0, ink = 0;
    for (const engine::Color32& c : shot->pixels()) {
        paper += c.r > 240 && c.g > 235 && c.b > 220;
        ink += c.r < 50 && c.g < 50 && c.b < 70;
    }
    EXPECT_GT(paper, 360 * 640 * 9 / 10);
    EXPECT_GT(ink, 500);
}

}  // namespace
