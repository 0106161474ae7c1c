// Boots the real scenes to the drawing state of stage 1 and drives the primary pointer through the
// frame loop, in world points of the drawing plane.
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "content/Content.h"
#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "game/combat/Player.h"
#include "game/data/Timer.h"
#include "game/drawing/DrawLine.h"
#include "game/hub/GameManager.h"
#include "game/hub/SceneInit.h"
#include "game/services/AnalyticsService.h"
#include "game/services/EventManager.h"
#include "tests/support/FrameInput.h"
#include "tests/support/FreshLaunch.h"

namespace drawing_test {

using namespace engine;

class DrawingTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.f / 60.f;
    Engine engine;

    DrawingTest() {
        EventManager::SetService(std::make_shared<MemoryAnalyticsService>());
        inkduel_test::LaunchGame(engine, 720, 1280);
        engine.LoadSceneNow(0);
        for (int i = 0; i < 60 && SceneManager::GetActiveSceneIndex() != 1; ++i) engine.Frame(kFrame);
        engine.Frame(kFrame);  // the game scene's first frame: starts and camera fitting
    }
    ~DrawingTest() override { EventManager::SetService(nullptr); }

    GameManager& Game() { return *GameManager::Instance(); }
    DrawLine& Draw() { return *Game().drawLine(); }
    Vec2 Screen(Vec2 world) {
        Vec3 s = Game().GetCamera(E_CAMERA_TYPE::DRAW)->WorldToScreenPoint({world.x, world.y, 0});
        return {s.x, s.y};
    }
    void Send(InputEvent::Type type, Vec2 world) {
        InputEvent e{};
        e.type = type;
        e.position = Screen(world);
        engine.input().Queue(e);
        engine.Frame(kFrame);
    }
    void Press(Vec2 w) { Send(InputEvent::Type::PointerDown, w); }
    void MoveTo(Vec2 w) { Send(InputEvent::Type::PointerMove, w); }
    void Release(Vec2 w) { Send(InputEvent::Type::PointerUp, w); }
    void Frames(int n) { inkduel_test::Frames(engine, n, kFrame); }
    // A stroke through the points, one frame each, released at the last.
    void Stroke(std::initializer_list<Vec2> points) {
        auto it = points.begin();
        Press(*it);
        for (++it; it != points.end(); ++it) MoveTo(*it);
        Release(*(points.end() - 1));
    }
    // The world point of a weapon-base-local point (the base's grip is its origin).
    Vec2 OnBase(Vec3 local) {
        Vec3 w = Draw().GetWeaponBase()->transform().TransformPoint(local);
        return {w.x, w.y};
    }
    Vec2 AreaCenter() {
        Rect a = Draw().GetDrawArea();
        return {a.x + a.width * 0.5f, a.y + a.height * 0.5f};
    }
};

}  // namespace drawing_test
