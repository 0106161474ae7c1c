// Two reward overlays open on one win (a new weapon and an earned sketch): the one on top hides the
// one beneath wholly, so the player reads one panel at a time.
#include <cstdlib>
#include <filesystem>

#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Texture.h"
#include "tests/game/screens/ScreenFixture.h"
#include "tests/support/TestPaths.h"

using namespace screentest;

namespace {

namespace fs = std::filesystem;

class RewardStackTest : public ScreenFixture {
protected:
    fs::path out = inkduel_test::BinaryDir() / "test-output" / "screens";

    void SetUp() override {
        fs::create_directories(out);
        BootOnGpu();
    }

    std::shared_ptr<engine::Texture> Screen() {
        Frame();
        return engine::ScreenCapture::Capture({0, 0, 720, 1280});
    }
    // Pixels that change when the overlay beneath is taken away, with the game's clock stopped so
    // nothing else moves between the two pictures.
    int PixelsShownBy(engine::GameObject& beneath) {
        engine::Time::SetTimeScale(0);
        Frame(2);
        auto with = Screen();
        beneath.SetActive(false);
        auto without = Screen();
        beneath.SetActive(true);
        Frame();
        engine::Time::SetTimeScale(1);
        if (!with || !without) return -1;
        int differing = 0;
        for (int y = 0; y < with->height(); ++y)
            for (int x = 0; x < with->width(); ++x) {
                engine::Color32 a = with->GetPixel32(x, y), b = without->GetPixel32(x, y);
                if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 6) ++differing;
            }
        return differing;
    }
};

TEST_F(RewardStackTest, NewWeaponPanelHidesTheEarnedSketchPanel) {
    Profile().SetCurrentStage(3);  // table A: the sword is announced and the sketch bar fills
    Reload();
    StartBattle();
    EnemyDies();
    Seconds(5.f);
    ASSERT_TRUE(InGame().getWeapon->activeSelf());
    ASSERT_TRUE(InGame().getSketch->activeSelf());
    EXPECT_EQ(PixelsShownBy(*InGame().getSketch), 0)
        << "the earned-sketch panel shows past the new-weapon panel";
    Frame();
    EXPECT_TRUE(backend->SaveScreenshot(out / "reward_stack.png"));

    // Reading them one at a time: OK closes the weapon, the sketch panel stays for its own button.
    Tap("OnTouchWeaponGet");
    EXPECT_FALSE(InGame().getWeapon->activeSelf());
    EXPECT_TRUE(InGame().getSketch->activeSelf());
    EXPECT_TRUE(CanTap("OnTouchGetSketch"));
}

}  // namespace
