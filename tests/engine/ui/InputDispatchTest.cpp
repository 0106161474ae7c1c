/*
 * Drives queued pointer events through whole engine frames and checks which button handler or drag
 * surface they reach. Button tests share one canvas with two overlapping buttons and read the
 * counters of a Handlers behaviour, which grow over a test, so a later expectation includes
 * earlier taps. Drag tests put a surface over the whole canvas and compare the order and contents
 * of the events it recorded. Events only take effect when a frame runs, so checks come after
 * Frame() or Tap().
 */
#include <optional>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Canvas.h"

namespace uitest {
namespace {

// Two overlapping buttons A (below) and B (on top, a later sibling), both bound to handlers of one
// behaviour on the canvas; A is at the centre, B overlaps its right half.
class ButtonDispatch : public UiTest {
protected:
    // The viewport starts 240 pixels down the screen, so screen points and reference points differ
    // here, and presses have to be converted with At().
    void SetUp() override {
        UiTest::SetUp();
        SetScreen(1080, 2400);
        canvas->SetViewport({0, 240, 1080, 1920});
        handlers = canvasObject->AddComponent<Handlers>();
        a = MakeButton("buttonA", "OnTouchA", nullptr, {0, 0});
        b = MakeButton("buttonB", "OnTouchB", nullptr, {50, 0});
    }
    Handlers* handlers = nullptr;
    Button* a = nullptr;
    Button* b = nullptr;
};

// One press and release, with the count each handler must show afterwards; both counts are 0 when
// the gesture is no click.
struct ClickCase {
    const char* name;
    Vec2 press, release;  // reference pixels
    int clicksA, clicksB;
};

class ButtonClicks : public ButtonDispatch, public ::testing::WithParamInterface<ClickCase> {};

// Press and release fall in separate frames, so the pressed button has to be remembered between
// them. The move is queued ahead of the release, as a real pointer would arrive there first.
TEST_P(ButtonClicks, ReleaseOverThePressedButtonClicksIt) {
    const ClickCase& c = GetParam();
    Queue(InputEvent::Type::PointerDown, At(c.press));
    Frame();
    Queue(InputEvent::Type::PointerMove, At(c.release));
    Queue(InputEvent::Type::PointerUp, At(c.release));
    Frame();
    EXPECT_EQ(handlers->a, c.clicksA);
    EXPECT_EQ(handlers->b, c.clicksB);
}

// With the canvas centre at x 360 and buttons 100 wide, A spans 310 to 410 and B 360 to 460: x 320
// is on A alone, 390 on both and 440 on B alone.
INSTANTIATE_TEST_SUITE_P(Presses, ButtonClicks,
                         ::testing::Values(ClickCase{"onA", {320, 640}, {320, 640}, 1, 0},
                                           // The overlap belongs to the later sibling.
                                           ClickCase{"overlapGoesToTopmost", {390, 640}, {390, 640}, 0, 1},
                                           ClickCase{"releaseOnOtherButton", {320, 640}, {440, 640}, 0, 0},
                                           ClickCase{"releaseOutside", {320, 640}, {100, 100}, 0, 0},
                                           ClickCase{"slideWithinButton", {320, 630}, {340, 660}, 1, 0},
                                           ClickCase{"pressOutside", {100, 100}, {320, 640}, 0, 0}),
                         [](const ::testing::TestParamInfo<ClickCase>& param) {
                             // The name becomes the suffix of the test's name, so googletest needs
                             // it unique and made of letters, digits or underscores.
                             return std::string(param.param.name);
                         });

// The second press lands on empty canvas: the pointer still counts as down, but not as over the
// UI. The release between them ends the first press.
TEST_F(ButtonDispatch, PointerOverUiOnlyWhenTheDownHitsAWidget) {
    Queue(InputEvent::Type::PointerDown, At({320, 640}));
    Frame();
    EXPECT_TRUE(engine_->input().pointerOverUi);
    EXPECT_TRUE(ui->isPressOnUi());
    Queue(InputEvent::Type::PointerUp, At({320, 640}));
    Frame();
    Queue(InputEvent::Type::PointerDown, At({100, 100}));
    Frame();
    EXPECT_FALSE(engine_->input().pointerOverUi);
    EXPECT_TRUE(engine_->input().pointerDown);
}

// The caption is a child of A and covers it, so a click that hits the caption can climb to the
// button. The second count is 2 because the first tap is still in it.
TEST_F(ButtonDispatch, CaptionLetsThePressThroughUnlessItBlocks) {
    GameObject* caption = Widget("caption", &a->gameObject(), {0.5f, 0.5f}, {0, 0}, {100, 100});
    Text* text = caption->AddComponent<Text>();
    Tap(At({320, 640}));
    EXPECT_EQ(handlers->a, 1);
    // A raycast-target caption is hit first, and the click still reaches its button above it.
    text->raycastTarget = true;
    Tap(At({320, 640}));
    EXPECT_EQ(handlers->a, 2);
}

// The panel is created after the buttons, so it lies on top, and its clear colour does not stop it
// from taking the press. It has no button to click, and the tap is not passed down to A until
// raycastTarget is off.
TEST_F(ButtonDispatch, BlockingPanelAboveKeepsClicksFromButtonsBelow) {
    GameObject* panel = GameObject::Create("panel", canvasObject);
    panel->AddComponent<RectTransform>()->Stretch();
    panel->AddComponent<Image>()->color = Color::Clear();
    Tap(At({320, 640}));
    EXPECT_EQ(handlers->a, 0);
    panel->GetComponent<Image>()->raycastTarget = false;
    Tap(At({320, 640}));
    EXPECT_EQ(handlers->a, 1);
}

TEST_F(ButtonDispatch, InactiveDisabledAndLockedButtonsDoNotClick) {
    b->gameObject().SetActive(false);
    Tap(At({390, 640}));  // B is gone, so A under it takes the tap
    EXPECT_EQ(handlers->a, 1);
    // Taps at x 320 hit A alone, so B's state plays no part from here on.
    a->interactable = false;
    Tap(At({320, 640}));
    EXPECT_EQ(handlers->a, 1);
    // Switched back on so that the group alone can be what stops the last tap.
    a->interactable = true;
    a->gameObject().AddComponent<CanvasGroup>()->interactable = false;
    Tap(At({320, 640}));
    EXPECT_EQ(handlers->a, 1);
}

// C is centred 40 left of A, spanning x 270 to 370, so the tap at 320 lies on both and the sorting
// order decides. A stays at 0 even while C finds no handler: a click that runs nothing does not
// fall through to the lower canvas.
TEST_F(ButtonDispatch, HigherCanvasTakesThePointer) {
    GameObject* overlay = GameObject::Create("Overlay");
    Canvas* top = overlay->AddComponent<Canvas>();
    // Sharing the viewport makes one reference point mean the same screen point on both canvases.
    top->SetViewport(canvas->viewport());
    top->sortingOrder = 5;
    Button* c = MakeButton("buttonC", "OnTouchB", overlay, {-40, 0});
    Tap(At({320, 640}));
    EXPECT_EQ(handlers->a, 0);
    EXPECT_EQ(handlers->b, 0);  // C's handler is searched in its own parents, where nothing has it
    c->target = handlers;
    Tap(At({320, 640}));
    EXPECT_EQ(handlers->b, 1);
}

TEST_F(ButtonDispatch, CallbackRunsAfterTheNamedHandler) {
    std::vector<int> seen;
    // Stores the counter as the callback sees it: 1 means the named handler had already run, 0
    // would mean the callback came first.
    a->onClick = [&] { seen.push_back(handlers->a); };
    Tap(At({320, 640}));
    EXPECT_EQ(seen, std::vector<int>{1});
}

// The system's own click callback hears every click that ran, tapped (with where) or pressed by a
// script (without), and none that did not.
TEST_F(ButtonDispatch, TheSystemHearsEveryClickThatRan) {
    struct Heard {
        const Button* button;
        std::optional<Vec2> screen;
    };
    std::vector<Heard> heard;
    ui->onButtonClicked = [&](const Button& button, std::optional<Vec2> screen) {
        heard.push_back({&button, screen});
    };
    Tap(At({320, 640}));
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].button, a);
    ASSERT_TRUE(heard[0].screen);
    EXPECT_NEAR(heard[0].screen->x, At({320, 640}).x, 1e-3f);
    // A script presses by handler name, not by object name, and B is the button bound to this one.
    EXPECT_TRUE(ui->PressButton("OnTouchB"));
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[1].button, b);
    EXPECT_FALSE(heard[1].screen);
    a->interactable = false;
    Tap(At({320, 640}));
    Tap(At({100, 100}));
    EXPECT_EQ(heard.size(), 2u);
    EXPECT_EQ(handlers->a, 1);
}

