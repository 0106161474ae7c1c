// Boots the real scenes on the headless GPU, arms fever mode on a chosen sketch and traces strokes
// through the frame loop, one pointer sample a frame, so every capture is read from the rendered screen.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "apps/autoplay/HandTrace.h"
#include "content/Content.h"
#include "content/sketches/SketchOutlines.h"
#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiSystem.h"
#include "game/data/Timer.h"
#include "game/drawing/DrawLine.h"
#include "game/hub/GameManager.h"
#include "game/hub/SceneInit.h"
#include "game/services/AnalyticsService.h"
#include "game/services/EventManager.h"
#include "tests/support/ButtonPress.h"
#include "tests/support/GpuGame.h"

namespace sketch_test {

using namespace engine;
using content::sketches::Stroke;

class SketchGpuTest : public ::testing::Test {
protected:
    // Override before SetUp for another screen size.
    int width = 720, height = 1280;
    int multisample = 0;  // samples per pixel of the offscreen screen

    void SetUp() override {
        EventManager::SetService(std::make_shared<MemoryAnalyticsService>());
        std::string noGpu = inkduel_test::BootGameOnGpu(engine_, backend_, width, height, false, multisample);
        if (!noGpu.empty()) GTEST_SKIP() << noGpu;
    }
    void TearDown() override {
        backend_.reset();
        engine_.reset();
        EventManager::SetService(nullptr);
    }

    GameManager& Game() { return *GameManager::Instance(); }
    DrawLine& Draw() { return *Game().drawLine(); }
    UserInfo& Profile() { return Game().UserData(); }
    void Frames(int n) { backend_->Run(n, nullptr); }
    void Tap(const std::string& handler) {
        ASSERT_TRUE(inkduel_test::Tap(*engine_, handler));
        Frames(1);
    }
    // A fresh stage with a full fever gauge and fever mode armed on `type`.
    void ArmFever(E_SKETCH_TYPE type, int stage = 3) {
        Profile().SetCurrentStage(stage);
        Profile().SetFever(3);
        Game().LoadHome();
        Frames(3);
        Tap("OnTouchFever");
        ASSERT_TRUE(Game().IsFeverUse());
        Game().CreatePreviewSketch(type);
        Frames(1);
    }

    // The drawing area's centre: sketch outlines are given around it.
    Vec2 AreaCenter() {
        Rect a = Draw().GetDrawArea();
        return {a.x + a.width * 0.5f, a.y + a.height * 0.5f};
    }
    Vec2 Screen(Vec2 local) {
        Vec2 c = AreaCenter();
        Vec3 s = Game().GetCamera(E_CAMERA_TYPE::DRAW)->WorldToScreenPoint({c.x + local.x, c.y + local.y, 0});
        return {s.x, s.y};
    }
    void Send(InputEvent::Type type, Vec2 local) {
        InputEvent e{};
        e.type = type;
        e.position = Screen(local);
        engine_->input().Queue(e);
        Frames(1);
    }
    // One stroke through the points (outline units around the area's centre), one sample a frame,
    // then a frame for the end-of-frame capture to be scored.
    void DrawStroke(const Stroke& points) {
        if (points.empty()) return;
        Send(InputEvent::Type::PointerDown, points.front());
        for (size_t i = 1; i < points.size(); ++i) Send(InputEvent::Type::PointerMove, points[i]);
        Send(InputEvent::Type::PointerUp, points.back());
        Frames(1);
    }
    void DrawStrokes(const std::vector<Stroke>& strokes) {
        for (const Stroke& s : strokes) {
            if (Game().IsWeaponSummon()) return;  // drawing stops on a match
            DrawStroke(s);
        }
    }

    std::unique_ptr<Engine> engine_;
    std::unique_ptr<HeadlessBackend> backend_;
};

// A hand's tracing of a stroke, shared with the balance simulator.
using autoplay::HandTrace;

}  // namespace sketch_test
