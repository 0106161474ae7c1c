// UiSystem: the engine's UI module. Each frame's input phase hands it the pointer and text events; it
// hit-tests the canvases (topmost active raycast target wins), presses and clicks buttons, focuses
// input fields and drives drag surfaces. After LateUpdate the render module asks it for the frame's
// DrawList2D, where held buttons and UiLook poses are drawn (only drawn: hits and the dump ignore
// them). It also answers automation: buttons by handler name, input fields by object name and the
// list of widgets for a state dump. It owns only the pointer's state; widgets belong to the scene.
// Canvases draw in sortingOrder, then creation order; inside a canvas later siblings draw on top.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Modules.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/DragSurface.h"
#include "engine/ui/InputField.h"
#include "engine/ui/WidgetInfo.h"

namespace engine {

class Canvas;
class Engine;
class GameObject;
class Graphic;

class UiSystem : public IUiModule {
public:
    // The module installed on an engine, or nullptr.
    static UiSystem* Of(Engine& engine);

    // Screen pixels the pointer must travel from the press before a drag begins.
    float dragThreshold = 10;
    // Runs after every click that ran (a tap or a scripted press), with the pointer's screen position
    // (none for a scripted press): what a click sounds like is decided above the engine.
    std::function<void(const Button&, std::optional<Vec2> screen)> onButtonClicked;

    // Where canvases without a viewport of their own are shown: the letterboxed game view that the
    // camera fitting sets; without one, the whole screen.
    void SetScreenViewport(std::optional<Rect> screenRect) { screenViewport_ = screenRect; }
    const std::optional<Rect>& screenViewport() const { return screenViewport_; }

    void DispatchInput(InputState& input) override;
    void BuildDrawList(DrawList2D& out) override;

    // Scratch space of a walk over the canvases, kept so the per-frame walk allocates nothing.
    struct WalkBuffers {
        std::vector<Canvas*> canvases;
        std::vector<GameObject*> children;
    };

    struct Hit {
        GameObject* object = nullptr;  // the object of the topmost raycast target
        Graphic* graphic = nullptr;
        Canvas* canvas = nullptr;
    };
    Hit Raycast(Vec2 screen) const;

    // Active, enabled root canvases in drawing order.
    static std::vector<Canvas*> Canvases();
    static void CollectCanvases(std::vector<Canvas*>& out);
    // A point in reference pixels (what scripts give) on the screen, through the bottom canvas's
    // viewport; without a canvas, through a 720 x 1280 reference fitted to the whole screen.
    static Vec2 ReferenceToScreen(Vec2 reference);

    // Active and visible buttons, bottom to top.
    std::vector<Button*> ActiveButtons() const;
    // The topmost active, visible button bound to the handler; nullptr when there is none.
    Button* FindActiveButton(std::string_view handler) const;
    // Clicks that button as a tap would; false (with an error line) when there is none.
    bool PressButton(std::string_view handler);
    // An active input field by its object's name.
    InputField* FindInputField(std::string_view objectName) const;
    // Every widget (objects with a graphic, button or drag surface), active ones unless asked.
    std::vector<WidgetInfo> ListWidgets(bool includeInactive = false) const;

    // Whether the drawn-only effects (pressed buttons, UiLook) are drawn: the render module's
    // renderOnlyEffects, on when there is none.
    static bool RenderOnlyEffects();
    // How much larger texts are asked to be drawn: the render module's textScale, 1 when there is none.
    static float TextScale();

    InputField* focusedField() const { return focused_.Get(); }
    bool isDragging() const { return dragging_; }
    // The held pointer went down on a raycast target.
    bool isPressOnUi() const { return pressed_ && pressOnUi_; }

private:
    void PointerDown(Vec2 p, InputState& input);
    void PointerMove(Vec2 p);
    void PointerUp(Vec2 p);
    void SendDrag(int which, Vec2 p, Vec2 delta);

    bool pressed_ = false;
    bool pressOnUi_ = false;
    bool dragging_ = false;
    Vec2 pressPosition_{};
    Vec2 lastPosition_{};
    Ref<Button> pressButton_;
    Ref<InputField> pressField_;
    Ref<DragSurface> dragTarget_;
    Ref<InputField> focused_;
    std::optional<Rect> screenViewport_;
    WalkBuffers drawWalk_;
    // Drawn-only state of the drawing walk: its count (what tells a look it is appearing) and the
    // flashes over whole canvases, drawn after everything.
    struct Flash {
        Rect rect;
        Color color;
    };
    int64_t drawSerial_ = 0;
    std::vector<Flash> flashes_;
};

}  // namespace engine
