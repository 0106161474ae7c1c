// Every screen rendered headless at the 720 x 1280 reference: a picture of each lands in
// build/test-output/screens, and known pixels and labels are checked on it.
#include <cmath>
#include <filesystem>

#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Texture.h"
#include "tests/game/screens/ScreenFixture.h"
#include "tests/support/TestPaths.h"

using namespace screentest;

namespace {

namespace fs = std::filesystem;

struct Rgb {
    int r, g, b;
};

class ScreenshotTest : public ScreenFixture {
protected:
    fs::path out = inkduel_test::BinaryDir() / "test-output" / "screens";

    void SetUp() override {
        // Set before the scenes load, so that the debug button is there for the tap at the end;
        // the base fixture's destructor switches it off again for later tests.
        PopupDebug::enabled = true;
        fs::create_directories(out);
        // Has to stay the last step: without an EGL context it skips the test from inside, and the
        // test body then does not run.
        BootOnGpu();
    }

    // Renders one more frame, saves it and answers whether the file was written.
    void Shot(const std::string& name) {
        // Changes made since the last frame are not in the picture yet, so one more is drawn
        // before saving.
        Frame();
        EXPECT_TRUE(backend->SaveScreenshot(out / (name + ".png"))) << name;
    }
    Rgb Pixel(int x, int y) {
        auto t = engine::ScreenCapture::Capture({static_cast<float>(x), static_cast<float>(y), 1, 1}, true);
        // A failed capture answers -1 in each channel. The lowest channel among the colours below
        // is 51, far outside the tolerance of 14, so the comparison fails instead of passing by
        // chance.
        if (!t) return {-1, -1, -1};
        engine::Color32 c = t->GetPixel32(0, 0);
        return {c.r, c.g, c.b};
    }
    void ExpectColor(int x, int y, Rgb want, const char* what) {
        Rgb got = Pixel(x, y);
        EXPECT_NEAR(got.r, want.r, 14) << what;
        EXPECT_NEAR(got.g, want.g, 14) << what;
        EXPECT_NEAR(got.b, want.b, 14) << what;
    }
    static constexpr Rgb kBlue{51, 133, 242}, kRed{235, 77, 71}, kGreen{56, 189, 92}, kPaper{250, 245, 230},
        kGray{140, 145, 153};
};

TEST_F(ScreenshotTest, EveryScreenState) {
    // Home: stage plate, affordable and gray upgrades side by side.
    Profile().mutableUserData().coin = 30;  // attack (25) affordable, ink (40) not
    Main().SetCoin();
    Main().SetUpgradeUI();
    Shot("home");
    ExpectColor(245, 1190, kBlue, "stage plate");
    ExpectColor(24, 850, kPaper, "affordable attack upgrade");
    ExpectColor(200, 850, kGray, "ink upgrade out of reach");
    EXPECT_EQ(WidgetText("MAIN/TOP/coinBG/textCoin"), "30");

    Game().DrawStart();
    Shot("drawing");
    ExpectColor(590, 830, kRed, "fight button");
    EXPECT_TRUE(CanTap("OnTouchReset"));

    Tap("OnTouchFight");
    Seconds(1);
    Shot("battle");
    EXPECT_EQ(WidgetText("INGAME/textStage"), "LEVEL 1");
    EXPECT_EQ(WidgetText("INGAME/tutorial/tutorialDrag/text"), "< DRAG TO MOVE >");

    EnemyDies();
    Seconds(1.5f);
    Shot("win");
    ExpectColor(530, 210, kGreen, "continue button");
    EXPECT_EQ(WidgetText("INGAME/win/victory"), "VICTORY!");
    Tap("OnTouchWin");
    Frame();

    StartBattle();
    Seconds(1);
    PlayerDies();
    Seconds(1.1f);  // RETRY eases in with the shade
    Shot("fail");
    ExpectColor(530, 210, kBlue, "retry button");
    EXPECT_EQ(WidgetText("INGAME/fail/failTitle"), "DEFEATED");
    Tap("OnTouchFail");
    Frame();

    Tap("OnTouchSkin");
    Seconds(0.25f);  // the shop pops in over 0.2 s
    Shot("skin_shop");
    EXPECT_EQ(WidgetText("SKIN_SHOP/title"), "SKINS");
    ExpectColor(45, 160, kGreen, "random purchase button");
    Tap("OnTouchClose");

    Tap("OnTouchDebug");
    Shot("debug_panel");
    EXPECT_TRUE(CanTap("OnTouchCoin"));
}

TEST_F(ScreenshotTest, ResultOverlaysAndTheBonusStage) {
    Profile().SetCurrentStage(3);  // the reward bar fills: a sketch is earned, and the sword announced
    Reload();
    StartBattle();
    EnemyDies();
    Seconds(1.2f);
    Shot("new_weapon");
    EXPECT_EQ(WidgetText("INGAME/getWeapon/textNewWeaponName"), "SWORD");
    // Both panels are open after this win, with the weapon on top, so it is closed first to let
    // the sketch panel be seen in the next picture.
    Tap("OnTouchWeaponGet");
    Seconds(1.0f);
    Shot("sketch_earned");
    EXPECT_TRUE(InGame().getSketch->activeSelf());
    Tap("OnTouchGetSketch");
    Tap("OnTouchWin");
    Frame();

    Profile().SetCurrentStage(5);
    Reload();
    Shot("bonus_home");
    StartBattle();
    // The time label checked below depends on this wait: 2.5 seconds is 150 frames, after which
    // the countdown reads 27. A different wait needs a different number there.
    Seconds(2.5f);
    Shot("bonus_battle");
    EXPECT_EQ(WidgetText("INGAME/textBounsTime"), "27");
}

}  // namespace
