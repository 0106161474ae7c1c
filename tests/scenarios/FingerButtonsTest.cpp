// The finger asks about the shown buttons many times a frame and walks the UI for them once: whatever
// changes them (a frame, a frame run by someone else, its own press, a fade) must be seen at its next
// question, with the same answer the UI's own lookup gives.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "apps/autoplay/Finger.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace {

using namespace engine;

constexpr float kFrame = 1 / 60.f;

// Runs one planned change in a chosen frame's Update, as game code does, and counts the presses of
// the buttons bound to it.
class Planned : public Behaviour {
public:
    INKDUEL_COMPONENT(Planned)
    Planned() { BindMethod("OnTouchA", &Planned::OnTouchA); }
    void OnTouchA() { ++presses; }
    int presses = 0;
    void Update() override {
        if (change && Engine::Current().time().frameCount == frame) change();
    }
    int64_t frame = -1;
    std::function<void()> change;
};

class FingerButtonsTest : public ::testing::Test {
protected:
    FingerButtonsTest() {
        engine.SetUiModule(std::make_unique<UiSystem>());
        engine.MakeCurrent();
        ui = UiSystem::Of(engine);
        canvasObject = GameObject::Create("Canvas");
        canvasObject->AddComponent<Canvas>();
        planned = canvasObject->AddComponent<Planned>();
        low = MakeButton("low", "OnTouchA");
        high = MakeButton("high", "OnTouchA");
        other = MakeButton("other", "OnTouchB");
        other->gameObject().SetActive(false);
    }

    Button* MakeButton(const std::string& name, const std::string& handler) {
        GameObject* o = GameObject::Create(name, canvasObject);
        o->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {100, 100});
        o->AddComponent<Image>();
        Button* b = o->AddComponent<Button>();
        b->handler = handler;
        return b;
    }

    // Every question the finger answers, against a fresh walk of the UI.
    void ExpectTheUiAnswers(const char* step) {
        for (const char* handler : {"OnTouchA", "OnTouchB", "OnTouchC"}) {
            Button* b = ui->FindActiveButton(handler);
            EXPECT_EQ(finger.Shows(handler), b != nullptr) << step << " " << handler;
            EXPECT_EQ(finger.CanTap(handler), b && b->interactable) << step << " " << handler;
        }
    }

    Engine engine;
    UiSystem* ui = nullptr;
    autoplay::Finger finger{engine, [this] { engine.Frame(kFrame); }};
    GameObject* canvasObject = nullptr;
    Planned* planned = nullptr;
    Button* low = nullptr;
    Button* high = nullptr;
    Button* other = nullptr;
};

struct Step {
    const char* name;
    std::function<void()> run;
};

TEST_F(FingerButtonsTest, SeesEveryChangeOfTheShownButtonsAtItsNextQuestion) {
    // The high button's press swaps it for the other one, with no frame between.
    high->onClick = [this] {
        high->gameObject().SetActive(false);
        other->gameObject().SetActive(true);
    };
    low->onClick = [this] { other->interactable = false; };
    auto inNextFrame = [this](std::function<void()> change) {
        planned->frame = engine.time().frameCount + 1;
        planned->change = std::move(change);
    };
    const std::vector<Step> steps = {
        {"first look", [] {}},
        {"topmost not interactable",
         [&] {
             inNextFrame([this] { high->interactable = false; });
             finger.Frames(1);
         }},
        {"topmost interactable again, by a frame run elsewhere",
         [&] {
             inNextFrame([this] { high->interactable = true; });
             engine.Frame(kFrame);
         }},
        {"the finger's own press", [this] { EXPECT_TRUE(finger.Tap("OnTouchA")); }},
        {"a press of what is topmost now", [this] { EXPECT_TRUE(finger.Tap("OnTouchA")); }},
        {"faded out in a frame",
         [&] {
             inNextFrame([this] { other->gameObject().AddComponent<CanvasGroup>()->alpha = 0; });
             finger.Frames(1);
         }},
        {"destroyed in a frame",
         [&] {
             inNextFrame([this] { engine.Destroy(&low->gameObject()); });
             finger.Frames(1);
         }},
    };
    for (const Step& step : steps) {
        // Asked before the change, so a stale answer would be kept.
        ExpectTheUiAnswers(step.name);
        step.run();
        ExpectTheUiAnswers(step.name);
    }
    EXPECT_FALSE(finger.Shows("OnTouchA"));
    EXPECT_EQ(planned->presses, 2);
}

}  // namespace
