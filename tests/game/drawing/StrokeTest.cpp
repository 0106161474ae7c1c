// Strokes and ink through the real frame loop: taps, point spacing, leaving the area, the skin shop.
#include <cmath>

#include "engine/render/LineRenderer.h"
#include "game/ui/PopupMain.h"
#include "game/ui/PopupManager.h"
#include "game/ui/PopupSkinShop.h"
#include "tests/game/drawing/DrawingFixture.h"

namespace drawing_test {
namespace {

// Gives 0 for fewer than two points, and the doubled point of a press adds nothing.
float StrokeLength(const std::vector<Vec2>& points) {
    float sum = 0;
    for (size_t i = 1; i < points.size(); ++i) sum += Vec2::Distance(points[i - 1], points[i]);
    return sum;
}

TEST_F(DrawingTest, StageStartsWithFullInkAndAWeaponBaseInTheArea) {
    DrawLine& d = Draw();
    // A press alone costs 1, so a stage needs more than that for a line to be drawn at all.
    EXPECT_GT(d.GetMaxInk(), 1.f);
    EXPECT_FLOAT_EQ(d.GetRemainInk(), d.GetMaxInk());
    ASSERT_NE(d.GetWeaponBase(), nullptr);
    EXPECT_EQ(d.GetWeaponBase()->name, "Weapon : HAMMER");
    Rect area = d.GetDrawArea();
    Vec3 grip = d.GetWeaponBase()->transform().position();
    EXPECT_TRUE(area.Contains({grip.x, grip.y}));
    ASSERT_NE(d.GetUseCompleteGroup(), nullptr);
    EXPECT_EQ(d.GetUseCompleteGroup()->name, "UseCompleteGroup");
    // The copy hangs below the player's object and so moves along with it, while the base stays in
    // the drawing area.
    EXPECT_TRUE(d.GetUseCompleteGroup()->transform().IsChildOf(*Game().GetPlayerObject()));
}

TEST_F(DrawingTest, TapCostsOneInkAndLeavesTwoIdenticalPoints) {
    DrawLine& d = Draw();
    float max = d.GetMaxInk();
    Vec2 at = AreaCenter() + Vec2{2.f, 1.5f};  // clear of the weapon base
    Press(at);
    EXPECT_TRUE(d.IsTouch());
    // The charge falls on the press, before any movement. The release at the same place adds
    // nothing, as the last ink check of this test shows.
    EXPECT_FLOAT_EQ(d.GetRemainInk(), max - 1.f);
    EXPECT_TRUE(Game().IsDrawStart());
    Release(at);
    EXPECT_FALSE(d.IsTouch());
    ASSERT_EQ(d.CompleteLines().size(), 1u);
    auto* line = d.CompleteLines()[0]->GetComponent<LineRenderer>();
    // Two equal positions let a tap go through the same line code as a stroke, as a segment of
    // zero length.
    ASSERT_EQ(line->positionCount(), 2);
    EXPECT_EQ(line->GetPosition(0), line->GetPosition(1));
    EXPECT_EQ(d.CompleteLines()[0]->name, "weaponLine");
    EXPECT_EQ(d.CompleteLines()[0]->transform().parent(), d.GetWeaponBase());
    EXPECT_FLOAT_EQ(d.GetRemainInk(), max - 1.f);
    // Its follow-up collider has nothing to walk and goes on its first frame.
    Frames(2);
    // The entry stays in the list after its collider has gone; the reference in it just turns
    // false.
    ASSERT_EQ(d.drawAfterColliders.size(), 1u);
    EXPECT_FALSE(d.drawAfterColliders[0]);
}

TEST_F(DrawingTest, PressOutsideTheAreaStartsNothing) {
    DrawLine& d = Draw();
    Rect area = d.GetDrawArea();
    Press({area.x - 0.2f, area.y + 1.f});
    EXPECT_FALSE(d.IsTouch());
    EXPECT_FLOAT_EQ(d.GetRemainInk(), d.GetMaxInk());
    // Releasing a press that never started a stroke must not leave a finished line behind.
    Release({area.x - 0.2f, area.y + 1.f});
    EXPECT_TRUE(d.CompleteLines().empty());
    EXPECT_FALSE(Game().IsDrawStart());
}

TEST_F(DrawingTest, PointsCloserThanATenthCostNothing) {
    // The limit is 0.1, tested half a thousandth to either side. An exact 0.1 is avoided, because
    // the point travels to screen coordinates and back and rounding could tip it either way.
    struct {
        float step;
        bool added;
    } cases[] = {{0.05f, false}, {0.0995f, false}, {0.1005f, true}, {0.6f, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        DrawLine& d = Draw();
        Vec2 start = AreaCenter() + Vec2{1.5f, 1.8f};
        Press(start);
        float before = d.GetRemainInk();
        MoveTo(start + Vec2{c.step, 0});
        size_t points = d.TouchPositions().size();
        // The press already stored two points, so an accepted move makes three.
        EXPECT_EQ(points, c.added ? 3u : 2u);
        EXPECT_NEAR(d.GetRemainInk(), before - (c.added ? c.step : 0.f), 1e-4f);
        Release(start + Vec2{c.step, 0});
        // The cases share one engine, so the line and the spent ink are cleared before the next
        // press.
        Game().DrawReset();
        engine.Frame(kFrame);
    }
}

TEST_F(DrawingTest, SegmentLongerThanTheInkLeftIsDrawnAndEndsTheStroke) {
    DrawLine& d = Draw();
    Rect area = d.GetDrawArea();
    // Spend ink with long back-and-forth segments until less than one segment is left.
    Vec2 a{area.x + 0.1f, area.yMax() - 0.2f}, b{area.xMax() - 0.1f, area.yMax() - 0.2f};
    // Going back and forth between the same two ends makes the cost of a move known in advance.
    // With a segment of 4 and 9 ink left after the press, the loop goes to 5 and then 1 and stops,
    // and the next move asks for more than there is.
    float segment = Vec2::Distance(a, b);
    Press(a);
    bool toB = true;
    while (d.GetRemainInk() > segment) {
        MoveTo(toB ? b : a);
        toB = !toB;
    }
    float left = d.GetRemainInk();
    // With exactly nothing left, the move below would no longer test a segment that is only partly
    // paid for.
    ASSERT_GT(left, 0.f);
    size_t points = d.TouchPositions().size();
    MoveTo(toB ? b : a);
    EXPECT_EQ(d.TouchPositions().size(), points + 1);  // drawn in full
    // Compared exactly, since the ink has to stop at zero and not go negative by the unpaid
    // length.
    EXPECT_EQ(d.GetRemainInk(), 0.f);
    // The stroke is still on in the frame that used up the ink, so the next pointer event is what
    // closes it and files the line.
    EXPECT_TRUE(d.IsTouch());
    MoveTo(toB ? a : b);  // the next frame ends it
    EXPECT_FALSE(d.IsTouch());
    EXPECT_EQ(d.CompleteLines().size(), 1u);
    auto* main = PopupManager::Instance()->GetPopup<PopupMain>(E_POPUP_TYPE::MAIN);
    EXPECT_EQ(main->gageInk->fillAmount, 0.f);
    // No ink, no new stroke.
    Release(a);
    Press(AreaCenter());
    EXPECT_FALSE(d.IsTouch());
}

TEST_F(DrawingTest, LeavingTheAreaEndsTheStrokeWithoutTheOutsidePoint) {
    DrawLine& d = Draw();
    Rect area = d.GetDrawArea();
    // Starts 0.4 from the right edge: the first move of 0.3 stays inside and the second ends 0.3
    // beyond it.
    Vec2 inside{area.xMax() - 0.4f, area.y + 0.5f};
    Press(inside);
    MoveTo(inside + Vec2{0.3f, 0});
    MoveTo({area.xMax() + 0.3f, area.y + 0.5f});
    EXPECT_FALSE(d.IsTouch());
    ASSERT_EQ(d.CompleteLines().size(), 1u);
    const auto& points = d.TouchPositions();
    // The doubled press point and the one inside move; the outside position is neither stored nor
    // clipped to the edge.
    ASSERT_EQ(points.size(), 3u);
    EXPECT_LE(points.back().x, area.xMax());
    float ink = d.GetRemainInk();
    // Coming back with the pointer still down must not resume the line or start another, so the
    // line count and the ink stay as they were.
    MoveTo(inside);  // back inside, still pressed
    MoveTo(inside + Vec2{-0.5f, 0});
    EXPECT_EQ(d.CompleteLines().size(), 1u);
    EXPECT_EQ(d.GetRemainInk(), ink);
    // The outside move was not charged: the cost is 1 plus about 0.3.
    EXPECT_NEAR(d.GetMaxInk() - ink, 1.f + StrokeLength(points), 1e-4f);
}

TEST_F(DrawingTest, SkinShopOpenIgnoresPresses) {
    auto* shop = PopupManager::Instance()->GetPopup<PopupSkinShop>(E_POPUP_TYPE::SKIN_SHOP);
    shop->gameObject().SetActive(true);
    Press(AreaCenter());
    EXPECT_FALSE(Draw().IsTouch());
    EXPECT_FLOAT_EQ(Draw().GetRemainInk(), Draw().GetMaxInk());
    shop->gameObject().SetActive(false);
    // Ends the ignored press, so that the next one counts as a new press and shows that closing
    // the shop is enough to draw again.
    Release(AreaCenter());
    Press(AreaCenter());
    EXPECT_TRUE(Draw().IsTouch());
}

TEST_F(DrawingTest, ResetWithoutLinesDoesNothingAndAfterDrawingRefillsTheInk) {
    DrawLine& d = Draw();
    Game().DrawReset();
    EXPECT_FLOAT_EQ(d.GetRemainInk(), d.GetMaxInk());
    Vec2 start = AreaCenter() + Vec2{1.4f, 1.8f};
    Stroke({start, start + Vec2{0.3f, 0}, start + Vec2{0.6f, -0.2f}});
    // The stroke costs its 1 plus roughly 0.66 of length, so more than the flat price must be
    // missing.
    EXPECT_LT(d.GetRemainInk(), d.GetMaxInk() - 1.f);
    Game().DrawReset();
    // No frame runs between the reset and these checks: the ink, the line list, the points and the
    // gauge have to be right at once.
    EXPECT_FLOAT_EQ(d.GetRemainInk(), d.GetMaxInk());
    EXPECT_TRUE(d.CompleteLines().empty());
    EXPECT_TRUE(d.TouchPositions().empty());
    auto* main = PopupManager::Instance()->GetPopup<PopupMain>(E_POPUP_TYPE::MAIN);
    EXPECT_FLOAT_EQ(main->gageInk->fillAmount, 1.f);
}

}  // namespace
}  // namespace drawing_test
