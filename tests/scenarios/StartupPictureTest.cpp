// The very first frame of a launch shows the game's start-up picture rather than a bare clear, and
// draws it before any template of the game scene is built.
#include <gtest/gtest.h>

#include "apps/inkduel/AsideWork.h"
#include "content/Content.h"
#include "content/templates/Templates.h"
#include "engine/audio/AudioMixer.h"
#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Texture.h"
#include "game/hub/GameManager.h"
#include "tests/support/FreshLaunch.h"
#include "tests/support/TestPaths.h"

namespace {

TEST(StartupPicture, TheFirstFrameShowsPaperAndInkBeforeTheGameSceneExists) {
    inkduel_test::ResetLaunchStatics();
    engine::Engine engine;
    engine::PlatformDesc platform;
    platform.contentDir = inkduel_test::BinaryDir() / "content";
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

// The page builds the game scene's templates a part at a time between the start-up picture and the
// first frame. Each part goes to the template store only, and the game scene then uses them as they
// are: the same store as templates built by the scene's own first build.
TEST(StartupPicture, TemplatesBuiltAheadInPartsAreTheOnesTheGameSceneUses) {
    size_t builtByTheScene = 0;
    {
        engine::Engine engine;
        inkduel_test::LaunchGame(engine, 360, 640);
        engine.LoadSceneNow(0);
        engine.LoadSceneNow(1);
        builtByTheScene = engine.templateStore().objects().size();
    }
    ASSERT_GT(builtByTheScene, 0u);

    engine::Engine engine;
    inkduel_test::LaunchPlatform(engine, 360, 640);
    std::shared_ptr<content::GameTemplates> templates = content::RegisterContent(engine);
    engine.LoadSceneNow(0);
    const size_t sceneObjects = engine.activeScene()->objects().size();
    size_t stored = 0;
    int parts = 0;
    for (bool done = false; !done;) {
        done = templates->BuildStep();
        ++parts;
        // Pictures for the screens are textures, not objects: a part may add no object.
        EXPECT_GE(engine.templateStore().objects().size(), stored) << "part " << parts;
        stored = engine.templateStore().objects().size();
        EXPECT_EQ(engine.activeScene()->objects().size(), sceneObjects) << "part " << parts;
        ASSERT_LT(parts, 100);
    }
    EXPECT_GT(parts, 2);  // spread, not one piece
    EXPECT_GT(stored, 0u);
    EXPECT_TRUE(templates->BuildStep());  // nothing left to build
    EXPECT_EQ(stored, builtByTheScene);
    engine.LoadSceneNow(1);
    EXPECT_EQ(engine.templateStore().objects().size(), builtByTheScene) << "the scene built them again";
    EXPECT_NE(engine.FindObjectOfType<GameManager>(), nullptr);
}

// The native program makes the music's bars on a thread of its own while the game scene is built and
// its first frame plays the music: whoever makes which bar, the clip is the one made whole.
TEST(StartupPicture, MusicMadeAsideWhileTheSceneStartsIsTheMusicMadeWhole) {
    engine::Engine engine;
    inkduel_test::LaunchPlatform(engine, 360, 640);
    std::shared_ptr<content::GameTemplates> templates = content::RegisterContent(engine);
    engine::AudioMixer* mixer = engine::AudioMixer::Of(engine);
    ASSERT_NE(mixer, nullptr);
    {
        AsideWork music(templates->MusicStep());
        engine.LoadSceneNow(0);
        engine.LoadSceneNow(1);
        engine.Frame(1 / 60.f);  // the home screen's first frame starts the music
    }
    const auto& made = templates->Library().sounds.bgms;
    ASSERT_FALSE(made.empty());
    ASSERT_TRUE(made[0]->ready()) << "the first frame played it";
    content::SoundLibrary whole = content::BuildSounds(mixer->sampleRate());
    EXPECT_EQ(made[0]->frequency(), whole.bgms[0]->frequency());
    EXPECT_EQ(made[0]->data(), whole.bgms[0]->data());
    EXPECT_TRUE(templates->MusicStep()()) << "nothing is left to make";
}

}  // namespace
