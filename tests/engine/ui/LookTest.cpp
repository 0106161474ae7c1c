// What is drawn beyond the layout: a held button sinks and darkens and springs back on release, a look
// pops its widget in and shakes it, and a small button takes touches over its touch size. None of it
// moves what the pointer hits.
#include <algorithm>

#include "engine/ui/UiLook.h"
#include "tests/engine/ui/UiFixture.h"

namespace uitest {
namespace {

class LookTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        SetScreen(720, 1280);
        handlers = canvasObject->AddComponent<Handlers>();
    }
    // The first item's bounds and colour: the widget's own rectangle as drawn.
    struct Drawn {
        Rect rect;
        Color color;
        size_t items = 0;
    };
    Drawn DrawnNow() {
        DrawList2D list = Draw();
        Drawn d;
        d.items = list.items.size();
        if (list.items.empty() || list.items[0].vertices.empty()) return d;
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const UiVertex& v : list.items[0].vertices) {
            x0 = std::min(x0, v.position.x), y0 = std::min(y0, v.position.y);
            x1 = std::max(x1, v.position.x), y1 = std::max(y1, v.position.y);
        }
        d.rect = {x0, y0, x1 - x0, y1 - y0};
        d.color = list.items[0].vertices[0].color;
        return d;
    }
    // Frames with a draw each, as the render module draws every frame.
    Drawn FramesDrawn(int n) {
        Drawn d;
        for (int i = 0; i < n; ++i) {
            Frame();
            d = DrawnNow();
        }
        return d;
    }
    Handlers* handlers = nullptr;
};

TEST_F(LookTest, AHeldButtonSinksAndDarkensThenSpringsBack) {
    Button* b = MakeButton("button", "OnTouchA", nullptr, {0, 0}, {200, 100});
    Drawn idle = FramesDrawn(1);
    Queue(InputEvent::Type::PointerDown, At({360, 640}));
    Drawn held = FramesDrawn(4);
    EXPECT_LT(held.rect.width, idle.rect.width * 0.95f);
    EXPECT_GT(held.rect.width, idle.rect.width * 0.9f);
    EXPECT_NEAR(held.rect.x + held.rect.width / 2, idle.rect.x + idle.rect.width / 2,
                0.5f);  // about its centre
    EXPECT_LT(held.color.r, idle.color.r * 0.85f);
    EXPECT_EQ(handlers->a, 0);  // a press alone clicks nothing

    // Dragged off the button it is drawn idle again; back on, pressed.
    Queue(InputEvent::Type::PointerMove, At({600, 200}));
    EXPECT_NEAR(FramesDrawn(30).rect.width, idle.rect.width, 0.5f);
    Queue(InputEvent::Type::PointerMove, At({360, 640}));
    EXPECT_LT(FramesDrawn(4).rect.width, idle.rect.width * 0.95f);

    Queue(InputEvent::Type::PointerUp, At({360, 640}));
    Drawn released = FramesDrawn(4);
    EXPECT_EQ(handlers->a, 1);
    EXPECT_GT(released.rect.width, held.rect.width);
    ExpectRectNear(FramesDrawn(30).rect, idle.rect, "at rest after the spring");
    EXPECT_FLOAT_EQ(DrawnNow().color.r, idle.color.r);

    // A button that does not take clicks is not drawn pressed.
    b->interactable = false;
    Drawn disabled = FramesDrawn(1);
    Queue(InputEvent::Type::PointerDown, At({360, 640}));
    ExpectRectNear(FramesDrawn(4).rect, disabled.rect, "disabled and held");
    Queue(InputEvent::Type::PointerUp, At({360, 640}));
    Frame();
}

TEST_F(LookTest, ASmallButtonTakesTouchesOverItsTouchSize) {
    Button* b = MakeButton("small", "OnTouchA", nullptr, {0, 0}, {40, 40});
    struct Case {
        Vec2 at;
        Vec2 touchSize;
        int clicks;
    } cases[] = {
        {{360 + 30, 640}, {}, 0},        // outside its picture
        {{360 + 30, 640}, {88, 88}, 1},  // inside its touch area
        {{360, 640 - 40}, {88, 88}, 1},
        {{360 + 50, 640}, {88, 88}, 0},  // beyond it
    };
    for (const Case& c : cases) {
        b->minTouchSize = c.touchSize;
        int before = handlers->a;
        Tap(At(c.at));
        EXPECT_EQ(handlers->a - before, c.clicks) << c.at.x << "," << c.at.y << " touch " << c.touchSize.x;
    }
    b->minTouchSize = {88, 88};
    ExpectRectNear(b->TouchRect({10, 20, 40, 100}), {-14, 20, 88, 100}, "widened only where smaller");
    // The picture keeps its own size.
    EXPECT_NEAR(DrawnNow().rect.width, 40, 0.01f);
}

