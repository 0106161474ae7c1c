// How the screens answer a finger, on the real frames of the headless GPU: a held button or upgrade card
// is drawn pressed and comes back after the release, an upgrade the player cannot pay for shakes its
// price and changes nothing else, and a popup takes a tap on the frame it opens, while it pops in.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/render/ScreenCapture.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"
#include "tests/game/screens/ScreenFixture.h"

using namespace screentest;

namespace {

// Works by comparing captures of one screen rectangle taken before, during and after a touch.
// Pointer only queues an event, so a Frame has to run before anything reacts, and Pixels then
// reads what that frame drew. Differing turns two captures into a share of changed pixels, which
// the tests hold above a limit while something should move and below one when it should be at
// rest. SetUp boots on the GPU, so the tests start on the home screen with real pixels to read.
class TouchFeelTest : public ScreenFixture {
protected:
    void SetUp() override { BootOnGpu(); }

    // Touches a point on the screen, unlike Tap, which goes by handler name. A click takes a
    // PointerDown and a PointerUp, with a Frame after each.
    void Pointer(engine::InputEvent::Type type, engine::Vec2 screen) {
        engine::InputEvent e{};
        e.type = type;
        e.position = screen;
        engine->input().Queue(e);
    }
    // Gives the rectangle as it is at the call. The tests keep the result, so later captures cover
    // the same pixels even when the object moves or changes size. The object needs a
    // RectTransform.
    engine::Rect ScreenRect(engine::GameObject& o) {
        return o.GetComponent<engine::RectTransform>()->rectOnScreen();
    }
    engine::Vec2 Centre(engine::Rect r) { return {r.x + r.width / 2, r.y + r.height / 2}; }
    // The handler must belong to a button that is active at this moment, so a popup has to be open
    // before its buttons are looked up.
    engine::GameObject& ButtonObject(const std::string& handler) {
        engine::Button* b = Ui().FindActiveButton(handler);
        EXPECT_NE(b, nullptr) << handler;
        return b->gameObject();
    }
    // The rendered pixels of a screen rectangle, read after the frame just run.
    std::shared_ptr<engine::Texture> Pixels(engine::Rect r) {
        // Position and size are rounded down to whole pixels, so one rectangle gives captures of
        // one size. The result can be null, which is why callers check it before use.
        auto t = engine::ScreenCapture::Capture(
            {std::floor(r.x), std::floor(r.y), std::floor(r.width), std::floor(r.height)});
        EXPECT_TRUE(t);
        return t;
    }
    // The share of pixels that differ clearly between two captures of one rectangle.
    static float Differing(const engine::Texture& a, const engine::Texture& b) {
        int differ = 0, all = 0;
        // Only the area both captures share is compared.
        for (int y = 0; y < std::min(a.height(), b.height()); ++y)
            for (int x = 0; x < std::min(a.width(), b.width()); ++x) {
                engine::Color32 p = a.GetPixel32(x, y), q = b.GetPixel32(x, y);
                ++all;
                // The differences of the three colour channels are added up, leaving alpha out. A
                // change of 8, 8 and 8 makes 24 and does not count yet; 9, 8 and 8 does.
                if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 24) ++differ;
            }
        return all ? static_cast<float>(differ) / all : 0;
    }
};

