// UiLook: how a widget subtree is drawn beyond its layout. It can pop in (scale up and fade in) from the
// first frame it is drawn after not being drawn, flash its canvas white as it appears, and shake
// sideways with a red tint on demand. Drawn only: layout, hit tests, clicks and the widget dump never
// see it, and it keeps its own clock (the frames' unscaled time), so it never moves the game's.
#pragma once
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Vec.h"

namespace engine {

class UiLook final : public Component {
public:
    INKDUEL_COMPONENT(UiLook)

    bool popIn = false;
    float popInSeconds = 0.2f;
    float popInFrom = 0.86f;  // the scale it starts from
    // A full-screen shade behind a panel: the shade itself only fades, its children scale about
    // `scalePivot` (reference pixels from the node's centre, where the panel sits).
    bool scaleChildrenOnly = false;
    Vec2 scalePivot{};
    bool flashOnShow = false;
    float flashSeconds = 0.2f;
    Color flashColor{1, 1, 1, 0.85f};

    // Starts the refusal shake (a few pixels sideways, a red tint fading out).
    void Shake() { shakeRequested_ = true; }

    // What the draw walk applies, for the moment `now` (unscaled seconds); also advances the clocks.
    struct Pose {
        float scale = 1;
        float alpha = 1;
        Vec2 offset{};      // reference pixels
        float redness = 0;  // 0 none, 1 full red tint
        float flash = 0;    // 0 none, 1 the flash at its strongest
    };
    Pose Advance(double now, int64_t drawSerial);

private:
    int64_t lastDrawn_ = -2;
    double shownAt_ = 0;
    double shakeAt_ = -1;
    bool shakeRequested_ = false;
};

}  // namespace engine
