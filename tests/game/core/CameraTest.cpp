// The battle camera and the viewport fitting, through the frame loop of the game scene.
#include <gtest/gtest.h>

#include "content/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Canvas.h"
#include "game/core/CameraResolution.h"
#include "game/data/UserInfo.h"
#include "game/hub/GameManager.h"
#include "tests/support/FrameInput.h"
#include "tests/support/TestPaths.h"

using namespace engine;

namespace {

// The fitting is checked as plain arithmetic on rectangles, without an engine. The other tests
// load the game scene on a 1080 x 2400 screen, put a bare object in the enemy's place and step
// frames of 1/60 s. Camera moves, follow and re-fitting happen inside the frame loop, so a test
// changes something, runs frames and only then reads the camera and the manager's flags.
struct FitCase {
    int width, height;
    Rect expected;
};

TEST(CameraResolutionTest, FitsTheReferenceAspectWithBars) {
    // The reference is 720 x 1280, or 9:16. At 1080 x 2400 the full width needs 1920 rows, 0.8 of
    // the height, leaving 0.1 at each end. At 1536 x 2048 the full height needs 1152 columns, 0.75
    // of the width, leaving 0.125 on each side.
    const FitCase cases[] = {
        {720, 1280, {0, 0, 1, 1}},
        {1080, 1920, {0, 0, 1, 1}},
        {1080, 2400, {0, 0.1f, 1, 0.8f}},     // narrower: bars above and below
        {1536, 2048, {0.125f, 0, 0.75f, 1}},  // wider: bars left and right
        {1280, 720, {0.341796875f, 0, 0.31640625f, 1}},
    };
    for (const FitCase& c : cases) {
        Rect r = CameraResolution::FitRect({0, 0, 1, 1}, c.width, c.height);
        EXPECT_NEAR(r.x, c.expected.x, 1e-5f) << c.width << "x" << c.height;
        EXPECT_NEAR(r.y, c.expected.y, 1e-5f) << c.width << "x" << c.height;
        EXPECT_NEAR(r.width, c.expected.width, 1e-5f) << c.width << "x" << c.height;
        EXPECT_NEAR(r.height, c.expected.height, 1e-5f) << c.width << "x" << c.height;
    }
}

class BattleCameraTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.f / 60.f;
    Engine engine;
    GameManager* gm = nullptr;
    Camera* camera = nullptr;

    BattleCameraTest() {
        UserInfo::ClearMemorySave();
        PlatformDesc desc;
        desc.contentDir = inkduel_test::BinaryDir() / "content";
        desc.screenWidth = 1080;
        desc.screenHeight = 2400;
        engine.SetPlatform(std::make_unique<Platform>(desc));
        content::RegisterContent(engine);
        engine.LoadSceneNow(1);
        engine.Frame(kFrame);
        gm = GameManager::Instance();
        camera = gm->GetCamera(E_CAMERA_TYPE::GAME);
        GameObject* enemy = GameObject::Create("Enemy");
        // The player stands at x -0.7, so this enemy is exactly 30 away, the start distance the
        // opening test expects.
        enemy->transform().SetPosition({29.3f, 1, 0});
        gm->SetEnemyObject(enemy);
    }
    void Frames(int n) { inkduel_test::Frames(engine, n, kFrame); }
    void SetEnemyX(float x) { gm->enemyObject()->transform().SetPosition({x, 1, 0}); }
};

TEST_F(BattleCameraTest, SceneCameraIsLetterboxedOnATallScreen) {
    EXPECT_NEAR(camera->rect.y, 0.1f, 1e-5f);
    EXPECT_NEAR(camera->rect.height, 0.8f, 1e-5f);
    EXPECT_TRUE(camera->clearWholeScreen);
    // This size has the reference aspect, so the bars must vanish with the next frame.
    engine.platform().SetScreenSize(720, 1280);
    engine.Frame(kFrame);
    EXPECT_NEAR(camera->rect.height, 1.f, 1e-5f);  // re-fitted after the resize
    EXPECT_NEAR(gm->GetCameraRect().height, 1.f, 1e-5f);
}

