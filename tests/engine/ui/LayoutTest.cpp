/*
 * Checks where widgets end up on screens of different sizes, and that conversions between screen
 * and canvas points agree with that. Layout works in a 720 x 1280 reference space with y pointing
 * up, and the canvas scales and shifts it into its viewport, or into the whole screen when none is
 * set. The tests place widgets through the fixture and compare rects, mostly after that
 * conversion. The later ones move widgets through their transforms or by screen points and read
 * the result back.
 */
#include <optional>

#include "UiFixture.h"

namespace uitest {
namespace {

// A screen set-up and the rects expected on it, in screen pixels measured from the lower left.
struct LayoutCase {
    const char* name;
    int screenW, screenH;
    std::optional<Rect> viewport;  // none: the whole screen
    float scale;
    Rect centre, top, stretch, corner;  // expected screen rects
};

class LayoutAtScreenSize : public UiTest, public ::testing::WithParamInterface<LayoutCase> {};

// The same four widgets are built for each screen. Widget uses the anchor as the pivot too: the
// top one, anchored at (0.5, 1) with y = -20, has its upper edge 20 below the canvas top.
TEST_P(LayoutAtScreenSize, WidgetsLandWhereTheirAnchorsSay) {
    const LayoutCase& c = GetParam();
    SetScreen(c.screenW, c.screenH);
    if (c.viewport) canvas->SetViewport(*c.viewport);

    GameObject* centre = Widget("centre", nullptr, {0.5f, 0.5f}, {0, 0}, {100, 100});
    GameObject* top = Widget("top", nullptr, {0.5f, 1}, {0, -20}, {200, 50});
    GameObject* panel = GameObject::Create("panel", canvasObject);
    // A margin of 10 reference pixels on each side, so at scale 1.5 the panel starts 15 pixels in
    // and is 1080 - 30 = 1050 wide.
    panel->AddComponent<RectTransform>()->Stretch(10);
    // The corner widget tests nesting: its offset starts from the panel's corner, not the
    // canvas's, which gives (10 + 5) * 1.5 = 22.5 on the tall screens, plus 240 in y with the
    // viewport.
    GameObject* corner = Widget("corner", panel, {0, 0}, {5, 5}, {50, 50});

    EXPECT_FLOAT_EQ(canvas->scaleFactor(), c.scale);
    ExpectRectNear(centre->GetComponent<RectTransform>()->rectOnScreen(), c.centre, "centre");
    ExpectRectNear(top->GetComponent<RectTransform>()->rectOnScreen(), c.top, "top");
    ExpectRectNear(panel->GetComponent<RectTransform>()->rectOnScreen(), c.stretch, "stretch");
    ExpectRectNear(corner->GetComponent<RectTransform>()->rectOnScreen(), c.corner, "corner");
}

// On the tall full screen the scale follows the width, 1080 / 720 = 1.5, and not the height, 2400
// / 1280 = 1.875. The top widget's lower edge is then at (1600 - 20 - 50) * 1.5 = 2295, while in
// the letterboxed viewport it is at 240 + (1280 - 70) * 1.5 = 2055.
INSTANTIATE_TEST_SUITE_P(
    Screens, LayoutAtScreenSize,
    ::testing::Values(LayoutCase{"reference",
                                 720,
                                 1280,
                                 std::nullopt,
                                 1,
                                 {310, 590, 100, 100},
                                 {260, 1210, 200, 50},
                                 {10, 10, 700, 1260},
                                 {15, 15, 50, 50}},
                      // A tall phone with the 9:16 viewport the cameras use, bars above and below.
                      LayoutCase{"tallLetterboxed",
                                 1080,
                                 2400,
                                 Rect{0, 240, 1080, 1920},
                                 1.5f,
                                 {465, 1125, 150, 150},
                                 {390, 2055, 300, 75},
                                 {15, 255, 1050, 1890},
                                 {22.5f, 262.5f, 75, 75}},
                      LayoutCase{"double",
                                 1440,
                                 2560,
                                 std::nullopt,
                                 2,
                                 {620, 1180, 200, 200},
                                 {520, 2420, 400, 100},
                                 {20, 20, 1400, 2520},
                                 {30, 30, 100, 100}},
                      // The whole tall screen: the canvas grows to 720 x 1600 reference pixels.
                      LayoutCase{"tallFullScreen",
                                 1080,
                                 2400,
                                 std::nullopt,
                                 1.5f,
                                 {465, 1125, 150, 150},
                                 {390, 2295, 300, 75},
                                 {15, 15, 1050, 2370},
                                 {22.5f, 22.5f, 75, 75}}),
    [](const ::testing::TestParamInfo<LayoutCase>& param) { return std::string(param.param.name); });

// The panel is centred on (360, 640), so doubling its 200 pixels puts its corner at (160, 440).
// The child's offset doubles along with its size: 160 + 10 * 2 = 180 and 20 * 2 = 40.
TEST_F(UiTest, ParentScaleScalesChildrenAboutThePivot) {
    GameObject* panel = Widget("panel", nullptr, {0.5f, 0.5f}, {0, 0}, {200, 200});
    panel->GetComponent<RectTransform>()->pivot = {0.5f, 0.5f};
    panel->transform().SetLocalScale({2, 2, 1});
    GameObject* child = Widget("child", panel, {0, 0}, {10, 10}, {20, 20});
    ExpectRectNear(panel->GetComponent<RectTransform>()->rectInReference(), {160, 440, 400, 400}, "panel");
    ExpectRectNear(child->GetComponent<RectTransform>()->rectInReference(), {180, 460, 40, 40}, "child");
}

TEST_F(UiTest, LocalPositionIsTheAnchoredPosition) {
    SetScreen(1080, 2400);
    canvas->SetViewport({0, 240, 1080, 1920});
    GameObject* label = Widget("label", nullptr, {0.5f, 0.5f}, {0, 0}, {100, 100});
    auto* rt = label->GetComponent<RectTransform>();
    Rect before = rt->rectOnScreen();
    // What a "move local y by 80" tween does to a floating label.
    Vec3 p = label->transform().localPosition();
    label->transform().SetLocalPosition({p.x, p.y + 80, p.z});
    EXPECT_EQ(rt->anchoredPosition(), (Vec2{0, 80}));
    // 80 reference pixels are 80 * 1.5 = 120 on the screen.
    EXPECT_NEAR(rt->rectOnScreen().y - before.y, 120, 0.01f);
}

// The setter has to undo the viewport offset, the canvas scale, the panel's half scale and the
// label's anchor in that panel's corner.
TEST_F(UiTest, SetScreenPositionPutsThePivotOnThePoint) {
    SetScreen(1080, 2400);
    canvas->SetViewport({0, 240, 1080, 1920});
    GameObject* panel = Widget("panel", nullptr, {0, 1}, {40, -60}, {300, 300});
    panel->transform().SetLocalScale({0.5f, 0.5f, 1});
    GameObject* label = Widget("label", panel, {1, 0}, {0, 0}, {80, 40});
    auto* rt = label->GetComponent<RectTransform>();
    // The builder left the pivot at (1, 0). With it in the middle, the target point must be the
    // centre of the label's rect.
    rt->pivot = {0.5f, 0.5f};
    rt->SetScreenPosition({500, 1000});
    Rect r = rt->rectOnScreen();
    EXPECT_NEAR(r.x + r.width / 2, 500, 0.01f);
    EXPECT_NEAR(r.y + r.height / 2, 1000, 0.01f);
}

// Without a canvas there is no scale or viewport to apply, so the result is an empty rect rather
// than an error.
TEST_F(UiTest, ObjectOutsideAnyCanvasHasNoRect) {
    GameObject* loose = GameObject::Create("loose");
    auto* rt = loose->AddComponent<RectTransform>();
    EXPECT_EQ(rt->rectOnScreen(), Rect{});
}

TEST_F(UiTest, ScreenAndCanvasPointsRoundTrip) {
    SetScreen(1080, 2400);
    canvas->SetViewport({0, 240, 1080, 1920});
    Vec2 screen = canvas->CanvasToScreen(Vec2{360, 300});
    // x is 360 * 1.5 = 540 and y is 240 + 300 * 1.5 = 690. These values are exact in floating
    // point, so plain equality works both ways.
    EXPECT_EQ(screen, (Vec2{540, 690}));
    EXPECT_EQ(canvas->ScreenToCanvas(screen), (Vec2{360, 300}));
}

// With no viewport set, the reference area sits at the bottom of the screen at the width's scale,
// so its top is at 1280 * 1.5 = 1920 and not at 2400.
TEST_F(UiTest, ScriptPointsFollowTheCanvasViewport) {
    SetScreen(1080, 2400);
    EXPECT_EQ(UiSystem::ReferenceToScreen({720, 1280}), (Vec2{1080, 1920}));
    canvas->SetViewport({0, 240, 1080, 1920});
    EXPECT_EQ(UiSystem::ReferenceToScreen({360, 0}), (Vec2{540, 240}));
    // An inactive canvas no longer supplies its viewport, so the 240 pixel offset disappears.
    canvasObject->SetActive(false);
    EXPECT_EQ(UiSystem::ReferenceToScreen({360, 0}), (Vec2{540, 0}));
}

}  // namespace
}  // namespace uitest
