// Shared set-up of the UI tests: an engine with the UI module, a canvas, widget builders and input
// helpers that go through the real frame loop.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"
#include "engine/render/DrawList2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DragSurface.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/FrameInput.h"

namespace uitest {

using namespace engine;

// Counts the handlers the buttons of the tests are bound to.
class Handlers : public Behaviour {
public:
    INKDUEL_COMPONENT(Handlers)
    Handlers() {
        BindMethod("OnTouchA", &Handlers::OnTouchA);
        BindMethod("OnTouchB", &Handlers::OnTouchB);
    }
    void OnTouchA() { ++a; }
    void OnTouchB() { ++b; }
    int a = 0, b = 0;
};

class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine_ = std::make_unique<Engine>();
        engine_->SetUiModule(std::make_unique<UiSystem>());
        ui = UiSystem::Of(*engine_);
        canvasObject = GameObject::Create("Canvas");
        canvas = canvasObject->AddComponent<Canvas>();
    }
    void TearDown() override { engine_.reset(); }

    void SetScreen(int w, int h) { engine_->platform().SetScreenSize(w, h); }

    // A widget object placed by anchor, position and size (reference pixels).
    GameObject* Widget(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 pos, Vec2 size) {
        GameObject* o = GameObject::Create(name, parent ? parent : canvasObject);
        o->AddComponent<RectTransform>()->Place(anchor, pos, size);
        return o;
    }
    Button* MakeButton(const std::string& name, const std::string& handler, GameObject* parent, Vec2 pos,
                       Vec2 size = {100, 100}) {
        GameObject* o = Widget(name, parent, {0.5f, 0.5f}, pos, size);
        o->AddComponent<Image>();
        Button* b = o->AddComponent<Button>();
        b->handler = handler;
        return b;
    }

    void Frame() { engine_->Frame(1 / 60.f); }
    void Queue(InputEvent::Type type, Vec2 p) {
        InputEvent e;
        e.type = type;
        e.position = p;
        engine_->input().Queue(std::move(e));
    }
    // Screen point of a reference point of the canvas.
    Vec2 At(Vec2 reference) const { return canvas->CanvasToScreen(reference); }
    void Tap(Vec2 screen) { inkduel_test::TapAt(*engine_, screen); }
    DrawList2D Draw() {
        DrawList2D list;
        ui->BuildDrawList(list);
        return list;
    }

    std::unique_ptr<Engine> engine_;
    UiSystem* ui = nullptr;
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
};

inline void ExpectRectNear(Rect actual, Rect expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
    EXPECT_NEAR(actual.width, expected.width, 0.01f) << what;
    EXPECT_NEAR(actual.height, expected.height, 0.01f) << what;
}

}  // namespace uitest
