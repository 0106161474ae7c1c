// Canvas: the root of a widget tree. It lays out its children in reference pixels (720 x 1280 by
// default) and shows them in a viewport rectangle of the screen, scaled uniformly so the reference
// fits; by default the viewport is the whole screen, the camera-fitting code narrows it to a
// letterboxed 9:16 rect. It owns no widgets (the scene does) and draws nothing itself (UiSystem does).
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Rect.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Canvas final : public Behaviour {
public:
    INKDUEL_COMPONENT(Canvas)
    ComponentKind registryKind() const override { return ComponentKind::Canvas; }

    Vec2 referenceResolution{720, 1280};
    int sortingOrder = 0;  // higher canvases draw and take the pointer on top

    // Screen pixels, lower left origin. Without one the canvas covers the UI module's screen viewport.
    void SetViewport(Rect screenRect);
    void SetFullScreen();
    bool IsFullScreen() const { return fullScreen_; }
    Rect viewport() const;

    // Screen pixels per reference pixel.
    float scaleFactor() const;
    // The canvas rectangle in reference pixels: the reference resolution, widened along the axis where
    // the viewport is relatively longer.
    Vec2 size() const;
    UiSpace RootSpace() const;

    // Where the canvas is on the screen, found once for a walk over many widgets: finding the viewport
    // of a full-screen canvas asks the UI module.
    struct Placement {
        Rect viewport;
        float scale = 1;  // screen pixels per reference pixel
        Rect ToScreen(Rect r) const {
            return {viewport.x + r.x * scale, viewport.y + r.y * scale, r.width * scale, r.height * scale};
        }
    };
    Placement placement() const;

    Vec2 CanvasToScreen(Vec2 p) const;
    Rect CanvasToScreen(Rect r) const { return placement().ToScreen(r); }
    Vec2 ScreenToCanvas(Vec2 screen) const;

private:
    bool fullScreen_ = true;
    Rect viewport_{};
};

// CanvasGroup: fades and locks a whole subtree (alpha multiplies, interactable and blocksRaycasts
// apply to every widget below).
class CanvasGroup final : public Component {
public:
    INKDUEL_COMPONENT(CanvasGroup)
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

}  // namespace engine
