/*
 * Draws hit numbers, a counter label, a camera shake, a panel fade and a standstill nudge by
 * watching the game's state each frame. DuelFeedback compares hit points and the counter count
 * with those of the frame before; a drop starts a label and a shake, which then advance in real
 * time until they run out. PanelReveal scales the remembered alphas of its graphics, and
 * StillNudge times how long the player has not moved.
 */
#include "game/ui/DuelFeedback.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/combat/Enemy.h"
#include "game/combat/Player.h"
#include "game/data/Strings.h"
#include "game/hub/GameManager.h"
#include "game/ui/MomentEffects.h"

namespace {

constexpr engine::Color kHitFill{1, 1, 1, 1};
constexpr engine::Color kHurtFill{1.f, 0.42f, 0.36f, 1};

// Pixels per reference pixel for a view 1280 high: at 1920 the scale is 1.5, so a shake of 8
// becomes 12 pixels.
float ViewScale(engine::Camera& cam) {
    return cam.pixelRect().height / 1280.f;
}

// A hit's number pops: up to 1.5 times its size in 0.07 s, back to its size by 0.2 s, then rises.
float PopScale(float age) {
    if (!RenderOnlyEffectsOn()) return 1;
    // Starts at 0.8 and passes 1.15 at 0.035 s; the pieces meet at 1.5 and at 1, so the size never
    // jumps.
    if (age < 0.07f) return 0.8f + 0.7f * (age / 0.07f);
    if (age < 0.2f) return 1.5f - 0.5f * ((age - 0.07f) / 0.13f);
    return 1;
}

void SetAlpha(engine::Text& t, float a) {
    t.color.a = a;
    t.outlineColor.a = a;
}

}  // namespace

// ---- DuelFeedback ----

void DuelFeedback::LateUpdate() {
    // Real time: the numbers and the shake read the same under the finishing slow motion.
    float dt = engine::Time::unscaledDeltaTime();
    // Must precede Track, because Hit uses one index for both lists.
    if (floating_.size() != numbers.size()) floating_.assign(numbers.size(), {});
    Track();
    Animate(dt);
    Shake(dt);
}

void DuelFeedback::OnDisable() {
    GameManager* gm = GameManager::Existing();
    engine::Camera* cam = gm ? gm->GetCamera(E_CAMERA_TYPE::GAME) : nullptr;
    // LateUpdate no longer runs to clear the shift, so the view would stay displaced.
    if (cam) cam->renderShift = {0, 0};
    shakeLeft_ = 0;
}

void DuelFeedback::Track() {
    GameManager* gm = GameManager::Existing();
    if (!gm) return;  // feedback follows a duel; there is none outside the game scene
    Player* player = gm->GetPlayer();
    Enemy* enemy = gm->GetEnemy();
    // Only while both fighters are on stage.
    if (!player || !enemy) return;
    if (enemy_.Get() != enemy) {  // a new duel: start from its numbers
        enemy_ = engine::Ref<Enemy>(*enemy);
        // Taking the new fighters' numbers without comparing keeps the change of enemy from
        // showing as a hit.
        playerHp_ = player->data.hp;
        enemyHp_ = enemy->data.hp;
        counters_ = player->GetCounterAttackCount();
        return;
    }
    E_GAME_STATE state = gm->GetGameState();
    // The finishing blow ends the battle in the frame it lands.
    bool fighting = state == E_GAME_STATE::BATTLE || state == E_GAME_STATE::END;
    if (fighting && enemy->data.hp < enemyHp_) {
        // Hits landing in one frame merge: a fall from 100 to 70 shows a single 30.
        Hit(enemyHp_ - enemy->data.hp, enemy->transform().position(), false);
        if (player->GetCounterAttackCount() > counters_ && counter) {
            Pop(*counter, counterState_, strings::Text("ingame.counter"),
                enemy->transform().position() + engine::Vec3{0, 0.55f, 0}, 0);
        }
    }
    if (fighting && player->data.hp < playerHp_)
        Hit(playerHp_ - player->data.hp, player->transform().position(), true);
    // Stored outside battle too, so a change made there doesn't appear as damage once fighting
    // starts.
    playerHp_ = player->data.hp;
    enemyHp_ = enemy->data.hp;
    counters_ = player->GetCounterAttackCount();
}

void DuelFeedback::Hit(int damage, engine::Vec3 fighter, bool playerHurt) {
    if (!numbers.empty()) {
        // Turns go round the pool: with three labels the fourth hit takes the first again, even if
        // it is still rising.
        size_t i = next_++ % numbers.size();
        if (numbers[i]) {
            floating_[i].fill = playerHurt ? kHurtFill : kHitFill;
            Pop(*numbers[i], floating_[i], std::to_string(damage), fighter, Jitter() * 40.f);
        }
    }
    // A new hit replaces the running shake. When both fighters are hurt in one frame, Track
    // reports the player last, so the stronger shake holds.
    shakeSeconds_ = shakeLeft_ = playerHurt ? 0.25f : 0.18f;
    shakeAmount_ = playerHurt ? 12.f : 8.f;
}

