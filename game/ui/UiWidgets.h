// Small helpers the popups share: show or hide an optional widget, and a pulse animation that stands in
// for a widget's attention animation. Every helper does nothing when its widget is absent.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/TextFit.h"

class GameManager;
class UserInfo;

namespace ui {

// The scene's game manager and its profile, which every screen reads and writes.
GameManager& Game();
UserInfo& Profile();

using ObjectRef = engine::Ref<engine::GameObject>;
using TextRef = engine::Ref<engine::Text>;
using ImageRef = engine::Ref<engine::Image>;

inline void Show(const ObjectRef& o, bool show) {
    if (o) o->SetActive(show);
}
template <class T>
void Show(const engine::Ref<T>& c, bool show) {
    if (c) c->gameObject().SetActive(show);
}
template <class T>
void ShowAt(const std::vector<engine::Ref<T>>& list, size_t i, bool show) {
    if (i < list.size()) Show(list[i], show);
}
// Sets a label's text, drawn smaller where it would not fit its box.
inline void SetText(const TextRef& t, std::string value) {
    if (!t) return;  // optional widget
    t->SetText(std::move(value));
    FitText(*t);
}
inline void SetFill(const ImageRef& image, float fill) {
    if (image) image->fillAmount = fill;
}

}  // namespace ui

// UiPulse: a widget's looping attention animation (a gentle scale beat) and its one-shot "Scale" pop.
// speed 0 holds the rest pose; speed 1 plays.
class UiPulse : public engine::Behaviour {
public:
    INKDUEL_COMPONENT(UiPulse)
    float speed = 0;
    bool loop = true;
    float amount = 0.06f;  // fraction of the rest scale
    float period = 0.9f;   // seconds a beat

    // One-shot pop (the only named clip the screens use is "Scale").
    void Play(const std::string& clip);
    void Update() override;

private:
    float phase_ = 0;
    float popTime_ = -1;
};
