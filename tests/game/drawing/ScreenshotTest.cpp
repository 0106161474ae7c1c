// What a player sees after a stroke across the weapon base and a prop, read back from the headless GPU:
// the ink inside the drawing area, the dark outline of the linked base, and the copy in the player's hand.
#include <gtest/gtest.h>

#include "content/Content.h"
#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Texture.h"
#include "game/data/Timer.h"
#include "game/drawing/DrawLine.h"
#include "game/hub/GameManager.h"
#include "game/hub/SceneInit.h"
#include "game/objects/WeaponParts.h"
#include "game/services/AnalyticsService.h"
#include "game/services/EventManager.h"
#include "tests/support/GpuGame.h"

namespace drawing_test {
namespace {

using namespace engine;

constexpr int kWidth = 360, kHeight = 640;

class ScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        EventManager::SetService(std::make_shared<MemoryAnalyticsService>());
        std::string noGpu = inkduel_test::BootGameOnGpu(engine_, backend_, kWidth, kHeight);
        if (!noGpu.empty()) GTEST_SKIP() << noGpu;
    }
    void TearDown() override {
        backend_.reset();
        engine_.reset();
        EventManager::SetService(nullptr);
    }
    Vec2 Screen(Vec3 world) {
        Vec3 s = GameManager::Instance()->GetCamera(E_CAMERA_TYPE::GAME)->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    void Send(InputEvent::Type type, Vec3 world) {
        InputEvent e{};
        e.type = type;
        e.position = Screen(world);
        engine_->input().Queue(e);
        backend_->Run(1, nullptr);
    }
    // Pixels of the rectangle around `center` (half size in pixels) matching the test.
    template <class Test>
    int Count(Vec2 center, int half, Test test) {
        Rect r{center.x - half, center.y - half, 2.f * half, 2.f * half};
        auto tex = ScreenCapture::Capture(r);
        if (!tex) return -1;
        int n = 0;
        for (int y = 0; y < tex->height(); ++y)
            for (int x = 0; x < tex->width(); ++x) n += test(tex->GetPixel32(x, y)) ? 1 : 0;
        return n;
    }
    static bool PureBlack(Color32 c) { return c.r == 0 && c.g == 0 && c.b == 0; }
    static bool Dark(Color32 c) { return !PureBlack(c) && c.r < 50 && c.g < 50 && c.b < 50; }

    std::unique_ptr<Engine> engine_;
    std::unique_ptr<HeadlessBackend> backend_;
};

TEST_F(ScreenshotTest, StrokeShowsInkOutlineAndTheCopyInHand) {
    DrawLine& d = *GameManager::Instance()->drawLine();
    GameObject* base = d.GetWeaponBase();
    WeaponProp* lowest = nullptr;
    for (WeaponProp* p : base->GetComponentsInChildren<WeaponProp>(true))
        if (!lowest || p->transform().localPosition().y < lowest->transform().localPosition().y) lowest = p;
    Vec3 from = lowest->transform().localPosition();
    float dir = from.x > 0 ? -1.f : 1.f;
    Vec3 pressAt = base->transform().TransformPoint(from);
    Vec2 handBefore = Screen(d.GetUseCompleteGroup()->transform().position());
    int inkInHandBefore = Count(handBefore + Vec2{0, 25}, 30, PureBlack);

    Send(InputEvent::Type::PointerDown, pressAt);
    for (float x = from.x + dir * 0.15f; (dir * 0.45f - x) * dir >= 0; x += dir * 0.15f)
        Send(InputEvent::Type::PointerMove, base->transform().TransformPoint({x, from.y, 0}));
    Send(InputEvent::Type::PointerUp, base->transform().TransformPoint({dir * 0.45f, from.y, 0}));
    backend_->Run(2, nullptr);
    ASSERT_TRUE(d.IsWeaponBaseLink());
    ASSERT_EQ(d.GetlinkPropCount(), 1);

    // Ink along the stroke, inside the drawing area.
    Vec2 mid = Screen(base->transform().TransformPoint({from.x * 0.5f, from.y, 0}));
    EXPECT_GT(Count(mid, 6, PureBlack), 10);
    // The base's dark rim beside the head, which no stroke touched.
    Vec2 headEdge = Screen(base->transform().TransformPoint({0.95f, 3.0f, 0}));
    EXPECT_GT(Count(headEdge, 5, Dark), 3);
    // The player's hand now holds a copy with the line in it, outside the area.
    Vec2 hand = Screen(d.GetUseCompleteGroup()->transform().position());
    Rect area = d.GetDrawArea();
    EXPECT_GT(hand.y, Screen({0, area.yMax(), 0}).y);
    EXPECT_GT(Count(hand + Vec2{0, 25}, 30, PureBlack), inkInHandBefore);
}

}  // namespace
}  // namespace drawing_test