TEST_F(TouchFeelTest, HeldButtonsAndCardsAreDrawnPressedAndComeBack) {
    Profile().mutableUserData().coin = 1000;
    // The coins were written straight into the profile, so the balance and the cards are refreshed
    // by hand before the idle picture is taken.
    Main().SetCoin();
    Main().SetUpgradeUI();
    struct Case {
        const char* handler;
        int holdFrames;
    } cases[] = {{"OnTouchUpgradeAttack", 2}, {"OnTouchUpgradeBuyHP", 7}, {"OnTouchSkin", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.handler);
        engine::Rect r = ScreenRect(ButtonObject(c.handler));
        Frame();
        auto idle = Pixels(r);
        Pointer(engine::InputEvent::Type::PointerDown, Centre(r));
        // The hold differs from case to case, so the pressed look has to show after two frames and
        // still be there after seven.
        Frame(c.holdFrames);
        auto held = Pixels(r);
        ASSERT_TRUE(idle && held);
        EXPECT_GT(Differing(*idle, *held), 0.1f) << "the held button looks idle";
        Pointer(engine::InputEvent::Type::PointerUp, Centre(r));
        Frame();
        // This release opens the shop, so there is no resting button to compare with. The open
        // shop is itself the proof that the click went through.
        if (std::string(c.handler) == "OnTouchSkin") {
            EXPECT_TRUE(Shop().gameObject().activeSelf()) << "the release did not click";
            Tap("OnTouchClose");
            continue;
        }
        Seconds(0.5f);
        auto after = Pixels(r);
        ASSERT_TRUE(after);
        // Back at rest: only the card's own texts (its level and price moved on with the purchase) differ.
        EXPECT_LT(Differing(*idle, *after), 0.08f) << "the card did not spring back";
    }
}

TEST_F(TouchFeelTest, AnUpgradeThatCannotBePaidShakesItsPriceAndChangesNothingElse) {
    Profile().mutableUserData().coin = 10;  // every upgrade costs more
    Main().SetCoin();
    Main().SetUpgradeUI();
    engine::GameObject& card = ButtonObject("OnTouchUpgradeBuyInk");
    engine::GameObject* price = nullptr;
    // Only the card's direct children are searched.
    for (engine::GameObject* child : card.transform().children())
        if (child->name == "priceBG") price = child;
    ASSERT_NE(price, nullptr);
    engine::Rect pr = ScreenRect(*price);
    engine::Rect around{pr.x - 16, pr.y, pr.width + 32, pr.height};  // room for the shake
    Frame();
    auto before = Pixels(around);
    // The widgets, coins, level and event count are noted before the tap, so that the refusal can
    // be shown to leave all four alone.
    const nlohmann::json widgets = engine::ToJson(Ui().ListWidgets());
    const int coin = Profile().Coin(), level = Profile().GetUpgradeLevel(E_UPGRADE_TYPE::INK);
    const size_t events = analytics->events.size();

    engine::Vec2 at = Centre(ScreenRect(card));
    Pointer(engine::InputEvent::Type::PointerDown, at);
    Frame();
    Pointer(engine::InputEvent::Type::PointerUp, at);
    Frame(3);
    auto shaking = Pixels(around);
    ASSERT_TRUE(before && shaking);
    EXPECT_GT(Differing(*before, *shaking), 0.2f) << "the refused tap drew nothing";
    auto reddish = [](const engine::Texture& t) {
        int n = 0;
        for (int y = 0; y < t.height(); ++y)
            for (int x = 0; x < t.width(); ++x) {
                engine::Color32 p = t.GetPixel32(x, y);
                // Red has to lead both other channels by more than 80: 200, 100, 100 counts, while
                // an orange 255, 200, 90 does not, as green is too close.
                if (p.r > p.g + 80 && p.r > p.b + 80) ++n;
            }
        return static_cast<float>(n) / (t.width() * t.height());
    };
    // Measured against the picture before the tap, so red that was already there does not pass for
    // the flash.
    EXPECT_GT(reddish(*shaking), reddish(*before) + 0.2f) << "no red flash on the price";

    // No frame has run since the shaking picture was captured, so the shake must not show up in
    // the widget list even while it is being drawn.
    EXPECT_EQ(engine::ToJson(Ui().ListWidgets()), widgets);
    EXPECT_EQ(Profile().Coin(), coin);
    EXPECT_EQ(Profile().GetUpgradeLevel(E_UPGRADE_TYPE::INK), level);
    EXPECT_EQ(analytics->events.size(), events);
    Seconds(0.5f);
    auto after = Pixels(around);
    ASSERT_TRUE(after);
    // Nothing was bought, so no text may have changed and the limit is far tighter than for a card
    // after a purchase.
    EXPECT_LT(Differing(*before, *after), 0.01f) << "the price did not settle";
}