TEST_F(BattleCameraTest, OpeningMoveThenFollowAndZoom) {
    gm->SetCameraMove();
    EXPECT_FLOAT_EQ(gm->playerEnemyStartDis(), 30.f);
    // A third of a second in, the opening move is still running; after two thirds it is done and
    // the follow takes over.
    Frames(20);
    EXPECT_FALSE(gm->isCameraMoveUpdate());
    Frames(20);
    ASSERT_TRUE(gm->isCameraMoveUpdate());
    Vec3 start = gm->cameraStartPos();
    // Halfway between the player at -0.7 and the enemy at 29.3.
    EXPECT_NEAR(start.x, 14.3f, 1e-4f);
    EXPECT_NEAR(start.y, 6.f, 1e-4f);
    EXPECT_NEAR(start.z, -20.4f, 1e-4f);
    EXPECT_NEAR(camera->transform().eulerAngles().x, 10.f, 1e-3f);
    engine.Frame(kFrame);
    EXPECT_NEAR(camera->transform().position().z, start.z, 1e-4f);  // same distance: closing 0

    struct Case {
        float enemyX;
        float forwardMove;
    };
    // 20 closer is capped at 9.5 x 1.5; 2 further apart moves back 3.
    for (Case c : {Case{9.3f, 14.25f}, Case{31.3f, -3.f}, Case{25.3f, 6.f}}) {
        // Each case is measured against the opening distance of 30, not against the case before.
        // At 25.3 the fighters are 26 apart, 4 closer, and 4 x 1.5 moves the camera 6 forward,
        // below the cap.
        SetEnemyX(c.enemyX);
        engine.Frame(kFrame);
        Vec3 forward = camera->transform().forward();
        // x follows the midpoint of the fighters, while the zoom runs along the camera's own
        // forward. That axis is pitched by 10 degrees, so zooming shifts y as well as z.
        Vec3 expected{(-0.7f + c.enemyX) * 0.5f, start.y, start.z};
        expected = expected + forward * c.forwardMove;
        Vec3 p = camera->transform().position();
        EXPECT_NEAR(p.x, expected.x, 1e-3f) << c.enemyX;
        EXPECT_NEAR(p.y, expected.y, 1e-3f) << c.enemyX;
        EXPECT_NEAR(p.z, expected.z, 1e-3f) << c.enemyX;
    }

    // The win move must switch the follow off at once, or both would write the camera position in
    // the same frames.
    gm->GameWinCameraMove();
    EXPECT_FALSE(gm->isCameraMoveUpdate());
    Frames(90);
    Vec3 target = gm->GetPlayerPos() + Vec3{0, 2, -6};
    EXPECT_NEAR(camera->transform().position().z, target.z, 1e-3f);
    EXPECT_NEAR(gm->GetPlayerObject()->transform().eulerAngles().y, 315.f, 1e-3f);
}

// The camera only frames a duel: with no enemy yet, or one destroyed at the fight's end, it stays put.
struct NoEnemyCase {
    const char* name;
    bool openFirst;  // the opening move runs while the enemy still stands, then the enemy is destroyed
};

// GoogleTest finds this by argument lookup and prints the case's name in its messages instead of
// raw bytes.
void PrintTo(const NoEnemyCase& c, std::ostream* os) {
    *os << c.name;
}

// BattleCameraTest already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class CameraWithoutEnemyTest : public BattleCameraTest, public ::testing::WithParamInterface<NoEnemyCase> {};

TEST_P(CameraWithoutEnemyTest, StaysWhereItIs) {
    const NoEnemyCase& c = GetParam();
    if (c.openFirst) {
        gm->SetCameraMove();
        Frames(40);
        ASSERT_TRUE(gm->isCameraMoveUpdate());
        Destroy(gm->enemyObject().Get());
        // The frame lets the destruction take effect, so the manager's handle reads empty before
        // the camera is recorded below.
        engine.Frame(kFrame);
        ASSERT_FALSE(gm->enemyObject());
    } else {
        gm->SetEnemyObject(nullptr);
    }
    Vec3 position = camera->transform().position();
    float pitch = camera->transform().eulerAngles().x;
    float startDistance = gm->playerEnemyStartDis();
    gm->SetCameraMove();
    Frames(40);
    // The refused call neither starts the follow nor ends it: the flag stays true where an opening
    // had finished and false where none ever ran.
    EXPECT_EQ(gm->isCameraMoveUpdate(), c.openFirst);
    EXPECT_FLOAT_EQ(gm->playerEnemyStartDis(), startDistance);
    Vec3 after = camera->transform().position();
    EXPECT_FLOAT_EQ(after.x, position.x);
    EXPECT_FLOAT_EQ(after.y, position.y);
    EXPECT_FLOAT_EQ(after.z, position.z);
    EXPECT_FLOAT_EQ(camera->transform().eulerAngles().x, pitch);
}