TEST_F(LookTest, APopInGrowsAndFadesInWhileItTakesTapsFromItsFirstFrame) {
    Button* b = MakeButton("panel", "OnTouchA", nullptr, {0, 0}, {300, 200});
    auto* look = b->gameObject().AddComponent<UiLook>();
    look->popIn = true;
    Drawn full = FramesDrawn(30);
    b->gameObject().SetActive(false);
    FramesDrawn(2);
    b->gameObject().SetActive(true);
    Drawn first = DrawnNow();
    EXPECT_LT(first.rect.width, full.rect.width * 0.95f);
    EXPECT_LT(first.color.a, 0.5f);
    EXPECT_GT(first.color.a, 0.f);  // it shows on the frame it opens
    Tap(At({360 + 140, 640}));      // near its edge, outside the drawn rectangle of the first frame
    EXPECT_EQ(handlers->a, 1);
    ExpectRectNear(FramesDrawn(12).rect, full.rect, "popped in after 0.2 s");
    EXPECT_FLOAT_EQ(DrawnNow().color.a, full.color.a);
}

TEST_F(LookTest, AShakeMovesSidewaysWithARedFlashAndSettles) {
    GameObject* price = Widget("price", nullptr, {0.5f, 0.5f}, {0, 0}, {148, 44});
    price->AddComponent<Image>()->color = Color::Black();
    auto* look = price->AddComponent<UiLook>();
    Drawn rest = FramesDrawn(2);
    look->Shake();
    float moved = 0;
    size_t items = 0;
    for (int i = 0; i < 10; ++i) {
        Drawn d = FramesDrawn(1);
        moved = std::max(moved, std::abs(d.rect.x - rest.rect.x));
        items = std::max(items, d.items);
    }
    EXPECT_GT(moved, 3.f);
    EXPECT_EQ(items, rest.items + 1);  // the red flash over it
    Drawn after = FramesDrawn(20);
    ExpectRectNear(after.rect, rest.rect, "settled");
    EXPECT_EQ(after.items, rest.items);
}

// Frames nobody reads are walked unseen: they draw nothing, yet a frame drawn after them shows every
// look and held button where the same frame shows them when every frame is drawn.
TEST_F(LookTest, UnseenWalksKeepTheClocksOfWhatIsDrawnAfterThem) {
    struct Case {
        const char* what;
        int unseenFrom, drawnAt;  // frames before unseenFrom are drawn, then unseen up to drawnAt
    };
    const Case cases[] = {
        {"a pop-in read while it grows", 3, 8},
        {"a pop-in read once it has grown", 3, 30},
        {"a shake read while it moves", 10, 14},
        {"a held button read while it sinks", 16, 19},
    };
    // A panel that pops in at frame 2, a price that shakes at frame 10 and a button held from frame 16.
    auto play = [&](const Case& c, bool everyFrameSeen) {
        TearDown();
        SetUp();
        Button* panel = MakeButton("panel", "OnTouchA", nullptr, {0, 200}, {300, 200});
        panel->gameObject().AddComponent<UiLook>()->popIn = true;
        panel->gameObject().SetActive(false);
        GameObject* price = Widget("price", nullptr, {0.5f, 0.5f}, {0, -200}, {148, 44});
        price->AddComponent<Image>()->color = Color::Black();
        auto* shake = price->AddComponent<UiLook>();
        MakeButton("held", "OnTouchB", nullptr, {0, -400}, {200, 100});
        DrawList2D last;
        for (int frame = 1; frame <= c.drawnAt; ++frame) {
            if (frame == 2) panel->gameObject().SetActive(true);
            if (frame == 10) shake->Shake();
            if (frame == 16) Queue(InputEvent::Type::PointerDown, At({360, 640 - 400}));
            Frame();
            DrawList2D list;
            list.seen = everyFrameSeen || frame < c.unseenFrom || frame == c.drawnAt;
            ui->BuildDrawList(list);
            if (!list.seen) {
                EXPECT_TRUE(list.items.empty()) << c.what;
            }
            last = std::move(list);
        }
        std::vector<UiVertex> vertices;
        for (const DrawItem2D& item : last.items)
            vertices.insert(vertices.end(), item.vertices.begin(), item.vertices.end());
        return vertices;
    };
    auto same = [](const std::vector<UiVertex>& a, const std::vector<UiVertex>& b) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (!(a[i].position == b[i].position) || !(a[i].color == b[i].color)) return false;
        return true;
    };
    for (const Case& c : cases) {
        std::vector<UiVertex> every = play(c, true);
        ASSERT_FALSE(every.empty()) << c.what;
        EXPECT_TRUE(same(play(c, false), every)) << c.what;
    }
}

}  // namespace
}  // namespace uitest