// An explicit target is a pointer into the template, so instantiating has to redirect it to the
// copy's own component; otherwise the original's counter would rise instead.
TEST_F(ButtonDispatch, CopiedScreenClicksIntoTheCopy) {
    // A screen built as a template and instantiated: the copy's button targets the copy's handlers.
    engine_->BeginTemplates();
    GameObject* screen = GameObject::Create("SCREEN");
    screen->AddComponent<RectTransform>()->Stretch();
    Handlers* original = screen->AddComponent<Handlers>();
    GameObject* button = GameObject::Create("buttonA", screen);
    button->AddComponent<RectTransform>()->Place({0, 0}, {0, 0}, {100, 100});
    button->AddComponent<Image>();
    Button* bound = button->AddComponent<Button>();
    bound->handler = "OnTouchA";
    bound->target = original;
    engine_->EndTemplates();

    GameObject* copy = Instantiate(*screen, canvasObject);
    Tap(At({50, 50}));
    EXPECT_EQ(copy->GetComponent<Handlers>()->a, 1);
    EXPECT_EQ(original->a, 0);
}

// Records the drag events a surface receives.
class RecordingPad : public DragSurface {
public:
    INKDUEL_COMPONENT(RecordingPad)
    struct Event {
        char kind;
        PointerEventData data;
    };
    // Holds copies of the event data in arrival order, so a test can inspect them after the
    // callbacks have returned.
    std::vector<Event> events;
    void OnBeginDrag(const PointerEventData& e) override { events.push_back({'b', e}); }
    void OnDrag(const PointerEventData& e) override { events.push_back({'d', e}); }
    void OnEndDrag(const PointerEventData& e) override { events.push_back({'e', e}); }
    // Joins the kinds into one string, so a begin, two drags and an end read "bdde".
    std::string Kinds() const {
        std::string s;
        for (auto& e : events) s += e.kind;
        return s;
    }
};