INSTANTIATE_TEST_SUITE_P(Cases, CameraWithoutEnemyTest,
                         ::testing::Values(NoEnemyCase{"NoEnemyYet", false},
                                           NoEnemyCase{"EnemyDestroyedAfterTheOpening", true}),
                         [](const ::testing::TestParamInfo<NoEnemyCase>& caseInfo) {
                             // GoogleTest builds the test name from this, so the names must be
                             // unique and hold only letters, digits and underscores.
                             return caseInfo.param.name;
                         });

TEST_F(BattleCameraTest, ShakesLeaveTheGamesRandomSequenceAlone) {
    // The same frames with and without a camera shake: the game's next draws are the same.
    auto nextDraws = [&](bool shake) {
        // Seeding on each run gives both the same start. A shake drawing from this generator would
        // advance it and change the two numbers returned.
        Random::InitState(5);
        if (shake) gm->StartCameraShake(0.3f, 0.4f);
        // Thirty frames are half a second, enough to outlast the 0.4 s shake.
        Frames(30);
        return std::vector<int>{Random::Range(0, 1000000), Random::Range(0, 1000000)};
    };
    std::vector<int> quiet = nextDraws(false);
    EXPECT_EQ(nextDraws(true), quiet);
}

TEST_F(BattleCameraTest, ShakeOfZeroTimeMovesOnceThenRestores) {
    Vec3 before = camera->transform().localPosition();
    gm->StartCameraShake(0.5f, 0);
    // Read before any frame runs: the call itself already makes the first offset, in x and y only.
    Vec3 shaken = camera->transform().localPosition();
    EXPECT_GT(std::fabs(shaken.x - before.x) + std::fabs(shaken.y - before.y), 0.f);
    EXPECT_FLOAT_EQ(shaken.z, before.z);
    engine.Frame(kFrame);
    EXPECT_FLOAT_EQ(camera->transform().localPosition().x, before.x);
    EXPECT_FLOAT_EQ(camera->transform().localPosition().y, before.y);
}

}  // namespace

namespace {

TEST_F(BattleCameraTest, CanvasAndDrawCameraShareTheLetterboxOnATallScreen) {
    GameObject* root = GameObject::Create("Canvas");
    auto* canvas = root->AddComponent<Canvas>();
    engine.Frame(kFrame);
    Rect view = canvas->viewport();
    Rect pixels = camera->pixelRect();
    EXPECT_FLOAT_EQ(view.y, pixels.y);
    EXPECT_FLOAT_EQ(view.height, pixels.height);
    EXPECT_NEAR(view.y, 240.f, 1e-3f);  // 10 % bars of 2400 pixels

    // A world point the draw camera sees at a fraction of its view lands where the canvas puts the
    // same fraction of the reference screen.
    Camera* draw = gm->GetCamera(E_CAMERA_TYPE::DRAW);
    // orthographicSize is half the view's height, so times the aspect it gives half the width.
    Vec3 eye = draw->transform().position();
    float halfHeight = draw->orthographicSize;
    float halfWidth = halfHeight * draw->aspect();
    struct Case {
        float fx, fy;
    };
    for (Case c : {Case{0, 0}, Case{1, 1}, Case{0.5f, 0.25f}, Case{0.1f, 0.9f}}) {
        // Fractions from 0 to 1 become -1 to 1 around the eye: 0.1 gives -0.8 half widths, 0.5 the
        // centre. The canvas takes the same fractions of 720 x 1280, and both must meet within
        // half a pixel.
        Vec3 world{eye.x + (c.fx * 2 - 1) * halfWidth, eye.y + (c.fy * 2 - 1) * halfHeight, 0};
        Vec3 fromWorld = draw->WorldToScreenPoint(world);
        Vec2 fromUi = canvas->CanvasToScreen(Vec2{c.fx * 720.f, c.fy * 1280.f});
        EXPECT_NEAR(fromWorld.x, fromUi.x, 0.5f) << c.fx << "," << c.fy;
        EXPECT_NEAR(fromWorld.y, fromUi.y, 0.5f) << c.fx << "," << c.fy;
    }
}

}  // namespace
