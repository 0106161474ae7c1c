// Boots the real scenes on the headless GPU, arms fever mode on a chosen sketch and traces strokes
// through the frame loop, one pointer sample a frame, so every capture is read from the rendered screen.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "content/Content.h"
#include "content/sketches/SketchOutlines.h"
#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiSystem.h"
#include "game/core/GameManager.h"
#include "game/core/SceneInit.h"
#include "game/data/Timer.h"
#include "game/drawing/DrawLine.h"
#include "game/services/AnalyticsService.h"
#include "game/services/EventManager.h"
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
    DrawLine& Draw() { return *Game().drawLine; }
    UserInfo& Profile() { return Game().UserData(); }
    void Frames(int n) { backend_->Run(n, nullptr); }
    void Tap(const std::string& handler) {
        ASSERT_TRUE(UiSystem::Of(*engine_)->PressButton(handler)) << handler;
        Frames(1);
    }
    // A fresh stage with a full fever gauge and fever mode armed on `type`.
    void ArmFever(E_SKETCH_TYPE type, int stage = 3) {
        Profile().SetCurrentStage(stage);
        Profile().SetFever(3);
        Game().LoadHome();
        Frames(3);
        Tap("OnTouchFever");
        ASSERT_TRUE(Game().IsFeverUse);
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
            if (Game().IsWeaponSummon) return;  // drawing stops on a match
            DrawStroke(s);
        }
    }

    std::unique_ptr<Engine> engine_;
    std::unique_ptr<HeadlessBackend> backend_;
};

// A hand's tracing of a stroke: samples about `step` apart with a slow sideways wander and a small
// tremble, both seeded.
inline Stroke HandTrace(const Stroke& path, std::mt19937& rng, float step = 0.1f, float wander = 0.07f,
                        float tremble = 0.02f) {
    std::uniform_real_distribution<float> unit(-1.f, 1.f);
    float phase1 = unit(rng) * 3.14f, phase2 = unit(rng) * 3.14f;
    float f1 = 0.8f + 0.4f * unit(rng), f2 = 2.1f + 0.6f * unit(rng);
    Stroke out;
    float walked = 0;
    for (size_t i = 1; i < path.size(); ++i) {
        Vec2 a = path[i - 1], b = path[i];
        float len = Vec2::Distance(a, b);
        if (len <= 0) continue;
        Vec2 n{-(b.y - a.y) / len, (b.x - a.x) / len};
        int pieces = std::max(1, static_cast<int>(len / step + 0.5f));
        for (int k = (out.empty() ? 0 : 1); k <= pieces; ++k) {
            float t = static_cast<float>(k) / static_cast<float>(pieces);
            float s = walked + len * t;
            float off = wander * (0.6f * std::sin(f1 * s + phase1) + 0.4f * std::sin(f2 * s + phase2)) +
                        tremble * unit(rng);
            out.push_back({a.x + (b.x - a.x) * t + n.x * off, a.y + (b.y - a.y) * t + n.y * off});
        }
        walked += len;
    }
    return out;
}

}  // namespace sketch_test