class DragDispatch : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        GameObject* surface = GameObject::Create("touchPad", canvasObject);
        surface->AddComponent<RectTransform>()->Stretch();
        surface->AddComponent<Image>()->color = Color::Clear();
        pad = surface->AddComponent<RecordingPad>();
    }
    // Runs a frame per move, so successive moves are handled in separate frames.
    void Move(Vec2 p) {
        Queue(InputEvent::Type::PointerMove, p);
        Frame();
    }
    RecordingPad* pad = nullptr;
};

// The move to 320 gives both the begin and the first drag. Its delta is 15, not 20, because it
// counts from the last pointer position, 305, while pressPosition stays at 300. The release is
// where the last move ended, so it adds no further drag.
TEST_F(DragDispatch, DragBeginsPastTheThresholdAndEndsOnRelease) {
    Queue(InputEvent::Type::PointerDown, {300, 300});
    Frame();
    Move({305, 300});  // below the threshold: still a press
    EXPECT_EQ(pad->Kinds(), "");
    Move({320, 300});
    Move({310, 310});
    Queue(InputEvent::Type::PointerUp, {310, 310});
    Frame();
    ASSERT_EQ(pad->Kinds(), "bdde");
    EXPECT_EQ(pad->events[0].data.position, (Vec2{320, 300}));
    EXPECT_EQ(pad->events[0].data.pressPosition, (Vec2{300, 300}));
    EXPECT_EQ(pad->events[0].data.delta, (Vec2{15, 0}));
    EXPECT_EQ(pad->events[2].data.delta, (Vec2{-10, 10}));
    EXPECT_EQ(pad->events[3].data.position, (Vec2{310, 310}));
    EXPECT_FALSE(ui->isDragging());
}

// Moves within a frame are not merged: 130 gives begin and drag, 160 a drag, and the release at
// 200 a drag with delta 200 - 160 = 40, then the end.
TEST_F(DragDispatch, ManyEventsInOneFrameArriveInOrder) {
    Queue(InputEvent::Type::PointerDown, {100, 100});
    Queue(InputEvent::Type::PointerMove, {130, 100});
    Queue(InputEvent::Type::PointerMove, {160, 100});
    Queue(InputEvent::Type::PointerUp, {200, 100});
    Frame();
    // The release away from the last move is a last drag step first.
    ASSERT_EQ(pad->Kinds(), "bddde");
    EXPECT_EQ(pad->events[2].data.position, (Vec2{160, 100}));
    EXPECT_EQ(pad->events[3].data.delta, (Vec2{40, 0}));
    EXPECT_EQ(pad->events[4].data.position, (Vec2{200, 100}));
}

TEST_F(DragDispatch, TapWithoutMovingIsNoDrag) {
    Tap({300, 300});
    EXPECT_EQ(pad->Kinds(), "");
}

// The press lands on the button, yet the drag goes to the surface that is its parent. The release
// is still over the button, so only the drag can be what withholds the click.
TEST_F(DragDispatch, DragFromAButtonOnTheSurfaceCancelsItsClick) {
    Handlers* h = canvasObject->AddComponent<Handlers>();
    MakeButton("buttonA", "OnTouchA", &pad->gameObject(), {0, 0});
    Queue(InputEvent::Type::PointerDown, At({360, 640}));
    Frame();
    Move(At({380, 640}));
    Queue(InputEvent::Type::PointerUp, At({380, 640}));
    Frame();
    EXPECT_EQ(pad->Kinds(), "bde");
    EXPECT_EQ(h->a, 0);
}

// Hiding the surface drops the drag without an end event: neither the later move nor the release
// is recorded, so a surface cannot count on OnEndDrag after it is deactivated.
TEST_F(DragDispatch, SurfaceHiddenMidDragGetsNoMoreEvents) {
    Queue(InputEvent::Type::PointerDown, {100, 100});
    Queue(InputEvent::Type::PointerMove, {150, 100});
    Frame();
    pad->gameObject().SetActive(false);
    Move({200, 100});
    Queue(InputEvent::Type::PointerUp, {200, 100});
    Frame();
    EXPECT_EQ(pad->Kinds(), "bd");
}

}  // namespace
}  // namespace uitest
