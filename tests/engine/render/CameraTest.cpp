// Screen <-> world conversions of both camera kinds, viewport rectangles, and agreement with the
// projection the GPU uses.
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/core/Math.h"

using namespace engine;

namespace {

// Gives each test an engine of its own with a 720 by 1280 screen, an aspect of 0.5625, on which
// the expected pixels below rest.
class CameraTest : public ::testing::Test {
protected:
    void SetUp() override { engine_.SetPlatform(rendertest::MakePlatform(720, 1280)); }
    // Adds a camera at a world position with Euler angles in degrees; other settings keep their
    // defaults until a test changes them.
    Camera* Make(bool ortho, Vec3 pos, Vec3 euler = {}) {
        GameObject* o = GameObject::Create("cam");
        o->transform().SetPosition(pos);
        o->transform().SetEulerAngles(euler);
        auto* c = o->AddComponent<Camera>();
        c->orthographic = ortho;
        return c;
    }
    // Fresh for each test, so the cameras of one test do not turn up in another's list.
    Engine engine_;
};

// Compares axis by axis, so the tolerance bounds each component and not the length of the
// difference.
void ExpectNear(Vec3 a, Vec3 b, float tol) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

}  // namespace

// Size 5 is half the visible height, so 10 units span 1280 pixels, or 128 a unit: y = 2.5 lies 320
// above the middle, at 960. Screen z is the distance in front of the camera, so world z = 2 seen
// from -10 gives 12.
TEST_F(CameraTest, OrthographicMapsKnownWorldPointsToScreenPixelsFromTheLowerLeft) {
    Camera* c = Make(true, {0, 0, -10});
    c->orthographicSize = 5;
    float halfW = 5.f * 720.f / 1280.f;
    struct Case {
        Vec3 world, screen;
    } cases[] = {
        {{0, 0, 0}, {360, 640, 10}},     {{0, 5, 0}, {360, 1280, 10}},      {{0, -5, 2}, {360, 0, 12}},
        {{halfW, 0, 0}, {720, 640, 10}}, {{-halfW, 2.5f, 0}, {0, 960, 10}},
    };
    for (const auto& k : cases) {
        ExpectNear(c->WorldToScreenPoint(k.world), k.screen, 1e-3f);
        ExpectNear(c->ScreenToWorldPoint(k.screen), k.world, 1e-4f);
    }
}

// The field of view is vertical: at distance 10 the upper edge is 10 * tan(30°), about 5.77. The
// right edge is that times the aspect, about 3.25.
TEST_F(CameraTest, PerspectiveMapsTheFrustumEdgeToTheScreenEdge) {
    Camera* c = Make(false, {0, 0, -10});
    c->fieldOfView = 60;
    float top = 10.f * std::tan(30.f * kDeg2Rad);
    ExpectNear(c->WorldToScreenPoint({0, top, 0}), {360, 1280, 10}, 1e-2f);
    ExpectNear(c->WorldToScreenPoint({top * 720.f / 1280.f, 0, 0}), {720, 640, 10}, 1e-2f);
    // Twice as far, half as far from the centre.
    ExpectNear(c->WorldToScreenPoint({0, top, 10}), {360, 960, 20}, 1e-2f);
}

// The z that WorldToScreenPoint returns must be passed back, since a pixel without a depth names a
// whole line of points.
TEST_F(CameraTest, ScreenToWorldUndoesWorldToScreenForTurnedCamerasOfBothKinds) {
    for (bool ortho : {true, false}) {
        Camera* c = Make(ortho, {1, 2, -8}, {10, -20, 5});
        for (Vec3 p : {Vec3{0, 0, 0}, Vec3{1.5f, -2, 3}, Vec3{-3, 4, 1}}) {
            Vec3 s = c->WorldToScreenPoint(p);
            ExpectNear(c->ScreenToWorldPoint(s), p, 1e-3f);
        }
    }
}

