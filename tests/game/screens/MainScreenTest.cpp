// The home and drawing screen: upgrade buttons, fever gauge and toggle, match level, hints.
#include "engine/ui/Canvas.h"
#include "game/drawing/DrawLine.h"
#include "tests/game/screens/ScreenFixture.h"
#include "tests/support/TestPaths.h"

using namespace screentest;

namespace {

// Boots the game to its home screen for each test, changes the profile or calls the game directly,
// and then checks which widgets are active and what they say. Tests that edit the profile
// afterwards must have the screen take it in, through SetUpgradeUI for the upgrade cards or Reload
// for what is decided as the screen is built. Most input goes through named tap handlers, while a
// few tests queue raw pointer or key events or call a handler directly. A second fixture at the
// end rebuilds the engine at several screen sizes to check the canvas rectangle.
class MainScreenTest : public ScreenFixture {
protected:
    void SetUp() override { Boot(); }
    int Price(E_UPGRADE_TYPE t) {
        // The price of the next upgrade, read at the current level, so the answer changes once a
        // purchase goes through. Keep the value from before the tap if the cost paid is needed
        // later.
        return DataManager::Instance()->GetUpgradePrice(t, Profile().GetUpgradeLevel(t));
    }
    bool Normal(E_UPGRADE_TYPE t) { return Main().upgradeBtnNormal[static_cast<size_t>(t)]->activeSelf(); }
    bool Gray(E_UPGRADE_TYPE t) { return Main().upgradeBtnGray[static_cast<size_t>(t)]->activeSelf(); }
};

TEST_F(MainScreenTest, UpgradeWithExactlyThePriceSucceedsAndRefreshes) {
    int price = Price(E_UPGRADE_TYPE::ATTACK);
    ASSERT_GT(price, 0);
    // Exactly the price is the lower edge of what can be bought: the card must be lit, and the
    // purchase must leave 0 coins.
    Profile().AddCoin(price);
    Main().SetUpgradeUI();
    EXPECT_TRUE(Normal(E_UPGRADE_TYPE::ATTACK));
    EXPECT_FALSE(Gray(E_UPGRADE_TYPE::ATTACK));
    EXPECT_TRUE(Main().upgradeArrow[0]->activeSelf());
    EXPECT_EQ(WidgetText("MAIN/BOTTOM/upgradeLayer/upgradeBtn0/textTitle"), "ATK");
    // The label counts from one while the profile counts from zero: level 0 reads LV. 1, and level
    // 1 after the purchase reads LV. 2.
    EXPECT_EQ(WidgetText("MAIN/BOTTOM/upgradeLayer/upgradeBtn0/textShopLv"), "LV. 1");

    Tap("OnTouchUpgradeAttack");
    EXPECT_EQ(Profile().Coin(), 0);
    EXPECT_EQ(Profile().GetUpgradeLevel(E_UPGRADE_TYPE::ATTACK), 1);
    EXPECT_EQ(WidgetText("MAIN/BOTTOM/upgradeLayer/upgradeBtn0/textShopLv"), "LV. 2");
    EXPECT_EQ(WidgetText("MAIN/BOTTOM/upgradeLayer/upgradeBtn0/priceBG/textShopPrice"),
              std::to_string(Price(E_UPGRADE_TYPE::ATTACK)));
    EXPECT_EQ(WidgetText("MAIN/TOP/coinBG/textCoin"), "0");
    EXPECT_TRUE(Gray(E_UPGRADE_TYPE::ATTACK));
    EXPECT_EQ(CountChildren(Main().gameObject(), "UpgradeAtkText"), 1);  // the floating text
    Seconds(1.2f);
    EXPECT_EQ(CountChildren(Main().gameObject(), "UpgradeAtkText"), 0);
    ASSERT_EQ(Events("asset").size(), 1u);
    // The event carries the change as a negative amount and, in curr_var, the balance after
    // paying.
    EXPECT_EQ(IntParam(*Events("asset")[0], "var"), -price);
    EXPECT_EQ(IntParam(*Events("asset")[0], "curr_var"), 0);
}

TEST_F(MainScreenTest, AFingerOnTheUpgradeCardBuysIt) {
    Profile().AddCoin(Price(E_UPGRADE_TYPE::HP));
    // This goes through the input queue and a screen position instead of a named handler, so the
    // card must really lie under the point. Press and release each get their own frame.
    Main().SetUpgradeUI();
    // The HP card's centre, in reference pixels from the lower left (720 x 1280 screen).
    for (auto type : {engine::InputEvent::Type::PointerDown, engine::InputEvent::Type::PointerUp}) {
        engine::InputEvent e;
        e.type = type;
        e.position = {448, 800};
        engine->input().Queue(e);
        Frame();
    }
    EXPECT_EQ(Profile().GetUpgradeLevel(E_UPGRADE_TYPE::HP), 1);
    EXPECT_EQ(Profile().Coin(), 0);
}

TEST_F(MainScreenTest, UpgradeWithoutEnoughCoinsChangesNothing) {
    // One coin short, the other side of the exact-price case. The gray card's own handler is
    // tapped, and neither coins, level nor events may change.
    Profile().AddCoin(Price(E_UPGRADE_TYPE::HP) - 1);
    Main().SetUpgradeUI();
    EXPECT_TRUE(Gray(E_UPGRADE_TYPE::HP));
    int coin = Profile().Coin();
    Tap("OnTouchUpgradeBuyHP");
    EXPECT_EQ(Profile().Coin(), coin);
    EXPECT_EQ(Profile().GetUpgradeLevel(E_UPGRADE_TYPE::HP), 0);
    EXPECT_TRUE(Events("asset").empty());
}

TEST_F(MainScreenTest, UpgradeAtItsLastLevelHidesTheWholeButton) {
    // Finds the first level with no positive price, which means no further upgrade is for sale.
    // The 10000 cap keeps the loop finite if the prices never run out.
    int level = 0;
    while (DataManager::Instance()->GetUpgradePrice(E_UPGRADE_TYPE::INK, level) > 0 && level < 10000) ++level;
    Profile().SetUpgradeLevel(E_UPGRADE_TYPE::INK, level);
    Main().SetUpgradeUI();
    EXPECT_FALSE(Main().upgradeBtn[1]->activeSelf());
    EXPECT_FALSE(CanTap("OnTouchUpgradeBuyInk"));
    // Only the finished card goes away; its neighbour must still take taps.
    EXPECT_TRUE(CanTap("OnTouchUpgradeAttack"));
}

TEST_F(MainScreenTest, FeverGaugeShowsOnlyTheImageOfTheCount) {
    for (int fever : {0, 1, 2, 3}) {
        Main().SetFever(fever);
        // Image i stands for a count of i + 1: a fever of 2 shows image 1 alone, and 0 shows none.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(Main().feverGage[i]->activeSelf(), i + 1 == fever) << fever << " " << i;
    }
}

TEST_F(MainScreenTest, MatchLevelSetsGaugeSparksAndPercent) {
    struct Case {
        float value;
        float fill;
        int sparks;
        const char* percent;
    };
    // The percent is cut, not rounded, so 0.999 reads 99% and earns two sparks; only a full 1.0
    // gives 100% and three. A negative value is held at an empty gauge with no sparks.
    for (Case c : {Case{0.5f, 0.5f, 1, "50%"}, Case{0.999f, 0.999f, 2, "99%"}, Case{1.0f, 1.0f, 3, "100%"},
                   Case{-0.2f, 0.f, 0, "0%"}, Case{0.33f, 0.33f, 1, "33%"}}) {
        SCOPED_TRACE(c.value);
        // Sparks of earlier cases are still on screen because the loop steps no frame, so only the
        // difference belongs to this case.
        int before = CountChildren(Main().gameObject(), "FeverSpark");
        Main().SetFevercondition(c.value);
        EXPECT_FLOAT_EQ(Main().feverConditionGage->fillAmount, c.fill);
        EXPECT_EQ(CountChildren(Main().gameObject(), "FeverSpark") - before, c.sparks);
        EXPECT_EQ(Main().textFeverPercent->text, c.percent);
    }
    Seconds(1.1f);
    EXPECT_EQ(CountChildren(Main().gameObject(), "FeverSpark"), 0);  // sparks last a second
}

TEST_F(MainScreenTest, FeverToggleSwapsInkForTheSketchChooser) {
    Profile().SetCurrentStage(7);
    Profile().SetFever(3);
    // The screen is rebuilt so that it starts from the stage and the full fever count just written
    // to the profile.
    Reload();
    ASSERT_TRUE(Main().buttonFeverOn->activeSelf());
    EXPECT_FALSE(Main().buttonFeverOff->activeSelf());
    EXPECT_TRUE(Main().tutorialPowerDraw1->activeSelf());  // never power-drawn yet
    int resets = Game().DrawResetCount();
    Tap("OnTouchFever");
    EXPECT_TRUE(Game().IsFeverUse());
    EXPECT_TRUE(Main().feverUI->activeSelf());
    EXPECT_FALSE(Main().inkUI->activeSelf());
    EXPECT_FALSE(Main().skin->gameObject().activeSelf());
    EXPECT_TRUE(Main().FeverActive->activeSelf());
    EXPECT_FALSE(Main().FeverReady->activeSelf());
    // Switching modes throws away the current drawing, which counts as exactly one reset.
    EXPECT_EQ(Game().DrawResetCount(), resets + 1);
    auto latest = static_cast<E_SKETCH_TYPE>(Profile().GetSketchIndex());
    EXPECT_EQ(Main().selectSketchType, latest);
    EXPECT_EQ(Main().textSketchName->text, DataManager::Instance()->GetSummonWeaponData(latest)->name);
    EXPECT_EQ(Game().sketchType(), latest);  // the template to trace
    EXPECT_EQ(Main().tutorialPowerDraw2->activeSelf(), latest == E_SKETCH_TYPE::CAR);
    Tap("OnTouchFever");
    EXPECT_FALSE(Game().IsFeverUse());
    EXPECT_TRUE(Main().inkUI->activeSelf());
    EXPECT_TRUE(Main().skin->gameObject().activeSelf());
    EXPECT_FALSE(Main().tutorialPowerDraw2->activeSelf());
    // Toggling back without having power-drawn leaves the first hint due, so it returns.
    EXPECT_TRUE(Main().tutorialPowerDraw1->activeSelf());
}

TEST_F(MainScreenTest, FeverToggleIsIgnoredDuringAPowerDrawing) {
    Game().BeginSketch();
    // Called directly, not tapped, so the refusal has to come from the handler itself, whatever
    // state the button is in.
    Main().OnTouchFever();
    EXPECT_FALSE(Game().IsFeverUse());
}

TEST_F(MainScreenTest, SketchBrowsingIsLockedOnTutorialStages) {
    for (int stage : {4, 6}) {
        SCOPED_TRACE(stage);
        Profile().SetCurrentStage(stage);
        Profile().AddSketch(0);
        Profile().AddSketch(1);
        // Set again on each pass, so both stages start browsing from the same sketch.
        Main().selectSketchType = E_SKETCH_TYPE::CAR;
        Main().OnTouchSketchRight();
        // At stage 4 both sides are true, so the choice must stay on CAR; at stage 6 both are
        // false, so it must have moved on.
        EXPECT_EQ(Main().selectSketchType == E_SKETCH_TYPE::CAR, stage < 6);
    }
}

TEST_F(MainScreenTest, HintsFollowTheStageAndTheProfile) {
    struct Case {
        int stage;
        int tries;
        bool draw, atk, hp;
    };
    // Stage 3 appears twice because its attack hint depends on the try count too: shown at 0
    // tries, gone after 1.
    for (Case c :
         {Case{1, 0, true, false, false}, Case{3, 0, false, true, false}, Case{3, 1, false, false, false},
          Case{6, 0, false, false, true}, Case{8, 0, false, false, false}}) {
        SCOPED_TRACE(c.stage);
        Profile().SetCurrentStage(c.stage);
        Profile().SetCurrentTryCount(c.tries);
        Reload();
        EXPECT_EQ(Main().tutorialDraw->activeSelf(), c.draw);
        EXPECT_EQ(Main().tutorialUpgradeAtk->activeSelf(), c.atk);
        EXPECT_EQ(Main().tutorialUpgradeHp->activeSelf(), c.hp);
        // Compared with the popup's own constant, so the expected stage follows it if that
        // changes.
        EXPECT_EQ(Main().skin->speed > 0, c.stage >= PopupMain::SKIN_BUTTON_ANI_STAGE);
    }
}

TEST_F(MainScreenTest, ResetCountsUnlessASummonedWeaponIsInPlay) {
    Game().DrawStart();
    Frame();
    Tap("OnTouchReset");
    EXPECT_EQ(Game().DrawResetCount(), 1);
    Game().SetWeaponSummonSucc();
    Tap("OnTouchReset");
    // Still 1: the tap after the summon adds nothing to the count.
    EXPECT_EQ(Game().DrawResetCount(), 1);
}

TEST_F(MainScreenTest, SummonedWeaponHidesTheMiddleAndShowsItsLabel) {
    Game().BeginSketch();
    Game().DrawStart();
    EXPECT_EQ(Main().buttonFight->speed, 0.f);  // a power drawing holds the fight button still
    Game().ShowMainPopupLayer(E_LAYER_TYPE::MIDDLE, false);
    Game().ShowMainPopupFeverComplete(true);
    Game().ShowMainPopupFightAni(true);
    // activeInHierarchy also takes the parents into account, so a widget counts as hidden when
    // only the layer above it is switched off.
    EXPECT_FALSE(Main().inkUI->activeInHierarchy());
    EXPECT_TRUE(Main().FeverComplete->activeInHierarchy());
    EXPECT_FALSE(Main().FeverDrawing->activeInHierarchy());
    EXPECT_EQ(Main().buttonFight->speed, 1.f);
    EXPECT_TRUE(CanTap("OnTouchFight"));
}

TEST_F(MainScreenTest, BackKeyChangesNothing) {
    engine::InputEvent e;
    // Only the key's release is queued; the popup must stay open and the game must remain in its
    // drawing state.
    e.type = engine::InputEvent::Type::KeyUp;
    e.key = engine::Key::Escape;
    engine->input().Queue(e);
    Frame();
    EXPECT_TRUE(Main().gameObject().activeSelf());
    EXPECT_EQ(Game().GetGameState(), E_GAME_STATE::DRAW);
}

}  // namespace

