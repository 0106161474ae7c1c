// The options and debug panels keep the pointer: a press on them reaches neither the drawing nor the
// buttons beneath, while the same press with the panel closed does both.
#include "game/drawing/DrawLine.h"
#include "tests/game/screens/ScreenFixture.h"
#include "tests/support/FrameInput.h"

using namespace screentest;

namespace {

class PanelPointerTest : public ScreenFixture {
protected:
    void Pointer(engine::InputEvent::Type type, engine::Vec2 reference) {
        inkduel_test::Pointer(*engine, type, Ui().ReferenceToScreen(reference));
        Frame();
    }
    // A press, moves through the points, and the release at the last, one frame each.
    void Stroke(std::initializer_list<engine::Vec2> points) {
        auto it = points.begin();
        Pointer(engine::InputEvent::Type::PointerDown, *it);
        for (++it; it != points.end(); ++it) Pointer(engine::InputEvent::Type::PointerMove, *it);
        Pointer(engine::InputEvent::Type::PointerUp, *(points.end() - 1));
    }
    float Ink() { return Game().drawLine()->GetRemainInk(); }
    int AttackLevel() { return Profile().GetUpgradeLevel(E_UPGRADE_TYPE::ATTACK); }
    bool Open(const char* path) {
        for (const engine::WidgetInfo& w : Ui().ListWidgets())
            if (w.path == path) return true;
        return false;
    }
};

struct PanelCase {
    const char* name;
    const char* openHandler;
    const char* panelPath;
    const char* closeHandler;
    engine::Vec2 overAttackUpgrade;             // on the panel and on the attack upgrade beneath it
    std::vector<engine::Vec2> strokeFromPanel;  // starts on the panel
};

TEST_F(PanelPointerTest, PressesOnAnOpenPanelStayOnIt) {
    PopupDebug::enabled = true;
    Boot();
    const PanelCase cases[] = {
        {"options",
         "OnTouchSettings",
         "MAIN/settings/settingsPanel",
         "OnTouchSettingsClose",
         {100, 750},
         {{360, 900}, {360, 700}, {360, 500}, {300, 400}}},
        {"debug",
         "OnTouchDebug",
         "DEBUG/debugPopup",
         "OnTouchDebug",
         {100, 830},
         {{360, 500}, {330, 450}, {300, 400}, {280, 300}}},
    };
    for (const PanelCase& c : cases) {
        SCOPED_TRACE(c.name);
        Game().AddCoin(100000);
        Frame();

        // Closed: the point buys the attack upgrade.
        int level = AttackLevel();
        Stroke({c.overAttackUpgrade});
        ASSERT_EQ(AttackLevel(), level + 1) << "the point is not on the attack upgrade";

        Tap(c.openHandler);
        ASSERT_TRUE(Open(c.panelPath));
        float ink = Ink();
        Stroke({c.overAttackUpgrade});
        EXPECT_EQ(AttackLevel(), level + 1);  // the button beneath did not take the press
        auto s = c.strokeFromPanel;
        auto it = s.begin();
        Pointer(engine::InputEvent::Type::PointerDown, *it);
        for (++it; it != s.end(); ++it) Pointer(engine::InputEvent::Type::PointerMove, *it);
        Pointer(engine::InputEvent::Type::PointerUp, s.back());
        EXPECT_EQ(Ink(), ink) << "the stroke drew beneath the panel";
        EXPECT_FALSE(Game().IsDrawStart());
        EXPECT_TRUE(Open(c.panelPath)) << "the stroke closed the panel";

        // Closed again, the same stroke's drawing part draws.
        Tap(c.closeHandler);
        ASSERT_FALSE(Open(c.panelPath));
        Stroke({{360, 500}, {330, 450}, {300, 400}});
        EXPECT_LT(Ink(), ink) << "the drawing no longer takes strokes";
        Reload();
    }
}

TEST_F(PanelPointerTest, OptionsAndDebugPanelsNeverStack) {
    PopupDebug::enabled = true;
    Boot();
    Tap("OnTouchSettings");
    ASSERT_TRUE(Open("MAIN/settings/settingsPanel"));
    Tap("OnTouchDebug");
    Frame();
    EXPECT_TRUE(Open("DEBUG/debugPopup"));
    EXPECT_FALSE(Open("MAIN/settings/settingsPanel"));
    EXPECT_FALSE(CanTap("OnTouchSettings"));  // the gear stays away while the debug panel is open
    Tap("OnTouchDebug");
    Frame();
    EXPECT_TRUE(CanTap("OnTouchSettings"));
}

}  // namespace