TEST_F(CameraTest, RaysThroughAScreenPointHitTheWorldPointShownThere) {
    for (bool ortho : {true, false}) {
        Camera* c = Make(ortho, {0.5f, 1, -10}, {5, 10, 0});
        Vec3 target{1, -1, 2};
        Vec3 s = c->WorldToScreenPoint(target);
        Ray r = c->ScreenPointToRay(s);
        EXPECT_NEAR(r.direction.Length(), 1.f, 1e-5f);
        // The origin is on the near plane.
        EXPECT_NEAR(Vec3::Dot(r.origin - c->transform().position(), c->transform().forward()),
                    c->nearClipPlane, 1e-4f);
        // GetPoint(along) is the point of the ray's line nearest the target, so it equals the
        // target only if the line passes through it.
        Vec3 toTarget = target - r.origin;
        float along = Vec3::Dot(toTarget, r.direction);
        ExpectNear(r.GetPoint(along), target, 1e-3f);
        // Orthographic rays all run along the camera's forward, whereas perspective rays fan out.
        if (ortho) ExpectNear(r.direction, c->transform().forward(), 1e-5f);
    }
}

// The rectangle is in fractions of the screen: 0.25 * 720 = 180 and 0.5 * 1280 = 640 place its
// corner, and its 360 by 640 pixels put the camera's centre at {360, 960}.
TEST_F(CameraTest, ViewportRectangleShiftsAndScalesScreenPoints) {
    Camera* c = Make(true, {0, 0, -10});
    c->rect = {0.25f, 0.5f, 0.5f, 0.5f};
    EXPECT_EQ(c->pixelRect(), (Rect{180, 640, 360, 640}));
    EXPECT_FLOAT_EQ(c->aspect(), 360.f / 640.f);
    ExpectNear(c->WorldToScreenPoint({0, 0, 0}), {360, 960, 10}, 1e-3f);
    ExpectNear(c->WorldToScreenPoint({0, c->orthographicSize, 0}), {360, 1280, 10}, 1e-3f);
    // The rectangle's lower left pixel, so the ray starts at the lower left corner of the view, on
    // the near plane.
    Ray r = c->ScreenPointToRay({180, 640, 0});
    ExpectNear(r.origin, {-c->orthographicSize * c->aspect(), -c->orthographicSize, -10 + c->nearClipPlane},
               1e-3f);
    // A rectangle partly off the screen is clipped to it.
    c->rect = {0.5f, -0.5f, 1, 1};
    // Unclipped it would span x from 360 to 1080 and y from -640 to 640; the part on the screen is
    // 360 by 640.
    EXPECT_EQ(c->pixelRect(), (Rect{360, 0, 360, 640}));
}

// Clip coordinates run from -1 to 1 and viewport ones from 0 to 1 within the camera's own
// rectangle, hence (ndc + 1) / 2. The z bounds hold because the points lie between the near and
// far planes.
TEST_F(CameraTest, GpuProjectionAgreesWithTheViewportConversion) {
    for (bool ortho : {true, false}) {
        Camera* c = Make(ortho, {0, 1, -6}, {15, 30, 0});
        c->rect = {0.1f, 0.2f, 0.6f, 0.5f};
        Mat4 vp = c->projectionMatrix() * c->worldToCameraMatrix();
        for (Vec3 p : {Vec3{0, 0, 0}, Vec3{1, 2, 1}, Vec3{-1, 0.5f, 3}}) {
            Vec3 ndc = vp.MultiplyPoint(p);
            Vec3 v = c->WorldToViewportPoint(p);
            EXPECT_NEAR((ndc.x + 1) * 0.5f, v.x, 1e-4f);
            EXPECT_NEAR((ndc.y + 1) * 0.5f, v.y, 1e-4f);
            EXPECT_GT(ndc.z, -1.f);
            EXPECT_LT(ndc.z, 1.f);
        }
    }
}

// Lower depth comes first, so b at -1 precedes a at 2 and is main while no camera is marked. The
// mark outweighs depth, but not on an inactive object.
TEST_F(CameraTest, CamerasComeInDepthOrderAndMainPrefersTheMarkedOne) {
    Camera* a = Make(true, {});
    Camera* b = Make(true, {});
    a->depth = 2;
    b->depth = -1;
    auto all = Camera::AllCamerasByDepth();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0], b);
    EXPECT_EQ(Camera::main(), b);
    a->isMainCamera = true;
    EXPECT_EQ(Camera::main(), a);
    a->gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), b);
}
