/*
 * Casts rays at spheres, capsules, boxes and baked lines whose surfaces can be worked out by hand,
 * and compares the reported distance, point and normal. A table drives one shared test body: a row
 * builds its collider inside the running test, casts its ray through the whole scene and, where a
 * hit is expected, has the result checked against its numbers. The single tests after the table
 * cover what decides whether a collider takes part at all: range, order along the ray, layers,
 * active and enabled state, templates, destruction and baking.
 */
#include <cmath>
#include <functional>

#include "engine/core/Math.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsTestUtil.h"

namespace physics_test {
namespace {

// Loose enough for float rounding, yet far below the smallest length the cases depend on, the
// 0.075 half width of a line.
constexpr float kEps = 1e-3f;
// Starts at the origin with a unit direction, so the distance of a hit is the x of the surface it
// meets.
const Ray kAlongX{{0, 0, 0}, {1, 0, 0}};

// One row of the table. On a miss distance and normal are not read, so those rows carry 0 and {}.
struct RayCase {
    // Becomes the last part of the test's name, so it must be unique in the table and hold just
    // letters, digits or underscores.
    const char* name;
    // Kept as a function because the table is evaluated before a fixture exists; the test body
    // calls it.
    std::function<void()> build;  // one collider somewhere ahead of the ray
    Ray ray;
    bool hits;
    // Measured in world units, even where the ray's direction is not of unit length.
    float distance;
    Vec3 normal;
};

class RaycastShapes : public PhysicsTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RaycastShapes, HitsAtTheSurface) {
    const RayCase& c = GetParam();
    c.build();
    RaycastHit hit;
    // An assertion, so that a wrong answer stops here and the checks below do not read a hit that
    // was not reported.
    ASSERT_EQ(Physics::Raycast(c.ray, Physics::kInfinity, LayerMask::kAllLayers, &hit), c.hits);
    if (!c.hits) return;
    ASSERT_NE(hit.collider, nullptr);
    EXPECT_NEAR(hit.distance, c.distance, kEps);
    // Normalising matters for UnitLessDirection: direction {3, 0, 0} and distance 4 must give x =
    // 4, where the raw direction would give 12.
    Vec3 expectedPoint = c.ray.origin + c.ray.direction.Normalized() * c.distance;
    EXPECT_NEAR(hit.point.x, expectedPoint.x, kEps);
    EXPECT_NEAR(hit.point.y, expectedPoint.y, kEps);
    EXPECT_NEAR(hit.point.z, expectedPoint.z, kEps);
    EXPECT_NEAR(hit.normal.x, c.normal.x, kEps);
    EXPECT_NEAR(hit.normal.y, c.normal.y, kEps);
    EXPECT_NEAR(hit.normal.z, c.normal.z, kEps);
}

// Half the diagonal of the 2 by 2 box in BoxRotated: turned by 45 degrees, its corner reaches this
// far from the centre.
const float kS2 = std::sqrt(2.f);

// Distances follow from the geometry. SphereOffCentre passes 0.6 below the centre, so half the
// chord is sqrt(1 - 0.36) = 0.8 and the entry is 5 - 0.8 = 4.2. The capsules take radius, full
// height and axis (1 is y, 2 is z): height 3 with radius 0.5 puts the cap centres at y = 1 and -1.
// CapsuleCap at y = 1.4 is 0.4 above one, so it enters sqrt(0.25 - 0.16) = 0.3 before x = 5, at
// 4.7, with normal {-0.3, 0.4} / 0.5. A ray that starts inside a sphere counts as a miss.
INSTANTIATE_TEST_SUITE_P(
    Shapes, RaycastShapes,
    ::testing::Values(
        RayCase{"Sphere", [] { Sphere(Object("s", {5, 0, 0}), 1); }, kAlongX, true, 4, {-1, 0, 0}},
        RayCase{"SphereOffCentre", [] { Sphere(Object("s", {5, 0, 0}), 1, {0, 0.6f, 0}); },
                kAlongX, true, 4.2f, {-0.8f, -0.6f, 0}},
        RayCase{"SphereScaled",
                [] {
                    GameObject* o = Object("s", {5, 0, 0});
                    o->transform().SetLocalScale({1, 2, 1});  // the largest axis sets the radius
                    // The radius becomes 1 * 2 = 2, so the entry is at 5 - 2 = 3 although the ray
                    // runs along an unscaled axis.
                    Sphere(o, 1);
                },
                kAlongX, true, 3, {-1, 0, 0}},
        RayCase{"SphereMissBeside", [] { Sphere(Object("s", {5, 1.1f, 0}), 1); }, kAlongX, false, 0, {}},
        RayCase{"SphereBehind", [] { Sphere(Object("s", {-5, 0, 0}), 1); }, kAlongX, false, 0, {}},
        RayCase{"SphereStartsInside", [] { Sphere(Object("s", {0.5f, 0, 0}), 1); }, kAlongX, false, 0,
                {}},
        RayCase{"CapsuleBody", [] { Capsule(Object("c", {5, 0, 0}), 0.5f, 3, 1); },
                Ray{{0, 0.9f, 0}, {1, 0, 0}}, true, 4.5f, {-1, 0, 0}},
        RayCase{"CapsuleCap", [] { Capsule(Object("c", {5, 0, 0}), 0.5f, 3, 1); },
                Ray{{0, 1.4f, 0}, {1, 0, 0}}, true, 4.7f, {-0.6f, 0.8f, 0}},
        RayCase{"CapsuleAlongItsAxis", [] { Capsule(Object("c"), 0.5f, 4, 2); },
                Ray{{0, 0, -10}, {0, 0, 1}}, true, 8, {0, 0, -1}},
        RayCase{"CapsulePastItsEnd", [] { Capsule(Object("c", {5, 0, 0}), 0.5f, 3, 1); },
                Ray{{0, 1.6f, 0}, {1, 0, 0}}, false, 0, {}},
        RayCase{"CapsuleTurned",
                [] {
                    GameObject* o = Object("c", {5, 0, 0});
                    o->transform().SetEulerAngles({0, 0, 90});  // its y axis now lies along x
                    // The full height of 3 now reaches 1.5 to each side of x = 5, so the cap is
                    // met at 3.5; unturned, the side would be met at 4.5.
                    Capsule(o, 0.5f, 3, 1);
                },
                kAlongX, true, 3.5f, {-1, 0, 0}},
        RayCase{"Box", [] { Box(Object("b", {5, 0, 0}), {2, 2, 2}); }, kAlongX, true, 4, {-1, 0, 0}},
        RayCase{"BoxFromAbove", [] { Box(Object("b", {0, -5, 0}), {2, 2, 2}); },
                Ray{{0.5f, 0, 0.5f}, {0, -1, 0}}, true, 4, {0, 1, 0}},
        RayCase{"BoxRotated",
                [] {
                    GameObject* o = Object("b", {5, 0, 0});
                    o->transform().SetEulerAngles({0, 0, 45});
                    // The outline is now the diamond |x - 5| + |y| = sqrt(2). At y = 0.5 its left
                    // edge is at x = 5 - sqrt(2) + 0.5, about 4.09, on the upper left face, hence
                    // the slanted normal.
                    Box(o, {2, 2, 2});
                },
                Ray{{0, 0.5f, 0}, {1, 0, 0}}, true, 5 - kS2 + 0.5f, {-1 / kS2, 1 / kS2, 0}},
        RayCase{"BoxScaled",
                [] {
                    GameObject* o = Object("b", {5, 0, 0});
                    o->transform().SetLocalScale({4, 1, 1});
                    // A box scales axis by axis, unlike a sphere: 1 * 4 makes it 4 long in x, so
                    // it begins at 5 - 2 = 3.
                    Box(o, {1, 1, 1});
                },
                kAlongX, true, 3, {-1, 0, 0}},
        RayCase{"BoxUnderScaledParent",
                [] {
                    GameObject* parent = Object("p");
                    parent->transform().SetLocalScale({2, 2, 2});
                    // The expected 4 needs both the centre at world x = 5, despite the parent's
                    // scale, and an inherited size of 2.
                    GameObject* o = Object("b", {5, 0, 0}, parent);
                    Box(o, {1, 1, 1});
                },
                kAlongX, true, 4, {-1, 0, 0}},
        RayCase{"BoxMissAbove", [] { Box(Object("b", {5, 1.2f, 0}), {2, 2, 2}); }, kAlongX, false, 0,
                {}},
        RayCase{"LineFromTheCamera", [] { Line(Object("l"), {{-1, 0, 0}, {1, 0, 0}}, 0.15f); },
                Ray{{0.5f, 0, -10}, {0, 0, 1}}, true, 10 - 0.075f, {0, 0, -1}},
        RayCase{"LineCameraMissesBeside", [] { Line(Object("l"), {{-1, 0, 0}, {1, 0, 0}}, 0.15f); },
                Ray{{0.5f, 0.2f, -10}, {0, 0, 1}}, false, 0, {}},
        RayCase{"LineBend", [] { Line(Object("l"), {{-1, 0, 0}, {0, 0, 0}, {0, 2, 0}}, 0.2f); },
                Ray{{0, 1.5f, -10}, {0, 0, 1}}, true, 9.9f, {0, 0, -1}},
        RayCase{"LineScaledAsInTheHand",
                [] {
                    GameObject* o = Object("l", {5, 0, 0});
                    o->transform().SetLocalScale({6, 6, 6});
                    // Scale applies to the width as well as the points: half of 0.2 times 6 is
                    // 0.6, so the hit is at 5 - 0.6 = 4.4. The ray at y = 3 meets the line because
                    // its ends have moved out to y = 6 and -6.
                    Line(o, {{0, -1, 0}, {0, 1, 0}}, 0.2f);
                },
                Ray{{0, 3, 0}, {1, 0, 0}}, true, 4.4f, {-1, 0, 0}},
        RayCase{"LineTapering",
                [] {
                    auto* m = Object("l")->AddComponent<MeshCollider>();
                    // The hit is expected 0.5 from the axis, half of the wider 1.0, though the ray
                    // passes halfway up, where an even taper would give 0.3. The normal has no
                    // tilt either.
                    m->BakeFromPolyline({{0, 0, 0}, {0, 4, 0}}, 0.2f, 1.0f);
                },
                Ray{{-5, 2, 0}, {1, 0, 0}}, true, 4.5f, {-1, 0, 0}},
        RayCase{"UnitLessDirection", [] { Sphere(Object("s", {5, 0, 0}), 1); },
                Ray{{0, 0, 0}, {3, 0, 0}}, true, 4, {-1, 0, 0}}),
    [](const auto& param) { return std::string(param.param.name); });

// The surface is at 4, and the limit is inclusive: 3.9 misses and 4.0 hits. The largest float must
// work as a limit just as infinity does, while a negative limit or a direction of zero length hits
// nothing.
TEST_F(PhysicsTest, MaxDistanceLimitsTheHit) {
    Sphere(Object("s", {5, 0, 0}), 1);
    EXPECT_FALSE(Physics::Raycast(kAlongX, 3.9f));
    EXPECT_TRUE(Physics::Raycast(kAlongX, 4.0f));
    EXPECT_TRUE(Physics::Raycast(kAlongX, Physics::kInfinity));
    EXPECT_TRUE(Physics::Raycast(kAlongX, std::numeric_limits<float>::max()));
    EXPECT_FALSE(Physics::Raycast(kAlongX, -1));
    EXPECT_FALSE(Physics::Raycast(Ray{{0, 0, 0}, {0, 0, 0}}));
}

// The colliders are made farthest first, with surfaces at 8.5, 5.5 and 2.5, so taking the first
// one found would fail. The nearest is then taken away twice, once by disabling the collider and
// once by deactivating its object, and each time the next one behind must answer.
TEST_F(PhysicsTest, NearestOfSeveralWinsWhateverTheCreationOrder) {
    auto* far = Box(Object("far", {9, 0, 0}), {1, 1, 1});
    auto* mid = Sphere(Object("mid", {6, 0, 0}), 0.5f);
    auto* near = Capsule(Object("near", {3, 0, 0}), 0.5f, 2, 1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(kAlongX, Physics::kInfinity, LayerMask::kAllLayers, &hit));
    EXPECT_EQ(hit.collider, near);
    EXPECT_EQ(hit.gameObject()->name, "near");
    EXPECT_NEAR(hit.distance, 2.5f, kEps);

    near->SetEnabled(false);
    ASSERT_TRUE(Physics::Raycast(kAlongX, Physics::kInfinity, LayerMask::kAllLayers, &hit));
    EXPECT_EQ(hit.collider, mid);
    mid->gameObject().SetActive(false);
    ASSERT_TRUE(Physics::Raycast(kAlongX, Physics::kInfinity, LayerMask::kAllLayers, &hit));
    EXPECT_EQ(hit.collider, far);
}

// The weapon stands in front of the prop, at 2.5 against 5.5, so a hit on the prop shows that the
// mask removed the weapon before the nearest was chosen.
TEST_F(PhysicsTest, LayerMaskFiltersByTheObjectsLayer) {
    GameObject* weapon = Object("weapon", {3, 0, 0});
    weapon->SetLayer(LayerMask::NameToLayer("Weapon"));
    Box(weapon, {1, 1, 1});
    GameObject* prop = Object("prop", {6, 0, 0});
    prop->SetLayer(LayerMask::NameToLayer("WeaponProp"));
    Sphere(prop, 0.5f)->isTrigger = true;  // the drawing's colliders are triggers and still hit

    struct {
        int mask;
        const char* expected;  // null: no hit
    } cases[] = {
        {LayerMask::kAllLayers, "weapon"},
        {LayerMask::GetMask("Weapon"), "weapon"},
        {LayerMask::GetMask("WeaponProp"), "prop"},
        {LayerMask::GetMask("SketchCollider"), nullptr},
        {LayerMask::GetMask("Weapon", "WeaponProp"), "weapon"},
        {0, nullptr},
        {1 << 31, nullptr},
    };
    // Masks 0 and 1 << 31 select neither object's layer; the second also sets the sign bit of the
    // int.
    for (const auto& c : cases) {
        RaycastHit hit;
        bool got = Physics::Raycast(kAlongX, Physics::kInfinity, c.mask, &hit);
        ASSERT_EQ(got, c.expected != nullptr) << "mask " << c.mask;
        if (got) {
            EXPECT_EQ(hit.gameObject()->name, c.expected) << "mask " << c.mask;
        }
    }
}

// The child's own active flag is not touched: the parent's state alone hides its collider and
// brings it back.
TEST_F(PhysicsTest, InactiveParentHidesTheCollider) {
    GameObject* parent = Object("parent");
    Sphere(Object("child", {5, 0, 0}, parent), 1);
    EXPECT_TRUE(Physics::Raycast(kAlongX));
    parent->SetActive(false);
    EXPECT_FALSE(Physics::Raycast(kAlongX));
    parent->SetActive(true);
    EXPECT_TRUE(Physics::Raycast(kAlongX));
}

// Distances tell the objects apart: the template and its copy are at x = 5, in front of the kept
// box at 8. The box can be hit only while the template is ignored, and the copy must then take
// over with a collider of its own.
TEST_F(PhysicsTest, OnlyLiveScenesAreCast) {
    engine.BeginTemplates();
    GameObject* original = Object("template", {5, 0, 0});
    Sphere(original, 1);
    engine.EndTemplates();
    EXPECT_FALSE(Physics::Raycast(kAlongX)) << "templates never take part";

    GameObject* kept = Object("kept", {8, 0, 0});
    Box(kept, {1, 1, 1});
    engine.DontDestroyOnLoad(kept);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(kAlongX, Physics::kInfinity, LayerMask::kAllLayers, &hit));
    EXPECT_EQ(hit.gameObject(), kept);

