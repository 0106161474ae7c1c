// Links through the real frame loop: rays under the finger, the follow-up collider, outlines, the
// player's copy and stats, reset and the summon clean-up.
#include <cmath>

#include "engine/physics/Layers.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "game/core/Const.h"
#include "game/data/TableData.h"
#include "game/drawing/DrawAfterCollider.h"
#include "game/objects/Generators.h"
#include "game/objects/WeaponParts.h"
#include "tests/game/drawing/DrawingFixture.h"

namespace drawing_test {
namespace {

std::vector<WeaponProp*> Props(GameObject* root) {
    return root->GetComponentsInChildren<WeaponProp>(true);
}

// The object must carry an Outline, as the pointer is not checked. A width of 0 stands for no
// outline.
float OutlineWidth(GameObject& o) {
    return o.GetComponent<Outline>()->width;
}

class LinkTest : public DrawingTest {
protected:
    // Stage 1 holds a hammer; the lowest prop of its set sits beside the handle.
    WeaponProp& PropBesideHandle() {
        // Compares local heights, so the position of the base does not matter, and the first prop
        // found wins a tie. The base must have at least one prop, since the result is
        // dereferenced.
        WeaponProp* lowest = nullptr;
        for (WeaponProp* p : Props(Draw().GetWeaponBase()))
            if (!lowest || p->transform().localPosition().y < lowest->transform().localPosition().y)
                lowest = p;
        return *lowest;
    }
    // A stroke from that prop across the handle, one point every 0.15 base units.
    void StrokeFromPropAcrossHandle(bool twice = false) {
        // Works in base-local units with the handle around x = 0. dir points from the prop towards
        // the handle and the stroke ends 0.45 beyond it. For a prop at x = 0.9, dir is -1, end is
        // -0.45 and the moves go 0.75, 0.6, 0.45 and so on. Multiplying by dir lets one loop
        // condition serve both sides.
        Vec3 from = PropBesideHandle().transform().localPosition();
        float dir = from.x > 0 ? -1.f : 1.f, end = dir * 0.45f;
        Press(OnBase(from));
        for (float x = from.x + dir * 0.15f; (end - x) * dir >= 0; x += dir * 0.15f)
            MoveTo(OnBase({x, from.y, 0}));
        // Walks back from the far end to the prop, so the handle and the prop are passed again
        // within the same stroke.
        if (twice)
            for (float x = end; (from.x - x) * dir <= 0; x -= dir * 0.15f) MoveTo(OnBase({x, from.y, 0}));
        Release(OnBase({end, from.y, 0}));
    }
};

TEST_F(LinkTest, StrokeAcrossBaseAndOnePropLinksBothOnce) {
    DrawLine& d = Draw();
    // The repeated pass is the point here: the prop must still be counted and listed once.
    StrokeFromPropAcrossHandle(true);
    EXPECT_TRUE(d.IsWeaponBaseLink());
    EXPECT_EQ(d.GetlinkPropCount(), 1);
    ASSERT_EQ(d.GetPropIndex().size(), 1u);
    // The list points at the prop of the drawing base, not at its twin in the player's copy.
    EXPECT_EQ(d.GetPropIndex()[0], &PropBesideHandle());
    EXPECT_TRUE(PropBesideHandle().IsLink);
    EXPECT_EQ(OutlineWidth(*d.GetWeaponBase()), Const::OUTLINE_WITDH);
    EXPECT_EQ(OutlineWidth(PropBesideHandle().gameObject()), Const::OUTLINE_WITDH);
    EXPECT_EQ(d.GetAccID(), Game().stageData()->propFirstId);
    // The unlinked props keep no outline.
    for (WeaponProp* p : Props(d.GetWeaponBase()))
        EXPECT_EQ(OutlineWidth(p->gameObject()), p == &PropBesideHandle() ? Const::OUTLINE_WITDH : 0.f);

    // The ink spent is 1 plus the accepted length.
    float length = 0;
    // The first two points are the same, as a press stores its position twice, so they add no
    // length. The flat 1 is the price of the press itself.
    const auto& pts = d.TouchPositions();
    for (size_t i = 1; i < pts.size(); ++i) length += Vec2::Distance(pts[i - 1], pts[i]);
    EXPECT_NEAR(d.GetMaxInk() - d.GetRemainInk(), 1.f + length, 1e-4f);

    // The player holds a copy of base, props and line, and its attack follows the link.
    Player* player = Game().GetPlayer();
    EXPECT_EQ(player->data.attack, Game().UserData().Attack(1, E_WEAPON_BASE_TYPE::HAMMER));
    GameObject* copy = d.GetUseCompleteGroup();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(player->weapon.Get(), copy);
    // The copy is stripped of the rigid body, while the base in the drawing area keeps its own for
    // later strokes.
    EXPECT_EQ(copy->GetComponentInChildren<RigidBody>(true), nullptr);
    EXPECT_NE(d.GetWeaponBase()->GetComponent<RigidBody>(), nullptr);
    EXPECT_EQ(copy->GetComponentsInChildren<LineRenderer>().size(), 1u);
    EXPECT_FLOAT_EQ(copy->transform().localScale().x, Const::DRAW_WEAPON_SCALE);
    // Link flags must carry over to the copy, and for the one linked prop only.
    int linkedInCopy = 0;
    for (WeaponProp* p : Props(copy)) linkedInCopy += p->IsLink ? 1 : 0;
    EXPECT_EQ(linkedInCopy, 1);
}

TEST_F(LinkTest, PropsWithoutTheBaseCountButLeaveTheWeaponUnlinked) {
    DrawLine& d = Draw();
    Vec3 prop = PropBesideHandle().transform().localPosition();
    // Starts on the prop and leaves it diagonally by 0.3 units, without crossing the handle.
    Stroke({OnBase(prop), OnBase(prop + Vec3{-0.15f, 0.15f, 0}), OnBase(prop + Vec3{-0.3f, 0.3f, 0})});
    // Gives the follow-up collider time to walk the stroke too, so the base is not merely still
    // waiting to be linked.
    Frames(10);
    EXPECT_FALSE(d.IsWeaponBaseLink());
    EXPECT_EQ(d.GetlinkPropCount(), 1);
    // Props alone do not raise the attack: one is counted, yet the value stays at 1 until the base
    // is linked.
    EXPECT_EQ(Game().GetPlayer()->data.attack, 1);
    EXPECT_EQ(OutlineWidth(*d.GetWeaponBase()), 0.f);
}

TEST_F(LinkTest, FollowUpColliderLinksWhatAFastStrokeJumpedOver) {
    DrawLine& d = Draw();
    // Two points either side of the handle: no ray lands on it.
    Vec2 left = OnBase({-0.7f, 0.1f, 0}), right = OnBase({0.7f, 0.1f, 0});
    Stroke({left, right});
    EXPECT_FALSE(d.IsWeaponBaseLink());
    // At a base scale of 1 the gap of 1.4 takes 14 steps plus the rests at the points, so 20
    // frames are enough.
    Frames(20);  // it walks 0.1 a frame
    EXPECT_TRUE(d.IsWeaponBaseLink());
    EXPECT_EQ(OutlineWidth(*d.GetWeaponBase()), Const::OUTLINE_WITDH);
    // The expected attack uses the current prop count, because the collider may also have touched
    // props on its way. The test does not depend on how many.
    EXPECT_EQ(Game().GetPlayer()->data.attack,
              Game().UserData().Attack(d.GetlinkPropCount(), E_WEAPON_BASE_TYPE::HAMMER));
}

TEST_F(LinkTest, FollowUpColliderMarksTheMatchingPropOfTheCopy) {
    DrawLine& d = Draw();
    Vec3 prop = PropBesideHandle().transform().localPosition();
    // The two points lie 0.6 to either side of the prop on both axes, so the prop is between them
    // and no ray hits it. The count is therefore still 0 right after the stroke.
    Stroke({OnBase(prop + Vec3{-0.6f, 0.6f, 0}), OnBase(prop + Vec3{0.6f, -0.6f, 0})});
    EXPECT_EQ(d.GetlinkPropCount(), 0);
    Frames(25);
    EXPECT_EQ(d.GetlinkPropCount(), 1);
    // Base and copy hold different prop objects, so the number is what pairs them up.
    int number = PropBesideHandle().number;
    for (WeaponProp* p : Props(d.GetUseCompleteGroup())) {
        EXPECT_EQ(p->IsLink, p->number == number);
        EXPECT_EQ(p->propEffect->activeSelf(), p->number == number);
    }
}

TEST_F(LinkTest, FollowUpColliderWalksATenthAFrameAndRestsOnEveryPoint) {
    // A rest on a point takes one update and a stretch takes its length over 0.1, rounded up. The
    // doubled first point counts as one rest. So 0.35 takes 4 steps and 0.55 takes 6, which gives
    // 1, 6 and 13 updates.
    struct {
        std::vector<Vec2> points;
        int frames;  // updates until it is gone
    } cases[] = {
        {{{0, 0}, {0, 0}}, 1},
        {{{0, 0}, {0, 0}, {0.35f, 0}}, 1 + 4 + 1},
        {{{0, 0}, {0, 0}, {0.35f, 0}, {0.35f, 0.55f}}, 1 + 4 + 1 + 6 + 1},
    };
    for (const auto& c : cases) {
        GameObject* o =
            UtilityGenerator::Instance()->CreateUtility(E_UTILITY_TYPE::DRAW_AFTER_COLLIDER, nullptr);
        ASSERT_NE(o, nullptr);
        // The reference turns false once the object is destroyed, which the loop can test; the raw
        // pointer would tell nothing.
        Ref<GameObject> ref(o);
        // Far from the weapon, so nothing is touched.
        std::vector<Vec2> shifted;
        for (Vec2 p : c.points) shifted.push_back(p + Vec2{30, 30});
        o->GetComponent<DrawAfterCollider>()->SearchPosition(shifted);
        int frames = 0;
        // The limit of 50 turns a collider that never goes away into a failed check instead of an
        // endless loop.
        while (ref && frames < 50) {
            engine.Frame(kFrame);
            ++frames;
        }
        EXPECT_EQ(frames, c.frames) << c.points.size() << " points";
    }
}

TEST_F(LinkTest, ResetClearsLinksOutlinesAndTheCopysLines) {
    DrawLine& d = Draw();
    StrokeFromPropAcrossHandle();
    ASSERT_TRUE(d.IsWeaponBaseLink());
    Game().DrawReset();
    // One frame lets objects destroyed by the reset disappear before the hierarchy is searched.
    engine.Frame(kFrame);
    EXPECT_FALSE(d.IsWeaponBaseLink());
    EXPECT_EQ(d.GetlinkPropCount(), 0);
    EXPECT_FALSE(PropBesideHandle().IsLink);
    EXPECT_EQ(OutlineWidth(*d.GetWeaponBase()), 0.f);
    EXPECT_EQ(OutlineWidth(PropBesideHandle().gameObject()), 0.f);
    EXPECT_FLOAT_EQ(d.GetRemainInk(), d.GetMaxInk());
    // Fetched after the reset, since a pointer taken before it might refer to an object that has
    // been replaced.
    GameObject* copy = d.GetUseCompleteGroup();
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->GetComponentsInChildren<LineRenderer>(true).empty());
    EXPECT_NE(copy->GetComponent<MeshRenderer>(), nullptr);  // the base itself stays in the hand
    EXPECT_EQ(Props(copy).size(), Props(d.GetWeaponBase()).size());
    EXPECT_TRUE(d.GetWeaponBase()->GetComponentsInChildren<LineRenderer>(true).empty());
    EXPECT_EQ(Game().GetPlayer()->data.attack, 1);
}

TEST_F(LinkTest, SummonCleanUpKeepsOnlyThePropsOfTheCopy) {
    DrawLine& d = Draw();
    StrokeFromPropAcrossHandle();
    // Counted before the clean-up, so the later comparison shows that no prop was lost with the
    // lines.
    size_t props = Props(d.GetUseCompleteGroup()).size();
    d.ResetSummonCompleteLineDraw();
    engine.Frame(kFrame);
    GameObject* copy = d.GetUseCompleteGroup();
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->GetComponentsInChildren<LineRenderer>(true).empty());
    EXPECT_EQ(Props(copy).size(), props);
    const int propLayer = LayerMask::NameToLayer("WeaponProp");
    // Looks at the direct children only: whatever is left under the copy must be on the prop
    // layer.
    for (GameObject* child : copy->transform().children())
        EXPECT_EQ(child->layer(), propLayer) << child->name;
}

TEST_F(LinkTest, SummonedWeaponIgnoresDrawing) {
    // Set before the press, which lands inside the area and with full ink, so the summoned state
    // is what blocks it.
    Game().SetWeaponSummonSucc();
    Press(AreaCenter());
    EXPECT_FALSE(Draw().IsTouch());
    EXPECT_FLOAT_EQ(Draw().GetRemainInk(), Draw().GetMaxInk());
}

}  // namespace
}  // namespace drawing_test