TEST_F(TouchFeelTest, APopupTakesATapOnTheFrameItOpensWhileItPopsIn) {
    struct Case {
        const char* open;
        const char* close;
        const char* path;
    } cases[] = {{"OnTouchSettings", "OnTouchSettingsClose", "MAIN/settings/settingsPanel"},
                 {"OnTouchSkin", "OnTouchClose", "SKIN_SHOP"}};
    // A popup counts as shown when its path is among the widgets the UI lists.
    auto shown = [&](const char* path) {
        for (const engine::WidgetInfo& w : Ui().ListWidgets())
            if (w.path == path) return true;
        return false;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.open);
        Tap(c.open);  // the frame it opens on
        ASSERT_TRUE(shown(c.path));
        // The button is looked up on the opening frame, and the press is queued for the very next
        // one, before the popup has had time to settle.
        engine::Rect close = ScreenRect(ButtonObject(c.close));
        auto opening = Pixels(close);
        Pointer(engine::InputEvent::Type::PointerDown, Centre(close));
        Frame();
        Pointer(engine::InputEvent::Type::PointerUp, Centre(close));
        Frame();
        EXPECT_FALSE(shown(c.path)) << "the close button did not take the tap";

        // Opened again and left alone, it grows in: its first frame differs from its settled look.
        Tap(c.open);
        // Uses the rectangle from the first opening for both captures, so the difference comes
        // from the popup growing and not from a moved frame.
        auto first = Pixels(close);
        Seconds(0.3f);
        auto settled = Pixels(close);
        ASSERT_TRUE(first && settled);
        EXPECT_GT(Differing(*first, *settled), 0.1f) << "no pop-in";
        // Closed again so that the next case starts from the home screen.
        Tap(c.close);
    }
}

TEST_F(TouchFeelTest, TheDrawingHintsHandHoldsStillUnderTheOpenOptions) {
    engine::GameObject* hand = nullptr;
    for (engine::GameObject* child : Main().gameObject().transform().children())
        if (child->name == "tutorialDrawHand") hand = child;
    ASSERT_NE(hand, nullptr);
    // The hand gets a few frames to appear before it is checked.
    Frame(5);
    ASSERT_TRUE(hand->activeInHierarchy()) << "the first stage shows the drawing hint's hand";
    auto where = [&] { return hand->transform().localPosition(); };
    Tap("OnTouchSettings");
    // Taken once the options are open. The comparison below is exact, so even a small drift over
    // the 20 frames would fail.
    engine::Vec3 atOpen = where();
    Frame(20);
    EXPECT_EQ(where().x, atOpen.x);
    EXPECT_EQ(where().y, atOpen.y);
    Tap("OnTouchSettingsClose");
    Frame(20);
    // Movement must also resume, otherwise a hand that never moved would pass the checks above.
    EXPECT_NE(where().x, atOpen.x) << "the hand stays still after the options close";
}

TEST_F(TouchFeelTest, RetryEasesInWithTheFailShadeAndTakesATapAtOnce) {
    StartBattle();
    Seconds(1);
    PlayerDies();
    engine::Rect r = ScreenRect(ButtonObject("OnTouchFail"));
    auto blueShare = [&] {
        auto t = Pixels(r);
        // A failed capture counts as no blue, so it cannot satisfy the last check, which needs
        // more than half.
        if (!t) return 0.f;
        int n = 0;
        for (int y = 0; y < t->height(); ++y)
            for (int x = 0; x < t->width(); ++x) {
                engine::Color32 p = t->GetPixel32(x, y);
                // The limit on red keeps white out: 255, 255, 255 has enough blue but too much
                // red.
                if (p.b > 200 && p.r < 90) ++n;  // the button's blue face
            }
        return static_cast<float>(n) / (t->width() * t->height());
    };
    // Right after the death the button is hardly visible but already takes a tap, so a quick
    // player need not wait for the fade.
    EXPECT_LT(blueShare(), 0.05f) << "RETRY shows before its shade";
    EXPECT_TRUE(CanTap("OnTouchFail"));
    // After 1.1 s the blue face has to fill more than half of the same rectangle.
    Seconds(1.1f);
    EXPECT_GT(blueShare(), 0.5f) << "RETRY never eased in";
}

}  // namespace
