// Shared set-up of the screen tests: the real content booted through the frame loop (start-up scene,
// then the game scene), taps through UiSystem as the automation does, and readers for the widgets.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/Content.h"
#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiSystem.h"
#include "game/data/DataManager.h"
#include "game/data/Timer.h"
#include "game/drawing/DrawLine.h"
#include "game/hub/GameManager.h"
#include "game/hub/SceneInit.h"
#include "game/objects/WeaponParts.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsService.h"
#include "game/services/EventManager.h"
#include "game/services/RemoteConfigData.h"
#include "game/ui/PopupDebug.h"
#include "game/ui/PopupInGame.h"
#include "game/ui/PopupMain.h"
#include "game/ui/PopupManager.h"
#include "game/ui/PopupSkinShop.h"
#include "tests/support/ButtonPress.h"
#include "tests/support/FrameInput.h"
#include "tests/support/FreshLaunch.h"

namespace screentest {

class ScreenFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.f / 60.f;
    std::unique_ptr<engine::Engine> engine = std::make_unique<engine::Engine>();
    std::shared_ptr<MemoryAnalyticsService> analytics = std::make_shared<MemoryAnalyticsService>();
    std::unique_ptr<engine::HeadlessBackend> backend;  // the tests that look at the screen

    ScreenFixture() {
        EventManager::SetService(analytics);
        inkduel_test::LaunchPlatform(*engine);
    }
    ~ScreenFixture() override {
        backend.reset();  // it draws for the engine
        engine.reset();
        EventManager::SetService(nullptr);
        PopupDebug::enabled = false;
        RemoteConfigData::stageTableType = E_TABLE_STAGE_TYPE::A;
        UserInfo::ClearMemorySave();
    }

    // Start-up scene, then frames until the game scene runs.
    void Boot() {
        content::RegisterContent(*engine);
        StartScenes();
    }
    // The content on the headless GPU of the given size, then the scenes; skips the test without an EGL
    // context.
    void BootOnGpu(int width = 720, int height = 1280) {
        content::RegisterContent(*engine);
        backend = std::make_unique<engine::HeadlessBackend>(*engine, engine::HeadlessDesc{width, height});
        if (!backend->HasGpu()) GTEST_SKIP() << "no EGL context: " << backend->gpuError();
        StartScenes();
    }
    // The content on the headless GPU at a screen size, its pictures (Shot) saved in
    // test-output/`folder`/<W>x<H>/.
    void BootOnGpuWithPictures(const std::string& folder, int width, int height) {
        engine->platform().SetScreenSize(width, height);
        pictures = inkduel_test::BinaryDir() / "test-output" / folder /
                   (std::to_string(width) + "x" + std::to_string(height));
        std::filesystem::create_directories(pictures);
        BootOnGpu(width, height);
    }
    // The next frame, saved as `name`.png among the pictures.
    void Shot(const std::string& name) {
        Frame();
        EXPECT_TRUE(backend->SaveScreenshot(pictures / (name + ".png"))) << name;
    }
    std::filesystem::path pictures;

    void StartScenes() {
        engine->LoadSceneNow(static_cast<int>(E_SCENE_TYPE::INIT));
        for (int i = 0; i < 60 && engine::SceneManager::GetActiveSceneIndex() != 1; ++i) Frame();
        ASSERT_EQ(engine::SceneManager::GetActiveSceneIndex(), 1);
        Frame();
    }
    // The way out of a stage: the scene reloads and starts again from the saved profile.
    void Reload() {
        Game().LoadHome();
        Frame();
        Frame();
    }
    void Frame(int n = 1) { inkduel_test::Frames(*engine, n, kFrame); }
    void Seconds(float s) { Frame(static_cast<int>(s * 60 + 0.5f)); }

    engine::UiSystem& Ui() { return *engine::UiSystem::Of(*engine); }
    // Presses the active button bound to the handler, then lets the frame run.
    void Tap(const std::string& handler) {
        ASSERT_TRUE(inkduel_test::Tap(*engine, handler));
        Frame();
    }
    bool CanTap(const std::string& handler) { return Ui().FindActiveButton(handler) != nullptr; }
    // The text of the active widget at `path`, or nullopt.
    std::optional<std::string> WidgetText(const std::string& path) {
        for (const engine::WidgetInfo& w : Ui().ListWidgets())
            if (w.path == path) return w.text;
        return std::nullopt;
    }