void DuelFeedback::Pop(engine::Text& label, Floating& f, const std::string& text, engine::Vec3 world,
                       float jitterX) {
    GameManager* gm = GameManager::Existing();
    engine::Camera* cam = gm ? gm->GetCamera(E_CAMERA_TYPE::GAME) : nullptr;
    auto* rect = label.gameObject().GetComponent<engine::RectTransform>();
    if (!cam || !rect) return;  // no battle camera or no box: the label stays put
    label.SetText(text);
    // The counter label keeps its own colour; its state never gets a fill.
    if (&f != &counterState_) label.color = f.fill;
    label.gameObject().SetActive(true);
    // Over the fighter's head.
    engine::Vec3 s = cam->WorldToScreenPoint(world + engine::Vec3{0, 3.5f, 0});
    rect->SetScreenPosition({s.x + jitterX * ViewScale(*cam), s.y});
    f.age = 0;
    // Read after placing the label, since Animate measures the rise from here.
    f.startY = rect->anchoredPosition().y;
    // Taken once, because a label reused in mid-pop has a scaled font size, and taking that would
    // make the size drift.
    if (f.baseSize <= 0) f.baseSize = label.fontSize;
    SetAlpha(label, 1);
}

void DuelFeedback::Animate(float dt) {
    auto step = [&](engine::Text* label, Floating& f) {
        if (!label || f.age < 0) return;  // optional label, or not shown yet
        f.age += dt;
        float t = f.age / riseSeconds;
        if (t >= 1) {
            f.age = -1;
            label->gameObject().SetActive(false);
            return;
        }
        auto* rect = label->gameObject().GetComponent<engine::RectTransform>();
        // Fast at first, then slowing: at t = 0.5 the ease is 0.75, or 67.5 of the default 90
        // pixels.
        float ease = 1 - (1 - t) * (1 - t);
        if (rect) rect->SetAnchoredPosition({rect->anchoredPosition().x, f.startY + risePixels * ease});
        // Opaque for the first 60% of the rise, then fading: t = 0.8 gives alpha 0.5.
        SetAlpha(*label, t < 0.6f ? 1.f : 1 - (t - 0.6f) / 0.4f);
        if (f.baseSize > 0) label->fontSize = f.baseSize * PopScale(f.age);
    };
    for (size_t i = 0; i < numbers.size() && i < floating_.size(); ++i) step(numbers[i].Get(), floating_[i]);
    step(counter.Get(), counterState_);
}

void DuelFeedback::Shake(float dt) {
    GameManager* gm = GameManager::Existing();
    engine::Camera* cam = gm ? gm->GetCamera(E_CAMERA_TYPE::GAME) : nullptr;
    if (!cam) return;  // no battle camera to shake
    if (shakeLeft_ <= 0) {
        cam->renderShift = {0, 0};
        return;
    }
    shakeLeft_ = std::max(0.f, shakeLeft_ - dt);
    // The strength falls linearly: with 0.125 s left of 0.25 s, a shake of 12 is down to 6.
    float fall = shakeSeconds_ > 0 ? shakeLeft_ / shakeSeconds_ : 0;
    // Calmer motion keeps the view still; the draws go on so the shakes after it read the same.
    float amount = RenderOnlyEffectsOn() ? shakeAmount_ * fall * ViewScale(*cam) : 0.f;
    cam->renderShift = {Jitter() * amount, Jitter() * amount};
}

// ---- PanelReveal ----

void PanelReveal::OnEnable() {
    // Alphas are captured before the first Apply and then kept; capturing again after a hide in
    // mid-fade would make the dimmed values the target.
    if (alpha_.size() != easeIn.size()) {
        alpha_.clear();
        outlineAlpha_.clear();
        for (auto& g : easeIn) {
            alpha_.push_back(g ? g->color.a : 1.f);
            auto* t = g.Get()->As<engine::Text>();
            outlineAlpha_.push_back(t ? t->outlineColor.a : 1.f);
        }
    }
    shown_ = 0;
    // Hides the graphics at once, so they don't flash at full strength before the first Update.
    Apply(0);
}

void PanelReveal::Update() {
    if (shown_ > holdSeconds + fadeSeconds) return;
    shown_ += engine::Time::unscaledDeltaTime();
    // With the defaults, 0.875 s gives (0.875 - 0.7) / 0.35 = 0.5. The update that passes the end
    // still applies 1 before later ones return early.
    Apply(std::clamp((shown_ - holdSeconds) / fadeSeconds, 0.f, 1.f));
}

void PanelReveal::Apply(float a) {
    for (size_t i = 0; i < easeIn.size() && i < alpha_.size(); ++i) {
        engine::Graphic* g = easeIn[i].Get();
        if (!g) continue;  // optional widget
        // Scales the remembered alpha, so a shade designed at 0.6 ends at 0.6, not 1.
        g->color.a = alpha_[i] * a;
        if (auto* t = g->As<engine::Text>()) t->outlineColor.a = outlineAlpha_[i] * a;
    }
}

// ---- StillNudge ----

void StillNudge::Update() {
    GameManager* gm = GameManager::Existing();
    Player* player = gm ? gm->GetPlayer() : nullptr;
    bool battling = player && player->IsLive && gm->GetGameState() == E_GAME_STATE::BATTLE;
    // Testing battling first also keeps a null player from being used.
    if (!battling || player->GetMoveType() != E_MOVE_TYPE::NONE)
        still_ = 0;
    else
        still_ += engine::Time::deltaTime();
    // The tutorial's hint only holds the nudge back; the count goes on, so the nudge can show as
    // soon as the hint leaves.
    bool show = battling && still_ >= seconds && !(ownHint && ownHint->activeInHierarchy());
    if (nudge && nudge->activeSelf() != show) nudge->SetActive(show);
}
