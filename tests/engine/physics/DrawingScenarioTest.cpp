// The drawing's use of physics, end to end: rays from a perspective camera through screen points onto
// the z = 0 plane, filtered by the drawing's layers, and a follow-up trigger travelling along a stroke.
#include <map>
#include <string>

#include "engine/core/Math.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "tests/engine/physics/PhysicsTestUtil.h"

namespace physics_test {
namespace {

// Walks its object through the points at a fixed distance per frame and counts what it touches.
class Follower : public Behaviour {
public:
    INKDUEL_COMPONENT(Follower)
    std::vector<Vec3> path;
    // Index of the point being walked to. It equals path.size() once the walk is over, which stops
    // Update and tells the test that the end was reached.
    size_t next = 0;
    std::map<std::string, int> entered;
    int stays = 0;

    void Update() override {
        if (next >= path.size()) return;
        Vec3 p = transform().position(), to = path[next] - p;
        float len = to.Length();
        // Within one step of the point the object is put exactly on it, so it can't overshoot.
        // This also keeps a zero length out of the division below, as when the path begins where
        // the object stands.
        if (len <= 0.1f) {
            transform().SetPosition(path[next++]);
        } else {
            transform().SetPosition(p + to * (0.1f / len));
        }
    }
    void OnTriggerEnter(Collider& other) override {
        std::string layer(LayerMask::LayerToName(other.gameObject().layer()));
        // Keyed as "layer:name", so a count above 1 would mean the same object was entered again.
        ++entered[layer + ":" + other.gameObject().name];
    }
    void OnTriggerStay(Collider&) override { ++stays; }
};

class DrawingScenario : public PhysicsTest {
protected:
    DrawingScenario() {
        engine.platform().SetScreenSize(720, 1280);
        // Set back along z, so rays travel towards +z and meet the side of a shape with negative z
        // first.
        GameObject* camObject = Object("gameCamera", {0, 0, -10});
        camera = camObject->AddComponent<Camera>();
        camera->fieldOfView = 60;

        base = Object("weaponBase");
        base->SetLayer(LayerMask::NameToLayer("Weapon"));
        base->AddComponent<RigidBody>();
        Box(base, {0.4f, 3, 0.2f});
        for (int i = 0; i < 3; ++i) {
            // The centres are at x = 1.5 and y = -1, 0.5 and 2, and with a radius of 0.3 the
            // spheres leave gaps between them.
            GameObject* prop = Object("prop" + std::to_string(i), {1.5f, -1.f + i * 1.5f, 0}, base);
            prop->SetLayer(LayerMask::NameToLayer("WeaponProp"));
            Sphere(prop, 0.3f);
        }
    }

    // Goes to the screen and back, so both camera conversions have to agree for the ray to pass
    // through the given world point.
    Ray RayThrough(Vec3 world) const { return camera->ScreenPointToRay(camera->WorldToScreenPoint(world)); }

    Camera* camera = nullptr;
    GameObject* base = nullptr;
};

TEST_F(DrawingScenario, RayThroughTheFingerFindsWhatLiesUnderIt) {
    const int weaponMask = LayerMask::GetMask("Weapon");
    const int propMask = LayerMask::GetMask("WeaponProp");
    struct {
        Vec3 finger;
        int mask;
        const char* expected;  // null: no hit
    } cases[] = {
        {{0, 1, 0}, weaponMask, "weaponBase"}, {{0, 1, 0}, propMask, nullptr},
        {{1.6f, 0.5f, 0}, propMask, "prop1"},  {{1.6f, 0.5f, 0}, weaponMask, nullptr},
        {{1.5f, 2.1f, 0}, propMask, "prop2"},  {{3, 3, 0}, LayerMask::kAllLayers, nullptr},
    };
    // The points lie slightly off centre: (1.6, 0.5) is 0.1 beside prop1 and (1.5, 2.1) is 0.1
    // above prop2. Asking the same point with the other mask shows that the layer decides, not the
    // place alone.
    for (const auto& c : cases) {
        RaycastHit hit;
        bool got = Physics::Raycast(RayThrough(c.finger), std::numeric_limits<float>::max(), c.mask, &hit);
        ASSERT_EQ(got, c.expected != nullptr) << c.finger.x << "," << c.finger.y;
        if (got) {
            // A prop is reported as itself, although the RigidBody sits on its parent.
            EXPECT_EQ(hit.gameObject()->name, c.expected);
            EXPECT_LT(hit.point.z, 0.f) << "the near side of the shape";
        }
    }
}

TEST_F(DrawingScenario, DrawnLinesUnderTheBaseAreHitOnTheirOwnLayer) {
    GameObject* line = Object("line", {}, base);
    line->SetLayer(LayerMask::NameToLayer("Line"));
    // The line is a trigger, and the ray below still has to hit it.
    Line(line, {{-2, -2, 0}, {-1, -2, 0}, {-1, -3, 0}}, 0.15f)->isTrigger = true;
    RaycastHit hit;
    // The point is the middle of the second segment, which runs from (-1, -2) to (-1, -3).
    ASSERT_TRUE(
        Physics::Raycast(RayThrough({-1, -2.5f, 0}), Physics::kInfinity, LayerMask::GetMask("Line"), &hit));
    EXPECT_EQ(hit.gameObject(), line);
    // Inside the line's box but beside both of its segments.
    EXPECT_FALSE(
        Physics::Raycast(RayThrough({-1.5f, -2.3f, 0}), Physics::kInfinity, LayerMask::GetMask("Line")));
}

TEST_F(DrawingScenario, FollowUpTriggerLinksWhatTheStrokeCrossed) {
    GameObject* follower = Object("follower", {-1, -1, 0});
    Sphere(follower, 0.05f)->isTrigger = true;
    auto* f = follower->AddComponent<Follower>();
    // Across the base, then over the lowest prop; the others stay untouched.
    f->path = {{-1, -1, 0}, {2, -1, 0}, {2, -2, 0}};
    // The path is 3 + 1 units long, about 40 steps of 0.1, so 80 frames leave ample room to
    // finish.
    for (int frame = 0; frame < 80; ++frame) engine.Frame(1 / 60.f);
    ASSERT_EQ(f->next, f->path.size()) << "the whole stroke was travelled";
    // Each is entered once: after the corner at x = 2 the follower is 0.5 or more from prop0's
    // centre, beyond the two radii of 0.3 + 0.05, so it doesn't touch it again.
    EXPECT_EQ(f->entered, (std::map<std::string, int>{{"Weapon:weaponBase", 1}, {"WeaponProp:prop0", 1}}));
    // Crossing prop0 covers about 0.7 units, some seven frames, so the overlap lasts longer than
    // the step that reports the entry.
    EXPECT_GT(f->stays, 0);
}

}  // namespace
}  // namespace physics_test