    GameManager& Game() { return *GameManager::Instance(); }
    UserInfo& Profile() { return Game().UserData(); }
    PopupMain& Main() { return *PopupManager::Instance()->GetPopup<PopupMain>(E_POPUP_TYPE::MAIN); }
    PopupInGame& InGame() { return *PopupManager::Instance()->GetPopup<PopupInGame>(E_POPUP_TYPE::INGAME); }
    PopupSkinShop& Shop() {
        return *PopupManager::Instance()->GetPopup<PopupSkinShop>(E_POPUP_TYPE::SKIN_SHOP);
    }

    // A stroke in drawing-plane world points, one frame a point, then the finger lifts where it ended.
    // `afterPoint(i)` runs after the frame that read point i.
    void Stroke(const std::vector<engine::Vec2>& points,
                const std::function<void(size_t)>& afterPoint = nullptr) {
        engine::Camera* cam = Game().GetCamera(E_CAMERA_TYPE::DRAW);
        engine::Vec2 at{};
        for (size_t i = 0; i < points.size(); ++i) {
            engine::Vec3 s = cam->WorldToScreenPoint({points[i].x, points[i].y, 0});
            at = {s.x, s.y};
            inkduel_test::Pointer(
                *engine,
                i == 0 ? engine::InputEvent::Type::PointerDown : engine::InputEvent::Type::PointerMove, at);
            Frame();
            if (afterPoint) afterPoint(i);
        }
        inkduel_test::Pointer(*engine, engine::InputEvent::Type::PointerUp, at);
        Frame();
    }
    // The points moved 0.2 inside the drawing area, where a stroke is read.
    std::vector<engine::Vec2> InsideDrawArea(std::vector<engine::Vec2> points) {
        engine::Rect area = Game().drawLine()->GetDrawArea();
        for (engine::Vec2& p : points)
            p = {std::clamp(p.x, area.x + 0.2f, area.xMax() - 0.2f),
                 std::clamp(p.y, area.y + 0.2f, area.yMax() - 0.2f)};
        return points;
    }
    // A path from above the weapon's grip up to each prop's height and across to it, inside the area.
    std::vector<engine::Vec2> PathToEachProp() {
        DrawLine& draw = *Game().drawLine();
        engine::Vec3 grip = draw.GetWeaponBase()->transform().position();
        std::vector<engine::Vec2> path{{grip.x, grip.y + 0.3f}};
        for (WeaponProp* prop : draw.GetWeaponBase()->GetComponentsInChildren<WeaponProp>(true)) {
            engine::Vec3 p = prop->transform().position();
            path.push_back({grip.x, p.y});
            path.push_back({p.x, p.y});
        }
        return InsideDrawArea(std::move(path));
    }

    // What the drawing area does at the first stroke, then the real fight button.
    void StartBattle() {
        Game().DrawStart();
        Frame();
        Tap("OnTouchFight");
        Frame();
    }
    // What a fighter's death hands the screen.
    void EnemyDies() {
        Game().SetGameState(E_GAME_STATE::END);
        InGame().DelayShowWin();
        Seconds(1.6f);
    }
    void PlayerDies() {
        Game().SetGameState(E_GAME_STATE::END);
        InGame().ShowFail();
        Frame();
    }

    std::vector<const MemoryAnalyticsService::Event*> Events(const std::string& name) const {
        std::vector<const MemoryAnalyticsService::Event*> out;
        for (const auto& e : analytics->events)
            if (e.name == name) out.push_back(&e);
        return out;
    }
    static int64_t IntParam(const MemoryAnalyticsService::Event& e, const std::string& name) {
        const AnalyticsParameter* p = e.Find(name);
        return p && std::holds_alternative<int64_t>(p->value) ? std::get<int64_t>(p->value) : -999999;
    }
    static std::string TextParam(const MemoryAnalyticsService::Event& e, const std::string& name) {
        const AnalyticsParameter* p = e.Find(name);
        return p && std::holds_alternative<std::string>(p->value) ? std::get<std::string>(p->value) : "";
    }
    // Objects named `name` directly under `parent`, not yet destroyed.
    static int CountChildren(engine::GameObject& parent, const std::string& name) {
        int n = 0;
        for (engine::GameObject* c : parent.transform().children())
            if (c->name == name && !c->IsDestroyPending()) ++n;
        return n;
    }
};

}  // namespace screentest
