// Toast: a short notice that shows, holds and fades on its own (a widget of ours, beyond the screens'
// own rules). It never takes the pointer, so play and scripts go on under it. AwayToast shows the
// coins paid for the time away when the game scene starts; InkOutNotice flashes "OUT OF INK" and
// shakes the ink bar the first time a stroke runs the ink dry.
#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

class Toast : public engine::Behaviour {
public:
    INKDUEL_COMPONENT(Toast)
    engine::Ref<engine::Text> label;
    float holdSeconds = 2.5f;
    float fadeSeconds = 0.6f;

    // Shows `text`, holds, then fades out and hides itself.
    void Show(const std::string& text);
    bool IsShowing() const { return shown_ >= 0; }
    void Update() override;

private:
    void SetAlpha(float a);
    float shown_ = -1;  // seconds since Show; -1 when hidden
};

class AwayToast : public engine::Behaviour {
public:
    INKDUEL_COMPONENT(AwayToast)
    engine::Ref<Toast> toast;
    void Start() override;
};

class InkOutNotice : public engine::Behaviour {
public:
    INKDUEL_COMPONENT(InkOutNotice)
    engine::Ref<Toast> toast;
    engine::Ref<engine::GameObject> inkBar;  // shaken sideways while the notice is new
    void Update() override;

private:
    bool hadInk_ = false;
    float shake_ = -1;
    float restX_ = 0;
};

// HandHint: a pointing hand that acts out what a hint says (a stroke from a prop over the weapon
// base, or the drag to walk) while `hint` is shown and the player has not done it yet. It loops along
// `from` -> `to` in its parent's space, never takes the pointer and is never pure black.
class HandHint : public engine::Behaviour {
public:
    INKDUEL_COMPONENT(HandHint)
    engine::Ref<engine::GameObject> hint;
    engine::Ref<engine::GameObject> hand;
    engine::Vec2 from, to;
    float period = 1.4f;
    bool untilDrawStart = true;  // the drawing hint: stop at the first stroke
    void Update() override;

private:
    float phase_ = 0;
};