    GameObject* copy = engine.Instantiate(*original);
    ASSERT_TRUE(Physics::Raycast(kAlongX, Physics::kInfinity, LayerMask::kAllLayers, &hit));
    EXPECT_EQ(hit.gameObject(), copy);
    EXPECT_NE(hit.collider, original->GetComponent<SphereCollider>());
}

// No frame is run between Destroy and the cast, so the object must drop out at once and let the
// ray reach the child behind it.
TEST_F(PhysicsTest, ObjectPendingDestructionIsNoLongerHit) {
    GameObject* o = Object("s", {5, 0, 0});
    Sphere(o, 1);
    GameObject* parent = Object("parent");
    Box(Object("child", {8, 0, 0}, parent), {1, 1, 1});
    RaycastHit hit;
    engine.Destroy(o);
    ASSERT_TRUE(Physics::Raycast(kAlongX, Physics::kInfinity, LayerMask::kAllLayers, &hit));
    EXPECT_EQ(hit.gameObject()->name, "child");
    engine.Destroy(parent);
    EXPECT_FALSE(Physics::Raycast(kAlongX)) << "a child goes with its parent";
}

// A collider asked directly answers from its shape and the distance limit alone, here while
// disabled and on the weapon layer.
TEST_F(PhysicsTest, ColliderRaycastIgnoresFlagsAndLayers) {
    GameObject* o = Object("s", {5, 0, 0});
    o->SetLayer(LayerMask::kWeapon);
    auto* s = Sphere(o, 1);
    s->SetEnabled(false);
    RaycastHit hit;
    ASSERT_TRUE(s->Raycast(kAlongX, 10, &hit));
    EXPECT_EQ(hit.collider, s);
    EXPECT_NEAR(hit.distance, 4, kEps);
    EXPECT_FALSE(s->Raycast(kAlongX, 3, &hit));
    // No world box in front of these: an unlimited miss must stay a miss.
    auto* capsule = Capsule(Object("c", {5, 0, 0}), 0.5f, 3, 1);
    auto* line = Line(Object("l", {5, 0, 0}), {{0, -1, 0}, {0, 1, 0}}, 0.2f);
    // At y = 2 this passes above all three shapes, whose tops are at 1 for the sphere, 1.5 for the
    // capsule and 1.1 for the line.
    const Ray beside{{0, 2, 0}, {1, 0, 0}};
    EXPECT_FALSE(s->Raycast(beside, Physics::kInfinity, &hit));
    EXPECT_FALSE(capsule->Raycast(beside, Physics::kInfinity, &hit));
    EXPECT_FALSE(line->Raycast(beside, Physics::kInfinity, &hit));
}

// Follows a collider from no shape to a baked one and back: an unbaked or cleared one stays in the
// scene but cannot be hit.
TEST_F(PhysicsTest, UnbakedMeshColliderHasNoShape) {
    auto* m = Object("l", {5, 0, 0})->AddComponent<MeshCollider>();
    EXPECT_FALSE(m->IsBaked());
    EXPECT_FALSE(Physics::Raycast(kAlongX));
    m->BakeFromPolyline({{0, 0, 0}}, 1, 1);  // a tap: one point, a ball
    EXPECT_TRUE(Physics::Raycast(kAlongX));
    m->Clear();
    EXPECT_FALSE(Physics::Raycast(kAlongX));
}

}  // namespace
}  // namespace physics_test
