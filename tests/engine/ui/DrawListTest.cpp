/*
 * Builds small widget trees, asks the UI for its draw list and checks the resulting items without
 * rendering anything. Most tests go through the fixture: place widgets in reference pixels, set
 * component fields, then call Draw and read vertices, rects, colours and textures. The fill cases
 * compare both area and bounding box, since either alone could miss a wrongly cut shape. The last
 * test works on a bare list instead, checking that cleared items leave nothing behind.
 */
#include <cmath>

#include "UiFixture.h"
#include "engine/render/Texture.h"
#include "engine/ui/RawImage.h"

namespace uitest {
namespace {

// Sums half the absolute cross product of each vertex triple, so winding does not matter.
// Overlapping triangles count twice, which makes a shape covered more than once show up as too
// large. A 200 x 100 rect split in two gives 10000 + 10000 = 20000.
float TriangleArea(const DrawItem2D& item) {
    float area = 0;
    for (size_t i = 0; i + 2 < item.vertices.size(); i += 3) {
        Vec2 a = item.vertices[i].position, b = item.vertices[i + 1].position,
             c = item.vertices[i + 2].position;
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

// Smallest box around the vertices. It needs at least one vertex: with none, the starting extremes
// remain and the width comes out negative.
Rect Bounds(const DrawItem2D& item) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const UiVertex& v : item.vertices) {
        x0 = std::min(x0, v.position.x);
        y0 = std::min(y0, v.position.y);
        x1 = std::max(x1, v.position.x);
        y1 = std::max(y1, v.position.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// One fill setting and the shape it must leave. An areaFraction of 0 means that no item is
// expected, and bounds is then not looked at.
struct FillCase {
    const char* name;
    Image::FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    float areaFraction;  // of the whole 200 x 100 rect
    Rect bounds;         // screen pixels at 1440 x 2560 (scale 2)
};

class FillGeometry : public UiTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FillGeometry, FillAmountCutsTheRectangle) {
    const FillCase& c = GetParam();
    SetScreen(1440, 2560);
    GameObject* o = Widget("gauge", nullptr, {0, 0}, {100, 100}, {100, 50});  // screen (200,200,200,100)
    auto* img = o->AddComponent<Image>();
    img->type = Image::Type::Filled;
    img->fillMethod = c.method;
    img->fillOrigin = c.origin;
    img->fillClockwise = c.clockwise;
    img->fillAmount = c.amount;
    DrawList2D list = Draw();
    // An empty fill must add no item at all, rather than one with degenerate triangles.
    if (c.areaFraction == 0) {
        EXPECT_TRUE(list.items.empty());
        return;
    }
    ASSERT_EQ(list.items.size(), 1u);
    // The tolerance is one square pixel out of the 20000 of the whole rect.
    EXPECT_NEAR(TriangleArea(list.items[0]), c.areaFraction * 200 * 100, 1.f);
    ExpectRectNear(Bounds(list.items[0]), c.bounds, c.name);
}

using FM = Image::FillMethod;
// The gauge covers x 200 to 400 and y 200 to 300. A quarter from the right keeps 200 * 0.25 = 50
// pixels, starting at 400 - 50 = 350; 0.6 from the top keeps 60, starting at 300 - 60 = 240.
// Amounts outside 0 to 1 behave like the nearer end. In radialThreeQuarters the bounds are still
// the full rect, so there only the area shows the missing quarter.
INSTANTIATE_TEST_SUITE_P(
    Methods, FillGeometry,
    ::testing::Values(
        FillCase{"horizontalLeft", FM::Horizontal, 0, true, 0.25f, 0.25f, {200, 200, 50, 100}},
        FillCase{"horizontalRight", FM::Horizontal, 1, true, 0.25f, 0.25f, {350, 200, 50, 100}},
        FillCase{"verticalBottom", FM::Vertical, 0, true, 0.6f, 0.6f, {200, 200, 200, 60}},
        FillCase{"verticalTop", FM::Vertical, 1, true, 0.6f, 0.6f, {200, 240, 200, 60}},
        FillCase{"overFullClamps", FM::Horizontal, 0, true, 1.5f, 1, {200, 200, 200, 100}},
        FillCase{"empty", FM::Horizontal, 0, true, 0, 0, {}},
        FillCase{"negativeIsEmpty", FM::Vertical, 0, true, -0.2f, 0, {}},
        // From the bottom clockwise a quarter turn sweeps the lower-left quarter.
        FillCase{"radialQuarter", FM::Radial360, 0, true, 0.25f, 0.25f, {200, 200, 100, 50}},
        FillCase{"radialQuarterCcw", FM::Radial360, 0, false, 0.25f, 0.25f, {300, 200, 100, 50}},
        FillCase{"radialHalfFromTop", FM::Radial360, 2, true, 0.5f, 0.5f, {300, 200, 100, 100}},
        FillCase{"radialThreeQuarters", FM::Radial360, 1, false, 0.75f, 0.75f, {200, 200, 200, 100}},
        FillCase{"radialFull", FM::Radial360, 0, true, 1, 1, {200, 200, 200, 100}}),
    [](const ::testing::TestParamInfo<FillCase>& param) { return std::string(param.param.name); });

TEST_F(UiTest, HorizontalFillCropsTheSpriteUvs) {
    GameObject* o = Widget("bar", nullptr, {0, 0}, {0, 0}, {100, 10});
    auto* img = o->AddComponent<Image>();
    auto tex = std::make_shared<Texture>(4, 4);
    img->sprite = tex;
    // The fill method stays at its default, which has to cut horizontally for the u range below to
    // hold.
    img->type = Image::Type::Filled;
    img->fillOrigin = Image::Right;
    img->fillAmount = 0.5f;
    DrawList2D list = Draw();
    ASSERT_EQ(list.items.size(), 1u);
    EXPECT_EQ(list.items[0].texture, tex.get());
    float uMin = 1, uMax = 0;
    for (const UiVertex& v : list.items[0].vertices) {
        uMin = std::min(uMin, v.uv.x);
        uMax = std::max(uMax, v.uv.x);
    }
    // Keeping the right half must also keep the right half of the sprite, u from 0.5 to 1. A
    // squeezed sprite would still start at 0.
    EXPECT_FLOAT_EQ(uMin, 0.5f);
    EXPECT_FLOAT_EQ(uMax, 1);
}

// Items come out depth first: a parent, its children, then the next sibling, so later items paint
// over earlier ones. Five widgets are made and three are drawn.
TEST_F(UiTest, DrawOrderFollowsTheHierarchyAndSkipsWhatIsHidden) {
    GameObject* back = Widget("back", nullptr, {0.5f, 0.5f}, {0, 0}, {400, 400});
    back->AddComponent<Image>()->color = {1, 0, 0, 1};
    GameObject* child = Widget("child", back, {0.5f, 0.5f}, {0, 0}, {100, 100});
    child->AddComponent<Image>()->color = {0, 1, 0, 1};
    GameObject* label = Widget("label", nullptr, {0.5f, 0.5f}, {0, 0}, {300, 60});
    Text* text = label->AddComponent<Text>();
    text->text = "LEVEL 3";
    text->fontSize = 40;
    GameObject* hidden = Widget("hidden", nullptr, {0.5f, 0.5f}, {0, 0}, {10, 10});
    hidden->AddComponent<Image>();
    hidden->SetActive(false);
    GameObject* invisible = Widget("invisible", nullptr, {0.5f, 0.5f}, {0, 0}, {10, 10});
    // A fully transparent image yields no item, though it can still catch the pointer, as the
    // blocking panel in InputDispatchTest.cpp does.
    invisible->AddComponent<Image>()->color = Color::Clear();

    DrawList2D list = Draw();
    ASSERT_EQ(list.items.size(), 3u);
    EXPECT_EQ(list.items[0].vertices[0].color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(list.items[1].vertices[0].color, (Color{0, 1, 0, 1}));
    // Text stays a string in its item here, so it can be compared without laying out glyphs.
    EXPECT_EQ(list.items[2].kind, DrawItem2D::Kind::Text);
    EXPECT_EQ(list.items[2].text, "LEVEL 3");
}

// The 1080 x 1920 viewport gives a canvas scale of 1080 / 720 = 1.5, and the label's own scale of
// 2 multiplies it. The font becomes 40 * 1.5 * 2 = 120 and the alpha 0.8 * 0.5 = 0.4.
TEST_F(UiTest, TextSizeAndGroupAlphaScaleWithTheScreen) {
    SetScreen(1080, 2400);
    canvas->SetViewport({0, 240, 1080, 1920});
    GameObject* panel = Widget("panel", nullptr, {0.5f, 0.5f}, {0, 0}, {400, 400});
    panel->AddComponent<CanvasGroup>()->alpha = 0.5f;
    GameObject* label = Widget("label", panel, {0.5f, 0.5f}, {0, 0}, {300, 60});
    label->transform().SetLocalScale({2, 2, 1});
    Text* text = label->AddComponent<Text>();
    text->text = "BONUS";
    text->fontSize = 40;
    text->color = {1, 1, 1, 0.8f};
    DrawList2D list = Draw();
    ASSERT_EQ(list.items.size(), 1u);
    EXPECT_FLOAT_EQ(list.items[0].fontSize, 40 * 1.5f * 2);
    EXPECT_FLOAT_EQ(list.items[0].color.a, 0.4f);
    // The viewport's centre is (540, 240 + 960) = (540, 1200). The label is 300 * 3 = 900 by 60 *
    // 3 = 180 around it, which puts its corner at (90, 1110).
    ExpectRectNear(list.items[0].rect, {90, 1110, 900, 180}, "label");
    // A group at alpha 0 removes its descendants from the list altogether.
    panel->GetComponent<CanvasGroup>()->alpha = 0;
    EXPECT_TRUE(Draw().items.empty());
}

TEST_F(UiTest, DisabledButtonIsTintedAndRawImageUsesItsUvRect) {
    Button* b = MakeButton("buy", "OnTouchA", nullptr, {0, 0});
    b->interactable = false;
    GameObject* shot = Widget("ProfileImage", nullptr, {0, 0}, {0, 0}, {64, 64});
    auto* raw = shot->AddComponent<RawImage>();
    raw->texture = std::make_shared<Texture>(8, 8);
    raw->uvRect = {0.25f, 0.25f, 0.5f, 0.5f};
    DrawList2D list = Draw();
    ASSERT_EQ(list.items.size(), 2u);
    EXPECT_EQ(list.items[0].vertices[0].color, b->disabledTint);
    EXPECT_EQ(list.items[1].texture, raw->texture.get());
    // The first vertex carries the lower corner of uvRect, not (0, 0).
    EXPECT_EQ(list.items[1].vertices[0].uv, (Vec2{0.25f, 0.25f}));
}

// Sorting order decides between canvases before creation order does. The red image belongs to the
// canvas with order 2, so it comes last although that canvas is older.
TEST_F(UiTest, HigherSortingOrderDrawsLater) {
    canvas->sortingOrder = 2;
    GameObject* overlay = GameObject::Create("Overlay");
    overlay->AddComponent<Canvas>()->sortingOrder = 1;
    // The first canvas was created first but sorts above.
    Widget("top", nullptr, {0.5f, 0.5f}, {0, 0}, {10, 10})->AddComponent<Image>()->color = {1, 0, 0, 1};
    Widget("bottom", overlay, {0.5f, 0.5f}, {0, 0}, {10, 10})->AddComponent<Image>()->color = {0, 0, 1, 1};
    DrawList2D list = Draw();
    ASSERT_EQ(list.items.size(), 2u);
    EXPECT_EQ(list.items[1].vertices[0].color, (Color{1, 0, 0, 1}));
    // Deactivating a canvas object takes its widgets out of the list and leaves the other canvas
    // alone.
    overlay->SetActive(false);
    EXPECT_EQ(Draw().items.size(), 1u);
}

}  // namespace
}  // namespace uitest

namespace uitest {
namespace {

// Between them the text item and the textured rect change each field checked below, so a value
// surviving Clear would be noticed in the items added afterwards.
TEST(DrawList, ItemsReusedAfterClearStartFromTheDefaults) {
    Texture tex(2, 2);
    DrawList2D list;
    list.AddText("HELLO", {1, 2, 3, 4}, 20, {1, 0, 0, 1}, TextAlign::UpperLeft);
    list.items.back().clip = {0, 0, 50, 50};
    list.AddRect({0, 0, 10, 10}, Color::White(), &tex);
    list.Clear();
    EXPECT_TRUE(list.items.empty());
    DrawItem2D& fresh = list.Add();
    DrawItem2D defaults;
    EXPECT_EQ(fresh.kind, defaults.kind);
    EXPECT_EQ(fresh.texture, nullptr);
    EXPECT_TRUE(fresh.vertices.empty());
    EXPECT_TRUE(fresh.text.empty());
    EXPECT_EQ(fresh.rect, defaults.rect);
    EXPECT_EQ(fresh.clip, defaults.clip);
    EXPECT_EQ(fresh.fontSize, defaults.fontSize);
    EXPECT_EQ(fresh.color, defaults.color);
    EXPECT_EQ(fresh.align, defaults.align);
    list.AddRect({0, 0, 10, 10}, Color::White());
    // Six vertices are one rect's two triangles. Twelve would mean that the earlier rect's
    // vertices had been kept, and a texture that its pointer had.
    EXPECT_EQ(list.items.back().vertices.size(), 6u);
    EXPECT_EQ(list.items.back().texture, nullptr);
}

}  // namespace
}  // namespace uitest
