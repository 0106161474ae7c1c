/*
 * Runs small notices on unscaled time, with a negative timer meaning idle. A Toast counts the
 * seconds since Show and derives its opacity from them; AwayToast and InkOutNotice watch the game
 * state and hand it their text. HandHint works without a toast, moving its hand by a repeating
 * phase.
 */
#include "game/ui/Toast.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/ui/TextFormat.h"
#include "game/data/Strings.h"
#include "game/drawing/DrawLine.h"
#include "game/hub/GameManager.h"
#include "game/ui/UiWidgets.h"

void Toast::Show(const std::string& text) {
    ui::SetText(label, text);
    // A second Show during a notice replaces the text and starts the hold again.
    shown_ = 0;
    gameObject().SetActive(true);
    SetAlpha(1);
}

void Toast::SetAlpha(float a) {
    // This pass must come first, so that any text it also dims gets its full alpha back below.
    for (engine::Graphic* g : gameObject().GetComponentsInChildren<engine::Graphic>(true))
        g->color.a = a * 0.8f;
    // The texts stay fully opaque over the slightly see-through panel.
    for (engine::Text* t : gameObject().GetComponentsInChildren<engine::Text>(true)) {
        t->color.a = a;
        t->outlineColor.a = a;
    }
}

void Toast::Update() {
    if (shown_ < 0) return;
    // Real time: a notice reads the same under a slowed battle.
    shown_ += engine::Time::unscaledDeltaTime();
    // Negative during the hold, which the clamp turns into full opacity. With a hold of 2.5 and a
    // fade of 0.6, 2.8 seconds gives 0.5, and the toast hides at about 3.1.
    float fade = (shown_ - holdSeconds) / fadeSeconds;
    if (fade >= 1) {
        shown_ = -1;
        gameObject().SetActive(false);
        return;
    }
    SetAlpha(1 - std::clamp(fade, 0.f, 1.f));
}

void AwayToast::Start() {
    int paid = GameManager::Instance()->UserData().OffCoinPaid();
    if (paid > 0 && toast) toast->Show(strings::Text("toast.away", paid));
}

void InkOutNotice::Update() {
    GameManager* gm = GameManager::Instance();
    DrawLine* draw = gm->drawLine().Get();
    if (!draw || gm->GetGameState() != E_GAME_STATE::DRAW)
        return;  // shown only while drawing, in a scene with a drawing area
    bool hasInk = draw->GetRemainInk() > 0;
    // Fires only on the change from some ink to none. hadInk_ starts false, so a bar that is empty
    // from the outset stays quiet, and a refill arms the notice again.
    if (hadInk_ && !hasInk && toast) {
        toast->Show(strings::Text("toast.inkOut"));
        if (inkBar) {
            restX_ = inkBar->transform().localPosition().x;
            shake_ = 0;
        }
    }
    hadInk_ = hasInk;
    if (shake_ < 0 || !inkBar) return;
    shake_ += engine::Time::unscaledDeltaTime();
    engine::Vec3 p = inkBar->transform().localPosition();
    constexpr float kShakeSeconds = 0.45f;
    if (shake_ >= kShakeSeconds) {
        p.x = restX_;
        shake_ = -1;
    } else {
        // The swing starts at up to 12 units and shrinks evenly: at 0.225 seconds it is at most 6.
        p.x = restX_ + std::sin(shake_ * 60.f) * 12.f * (1 - shake_ / kShakeSeconds);
    }
    inkBar->transform().SetLocalPosition(p);
}

void HandHint::Update() {
    if (!hand) return;  // optional widget
    GameManager* gm = GameManager::Instance();
    bool done = untilDrawStart && gm->IsDrawStart();
    bool show = hint && hint->activeInHierarchy() && !done;
    if (hand->activeSelf() != show) hand->SetActive(show);
    if (!show) {
        // The next showing starts again from the beginning of the path.
        phase_ = 0;
        return;
    }
    if (pauseWhile && pauseWhile->activeInHierarchy()) return;
    phase_ = std::fmod(phase_ + engine::Time::unscaledDeltaTime() / period, 1.f);
    // Out along the path over most of the beat, then a quick lift back to the start.
    float t = phase_ < 0.75f ? phase_ / 0.75f : 1 - (phase_ - 0.75f) / 0.25f;
    // Eases both ends of the move: phase 0.375 gives t = 0.5 and the middle of the path, and phase
    // 0.875 passes the same point on the way back.
    float ease = t * t * (3 - 2 * t);
    engine::Vec3 p = hand->transform().localPosition();
    p.x = from.x + (to.x - from.x) * ease;
    p.y = from.y + (to.y - from.y) * ease;
    hand->transform().SetLocalPosition(p);
}
