/*
 * Checks which pairs of colliders count as touching, along with the world bounds and the sphere
 * query. The table stores makers instead of colliders, because gtest builds parameters before the
 * fixture and its engine exist; each test runs its two makers and then asks about the pair in both
 * orders. Rows mostly come in near pairs, one just touching and one just apart, so a small error
 * in size or pose flips a result. The later tests build poses the makers cannot express, such as
 * tilted parents.
 */
#include <cmath>
#include <functional>

#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsTestUtil.h"

namespace physics_test {
namespace {

using Make = std::function<Collider*()>;

// The name becomes part of the gtest test name, so it must be unique within the table and made of
// letters and digits.
struct OverlapCase {
    const char* name;
    Make a, b;
    bool touching;
};

// The makers capture by value because the lambda runs long after the maker's parameters are gone.
Make SphereAt(Vec3 p, float r) {
    return [=] { return Sphere(Object("sphere", p), r); };
}
// The height runs from tip to tip and includes the round caps: radius 0.5 and height 2 put the
// tips 1 from the centre. The direction picks the axis, 0 for x, 1 for y and 2 for z.
Make CapsuleAt(Vec3 p, float r, float h, int dir) {
    return [=] { return Capsule(Object("capsule", p), r, h, dir); };
}
Make BoxAt(Vec3 p, Vec3 size, Vec3 euler = {}, Vec3 scale = {1, 1, 1}) {
    return [=] {
        GameObject* o = Object("box", p);
        o->transform().SetEulerAngles(euler);
        o->transform().SetLocalScale(scale);
        return Box(o, size);
    };
}
// The scale enlarges the width as well as the points. At scale 6 a line of width 0.15 has a half
// width of 0.45, so two copies 0.8 apart touch, while unscaled they do not.
Make LineAt(Vec3 p, std::vector<Vec3> points, float width, float scale = 1) {
    return [=] {
        GameObject* o = Object("line", p);
        o->transform().SetLocalScale({scale, scale, scale});
        return Line(o, points, width);
    };
}
Make ScaledSphere(Vec3 p, float r, float scale) {
    return [=] {
        GameObject* o = Object("sphere", p);
        o->transform().SetLocalScale({scale, scale, scale});
        return Sphere(o, r);
    };
}

class Overlaps : public PhysicsTest, public ::testing::WithParamInterface<OverlapCase> {};

// Asking both ways means each combination of shapes needs listing in one order only.
TEST_P(Overlaps, MatchTheGeometry) {
    const OverlapCase& c = GetParam();
    Collider* a = c.a();
    Collider* b = c.b();
    EXPECT_EQ(Physics::CheckOverlap(*a, *b), c.touching);
    EXPECT_EQ(Physics::CheckOverlap(*b, *a), c.touching) << "the test is symmetric";
}

const std::vector<Vec3> kAcross{{-1, 0, 0}, {1, 0, 0}};  // a drawn line along x, width 0.2 below

// Exact contact counts as touching: spheres of radius 0.5 meet at distance 1. Corner rows need the
// true distance: (1.4, 1.4) is 0.57 from the box corner (1, 1), beyond a radius of 0.5. A box
// turned by 45 degrees reaches 1.41 instead of 1, so it meets a sphere whose lowest point is at
// 1.1, and it meets an upright box at 2.3 but not at 2.5.
INSTANTIATE_TEST_SUITE_P(
    Pairs, Overlaps,
    ::testing::Values(
        // sphere
        OverlapCase{"SphereSphereTouching", SphereAt({}, 0.5f), SphereAt({1, 0, 0}, 0.5f), true},
        OverlapCase{"SphereSphereApart", SphereAt({}, 0.5f), SphereAt({1.01f, 0, 0}, 0.5f), false},
        OverlapCase{"SphereScaledReaches", ScaledSphere({}, 0.5f, 3), SphereAt({1.9f, 0, 0}, 0.5f), true},
        OverlapCase{"SphereCapsuleSide", SphereAt({}, 0.5f), CapsuleAt({1, 0, 0}, 0.5f, 2, 1), true},
        OverlapCase{"SphereCapsuleApart", SphereAt({}, 0.5f), CapsuleAt({1.05f, 0, 0}, 0.5f, 2, 1), false},
        OverlapCase{"SphereCapsuleCap", SphereAt({0, 1.5f, 0}, 0.5f), CapsuleAt({}, 0.5f, 2, 1), true},
        OverlapCase{"SphereCapsuleBeyondCap", SphereAt({0, 1.55f, 0}, 0.5f), CapsuleAt({}, 0.5f, 2, 1),
                    false},
        OverlapCase{"SphereBoxFace", SphereAt({1.5f, 0, 0}, 0.5f), BoxAt({}, {2, 2, 2}), true},
        OverlapCase{"SphereBoxInside", SphereAt({0.2f, 0, 0}, 0.1f), BoxAt({}, {2, 2, 2}), true},
        OverlapCase{"SphereBoxNearCorner", SphereAt({1.4f, 1.4f, 0}, 0.5f), BoxAt({}, {2, 2, 2}), false},
        OverlapCase{"SphereRotatedBoxCorner", SphereAt({0, 1.3f, 0}, 0.2f), BoxAt({}, {2, 2, 2}, {0, 0, 45}),
                    true},
        OverlapCase{"SphereUnrotatedBoxMisses", SphereAt({0, 1.3f, 0}, 0.2f), BoxAt({}, {2, 2, 2}), false},
        OverlapCase{"SphereLineTouching", SphereAt({0, 0.6f, 0}, 0.5f), LineAt({}, kAcross, 0.2f), true},
        OverlapCase{"SphereLineApart", SphereAt({0, 0.7f, 0}, 0.5f), LineAt({}, kAcross, 0.2f), false},
        OverlapCase{"SphereLineInTheHand", SphereAt({5, 0, 0}, 0.5f), LineAt({0, 0, 0}, kAcross, 0.2f, 6),
                    true},
        // capsule
        OverlapCase{"CapsuleCapsuleParallel", CapsuleAt({}, 0.5f, 3, 1), CapsuleAt({1, 0.5f, 0}, 0.5f, 3, 1),
                    true},
        OverlapCase{"CapsuleCapsuleCrossed", CapsuleAt({}, 0.5f, 4, 0), CapsuleAt({0, 1, 0}, 0.5f, 4, 2),
                    true},
        OverlapCase{"CapsuleCapsuleCrossedApart", CapsuleAt({}, 0.5f, 4, 0),
                    CapsuleAt({0, 1.05f, 0}, 0.5f, 4, 2), false},
        OverlapCase{"CapsuleBoxFace", CapsuleAt({0, 1.5f, 0}, 0.5f, 4, 0), BoxAt({}, {2, 2, 2}), true},
        OverlapCase{"CapsuleBoxApart", CapsuleAt({0, 1.6f, 0}, 0.5f, 4, 0), BoxAt({}, {2, 2, 2}), false},
        OverlapCase{"CapsuleBoxEdgeClose", CapsuleAt({1.3f, 1.3f, 0}, 0.45f, 6, 2), BoxAt({}, {2, 2, 2}),
                    true},
        OverlapCase{"CapsuleBoxEdgeApart", CapsuleAt({1.3f, 1.3f, 0}, 0.4f, 6, 2), BoxAt({}, {2, 2, 2}),
                    false},
        OverlapCase{"CapsuleThroughBox", CapsuleAt({}, 0.1f, 10, 0), BoxAt({}, {1, 1, 1}), true},
        OverlapCase{"CapsuleLineCrossing", CapsuleAt({0.5f, 0, 0}, 0.1f, 2, 1), LineAt({}, kAcross, 0.2f),
                    true},
        OverlapCase{"CapsuleLineInFront", CapsuleAt({0.5f, 0, 0.25f}, 0.1f, 2, 1), LineAt({}, kAcross, 0.2f),
                    false},
        // box
        OverlapCase{"BoxBoxFaces", BoxAt({}, {2, 2, 2}), BoxAt({2, 0, 0}, {2, 2, 2}), true},
        OverlapCase{"BoxBoxApart", BoxAt({}, {2, 2, 2}), BoxAt({2.01f, 0, 0}, {2, 2, 2}), false},
        OverlapCase{"BoxBoxRotatedCorner", BoxAt({}, {2, 2, 2}), BoxAt({2.3f, 0, 0}, {2, 2, 2}, {0, 0, 45}),
                    true},
        OverlapCase{"BoxBoxRotatedApart", BoxAt({}, {2, 2, 2}), BoxAt({2.5f, 0, 0}, {2, 2, 2}, {0, 0, 45}),
                    false},
        OverlapCase{"BoxScaledReaches", BoxAt({}, {1, 1, 1}, {}, {3, 1, 1}),
                    BoxAt({1.7f, 0, 0}, {0.5f, 0.5f, 0.5f}), true},
        OverlapCase{"BoxUnscaledShort", BoxAt({}, {1, 1, 1}), BoxAt({1.7f, 0, 0}, {0.5f, 0.5f, 0.5f}), false},
        OverlapCase{"BoxLineTouching", BoxAt({0, 0.6f, 0}, {1, 1, 1}), LineAt({}, kAcross, 0.2f), true},
        OverlapCase{"BoxLineApart", BoxAt({0, 0.7f, 0}, {1, 1, 1}), LineAt({}, kAcross, 0.2f), false},
        // polyline
        OverlapCase{"LineLineCrossing", LineAt({}, kAcross, 0.2f), LineAt({}, {{0, -1, 0}, {0, 1, 0}}, 0.2f),
                    true},
        OverlapCase{"LineLineParallelApart", LineAt({}, kAcross, 0.2f), LineAt({0, 0.3f, 0}, kAcross, 0.2f),
                    false},
        OverlapCase{"LineLineBendReaches", LineAt({}, kAcross, 0.2f),
                    LineAt({}, {{3, 3, 0}, {3, 0, 0}, {1.1f, 0, 0}}, 0.2f), true},
        OverlapCase{"LineLineScaledCopiesTouch", LineAt({}, kAcross, 0.15f, 6),
                    LineAt({0, 0.8f, 0}, kAcross, 0.15f, 6), true},
        OverlapCase{"LineLineUnscaledApart", LineAt({}, kAcross, 0.15f), LineAt({0, 0.8f, 0}, kAcross, 0.15f),
                    false}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(PhysicsTest, BoxesSeparatedOnlyAcrossTheirEdges) {
    // Two boxes turned so their edges cross at right angles, the whole pair tilted so that no world axis
    // and no face separates them: only an edge-by-edge axis does.
    GameObject* frame = Object("frame");
    frame->transform().SetEulerAngles({20, 30, 10});
    GameObject* a = Object("a", {}, frame);
    a->transform().SetLocalEulerAngles({45, 0, 0});
    auto* boxA = Box(a, {2, 2, 2});
    GameObject* b = Object("b", {}, frame);
    b->transform().SetLocalEulerAngles({0, 0, 45});
    auto* boxB = Box(b, {2, 2, 2});
    // Each box has half size 1 and, turned by 45 degrees, points an edge at the other that lies
    // sqrt(2) from its centre. The edges therefore meet when the centres are 2.83 apart.
    const float touching = 2 * std::sqrt(2.f);
    struct {
        float gap;
        bool touching;
    } cases[] = {{-0.03f, true}, {0.07f, false}, {0.5f, false}};
    for (const auto& c : cases) {
        // The offset is local to the tilted parent, so the gap opens along the axis that separates
        // the two edges.
        b->transform().SetLocalPosition({0, touching + c.gap, 0});
        // Guards the premise: if the axis-aligned bounds were apart, the pair could be told apart
        // without any edge axis and the case would prove nothing.
        ASSERT_TRUE(boxA->bounds().Intersects(boxB->bounds())) << "the world boxes always meet";
        EXPECT_EQ(Physics::CheckOverlap(*boxA, *boxB), c.touching) << "gap " << c.gap;
    }
}

TEST_F(PhysicsTest, BoxUnderARotatedScaledParentFollowsItsWorldPose) {
    GameObject* parent = Object("parent", {10, 0, 0});
    parent->transform().SetEulerAngles({0, 0, 90});
    parent->transform().SetLocalScale({2, 2, 2});
    GameObject* child = Object("child", {}, parent);
    // Set after parenting, because Object has placed the child at a world position. The local 1 is
    // doubled and turned from x to y.
    child->transform().SetLocalPosition({1, 0, 0});  // world (10, 2, 0) once turned and scaled
    auto* box = Box(child, {1, 1, 1});               // world half size 1
    Bounds b = box->bounds();
    EXPECT_NEAR(b.center.x, 10, 1e-4f);
    // The absolute value leaves the sense of the turn open; the probe below is placed relative to
    // the reported centre for the same reason.
    EXPECT_NEAR(std::abs(b.center.y), 2, 1e-4f);
    EXPECT_NEAR(b.extents.x, 1, 1e-4f);
    EXPECT_NEAR(b.extents.y, 1, 1e-4f);
    // The box ends 1 above its centre. A probe of radius 0.5 at 1.4 reaches down to 0.9 and
    // touches; at 1.6 it stops at 1.1.
    auto* probe = Sphere(Object("probe", {10, b.center.y + 1.4f, 0}), 0.5f);
    EXPECT_TRUE(Physics::CheckOverlap(*box, *probe));
    probe->transform().SetPosition({10, b.center.y + 1.6f, 0});
    EXPECT_FALSE(Physics::CheckOverlap(*box, *probe));
}

// The first box starts at x = 0.5 and the second sphere ends at x = -0.4, both within the query
// radius of 0.6. Results follow creation order here, and the trigger is listed like any solid
// collider.
TEST_F(PhysicsTest, OverlapSphereListsTouchingCollidersInSceneOrder) {
    GameObject* a = Object("a", {1, 0, 0});
    Box(a, {1, 1, 1});
    GameObject* far = Object("far", {5, 0, 0});
    Sphere(far, 0.5f);
    GameObject* b = Object("b", {-1, 0, 0});
    b->SetLayer(LayerMask::kWeapon);
    Sphere(b, 0.6f)->isTrigger = true;

    auto hits = Physics::OverlapSphere({}, 0.6f);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(&hits[0]->gameObject(), a);
    EXPECT_EQ(&hits[1]->gameObject(), b);

    hits = Physics::OverlapSphere({}, 0.6f, LayerMask::GetMask("Weapon"));
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(&hits[0]->gameObject(), b);
    EXPECT_TRUE(Physics::OverlapSphere({0, 10, 0}, 1).empty());
}

// The world points are (1, 2) and (3, 3), and half the width, 0.1, is added on every side. The
// depth along z equals the width, although the points are flat.
TEST_F(PhysicsTest, BoundsCoverTheShapeInWorldSpace) {
    auto* line = Line(Object("l", {1, 2, 0}), {{0, 0, 0}, {2, 1, 0}}, 0.2f);
    Bounds b = line->bounds();
    EXPECT_NEAR(b.min().x, 0.9f, 1e-4f);
    EXPECT_NEAR(b.max().x, 3.1f, 1e-4f);
    EXPECT_NEAR(b.min().y, 1.9f, 1e-4f);
    EXPECT_NEAR(b.max().y, 3.1f, 1e-4f);
    EXPECT_NEAR(b.size().z, 0.2f, 1e-4f);

    // Lying along x, the capsule extends half its full height, 1.5, while its radius alone sets
    // the other extents.
    auto* capsule = Capsule(Object("c"), 0.5f, 3, 0);
    b = capsule->bounds();
    EXPECT_NEAR(b.extents.x, 1.5f, 1e-4f);
    EXPECT_NEAR(b.extents.y, 0.5f, 1e-4f);
}

}  // namespace
}  // namespace physics_test