namespace {

// The canvas sits on the cameras' letterboxed 9:16 viewport, so a tap at a reference point lands on
// the same widget on any screen shape.
class CanvasFitTest : public ScreenFixture {};

TEST_F(CanvasFitTest, CanvasFollowsTheLetterboxOnWideAndTallScreens) {
    struct Case {
        int w, h;
        engine::Rect viewport;
    };
    // A 9:16 area 1280 high is 720 wide, so a 1000 wide screen leaves (1000 - 720) / 2 = 140 on
    // each side; a 1600 high one leaves (1600 - 1280) / 2 = 160 above and below.
    for (Case c : {Case{720, 1280, {0, 0, 720, 1280}}, Case{1000, 1280, {140, 0, 720, 1280}},
                   Case{720, 1600, {0, 160, 720, 1280}}}) {
        SCOPED_TRACE(c.w);
        engine = std::make_unique<engine::Engine>();
        // These statics outlive the engine, so they are cleared by hand to make each case boot
        // like a first launch.
        UserInfo::ClearMemorySave();
        EventManager::IsInit = false;
        SceneInit::remoteConfigInit = false;
        engine::PlatformDesc desc;
        desc.contentDir = inkduel_test::BinaryDir() / "content";
        // The size has to be in the description before Boot, since the screens are laid out for it
        // there.
        desc.screenWidth = c.w;
        desc.screenHeight = c.h;
        engine->SetPlatform(std::make_unique<engine::Platform>(desc));
        Boot();
        auto* canvas = Main().gameObject().GetComponentInParent<engine::Canvas>();
        ASSERT_NE(canvas, nullptr);
        engine::Rect v = canvas->viewport();
        EXPECT_NEAR(v.x, c.viewport.x, 0.5f);
        EXPECT_NEAR(v.y, c.viewport.y, 0.5f);
        EXPECT_NEAR(v.width, c.viewport.width, 0.5f);
        EXPECT_NEAR(v.height, c.viewport.height, 0.5f);
        // The canvas keeps its 720 x 1280 reference size in all three cases; only the viewport's
        // offset differs.
        EXPECT_NEAR(canvas->size().x, 720, 0.5f);
        EXPECT_NEAR(canvas->size().y, 1280, 0.5f);
    }
}

}  // namespace
