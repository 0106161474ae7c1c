/*
 * Adds visual touches by watching the game's state from frame to frame instead of being called by
 * it. KnockOutBeat compares the fighters' IsLive flags with the last frame's and plays particles
 * when one falls. ResultLabelsOff makes the enemy's label transparent while a result panel shows
 * and then gives its alpha back. FloatingTextLook fades a text once a younger sibling overlaps it.
 * When RenderOnlyEffectsOn turns false, each drops its effect and goes back to the plain look.
 */
#include "game/ui/MomentEffects.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/RectTransform.h"
#include "game/combat/Enemy.h"
#include "game/combat/Player.h"
#include "game/core/Check.h"
#include "game/hub/GameManager.h"

bool RenderOnlyEffectsOn() {
    engine::RenderModule* render = engine::RenderModule::Find();
    return !render || render->settings().renderOnlyEffects;
}

namespace {

bool Showing(const engine::Ref<engine::GameObject>& panel) {
    return panel && panel->activeInHierarchy();
}

}  // namespace

// ---- KnockOutBeat ----

void KnockOutBeat::LateUpdate() {
    GameManager* gm = GameManager::Existing();
    Enemy* enemy = gm ? gm->GetEnemy() : nullptr;
    Player* player = gm ? gm->GetPlayer() : nullptr;
    // The beat watches a duel; outside one there is none.
    if (!enemy || !player) return;
    // A new enemy only sets the flags to compare with, so a fighter already down at that moment
    // isn't taken for a knock-out, and a beat left from the last duel stops.
    if (enemy_.Get() != enemy) {  // a new duel
        enemy_ = enemy;
        playerLive_ = player->IsLive;
        enemyLive_ = enemy->IsLive;
        End();
        return;
    }
    // The falls must be worked out before the stored flags are overwritten, so each one is seen
    // for a single frame. The flags are stored even while effects are off; turning them on later
    // doesn't replay an old knock-out.
    bool enemyFell = enemyLive_ && !enemy->IsLive, playerFell = playerLive_ && !player->IsLive;
    enemyLive_ = enemy->IsLive;
    playerLive_ = player->IsLive;
    if (age_ >= 0) {
        age_ += engine::Time::unscaledDeltaTime();
        // Counted in unscaled time, so a changed time scale doesn't stretch the beat.
        if (age_ >= (won_ ? maxSeconds : lossSeconds) || Showing(win)) End();
    }
    if (!RenderOnlyEffectsOn()) {
        End();
        return;
    }
    // If both fighters fall in the same frame, the enemy's fall counts and the win beat plays.
    if (enemyFell)
        Begin(gm->GetEnemyPos(), true);
    else if (playerFell)
        Begin(gm->GetPlayerPos(), false);
}

void KnockOutBeat::Begin(engine::Vec3 at, bool won) {
    age_ = 0;
    won_ = won;
    if (burst) {
        burst->transform().SetPosition(at + engine::Vec3{0, 1.6f, 0});
        burst->Play();
    }
    if (!won) return;
    GameManager* gm = GameManager::Existing();
    if (!INKDUEL_CHECK(gm, "UI", "a knock-out is seen only in a duel the hub runs")) return;
    engine::Vec3 middle = (gm->GetPlayerPos() + gm->GetEnemyPos()) * 0.5f;
    for (size_t i = 0; i < confetti.size(); ++i) {
        if (!confetti[i]) continue;  // optional widget
        // Two cannons either side of the duel, firing up and inwards.
        float side = i % 2 == 0 ? -1.f : 1.f;
        confetti[i]->transform().SetPosition(middle + engine::Vec3{side * 1.6f, 0.2f, 0});
        confetti[i]->transform().SetEulerAngles({0, 0, side * 22.f});
        confetti[i]->Play();
    }
}

void KnockOutBeat::End() {
    age_ = -1;
    if (burst) burst->Stop(true);
    for (auto& c : confetti)
        if (c) c->Stop(true);
}

int KnockOutBeat::liveParticles() const {
    int n = burst ? burst->particleCount() : 0;
    for (const auto& c : confetti)
        if (c) n += c->particleCount();
    return n;
}

// ---- ResultLabelsOff ----

void ResultLabelsOff::LateUpdate() {
    GameManager* gm = GameManager::Existing();
    Enemy* enemy = gm ? gm->GetEnemy() : nullptr;
    engine::TextMesh* label = enemy ? enemy->weaponName.Get() : nullptr;
    bool hide = RenderOnlyEffectsOn() && label && (Showing(win) || Showing(fail));
    // Giving back comes before hiding, so when the label changes while a panel is up, the old one
    // is restored and the new one hidden in the same frame.
    if (hidden_ && (!hide || hidden_.Get() != label)) {  // shown again, or another duel's label
        hidden_->color.a = alpha_;
        hidden_->outlineColor.a = outlineAlpha_;
        hidden_ = nullptr;
    }
    // The alphas are saved only while nothing is hidden; saving them again on the next frame would
    // store the 0 set here.
    if (hide && !hidden_) {
        hidden_ = label;
        alpha_ = label->color.a;
        outlineAlpha_ = label->outlineColor.a;
        label->color.a = 0;
        label->outlineColor.a = 0;
    }
}

// ---- FloatingTextLook ----

void FloatingTextLook::Update() {
    auto* label = gameObject().GetComponent<engine::Text>();
    if (!label) return;  // the look rides on a text; without one there is nothing to fade
    // -1 means not read yet. The text's own alpha is taken once, before any fading, because the
    // lines at the end multiply it afresh each frame.
    if (baseAlpha_ < 0) {
        baseAlpha_ = label->color.a;
        baseOutlineAlpha_ = label->outlineColor.a;
    }
    age_ += engine::Time::deltaTime();
    if (!RenderOnlyEffectsOn()) {
        fade_ = 1;
    } else if (fade_ == 1) {
        // Covered by a newer one of the same parent: start fading.
        engine::GameObject* parent = gameObject().transform().parent();
        engine::Rect mine = label->rectOnScreen();
        for (int i = 0; parent && i < parent->transform().childCount(); ++i) {
            engine::GameObject& other = *parent->transform().GetChild(i);
            auto* look = other.GetComponent<FloatingTextLook>();
            auto* text = other.GetComponent<engine::Text>();
            // Only a sibling with a smaller age gets past this test. Texts of equal age don't fade
            // each other.
            if (!look || look == this || !text || other.IsDestroyPending() || look->age_ >= age_)
                continue;  // only other, older texts push this one
            engine::Rect r = text->rectOnScreen();
            float shrink = r.height * 0.25f;  // the glyphs, not the whole box
            // The quarter comes from the other text's height and is cut from both boxes. Two texts
            // 40 high lose 10 at each edge, so they must lie less than 20 apart vertically to
            // count as overlapping.
            if (mine.x < r.xMax() && r.x < mine.xMax() && mine.y + shrink < r.yMax() - shrink &&
                r.y + shrink < mine.yMax() - shrink) {
                fade_ = 0.999f;
                break;
            }
        }
    } else {
        // With fadeSeconds at 0.2, a frame of 0.02 s takes off 0.1, so the fade lasts about ten
        // such frames.
        fade_ = std::max(0.f, fade_ - engine::Time::deltaTime() / fadeSeconds);
    }
    label->color.a = baseAlpha_ * fade_;
    label->outlineColor.a = baseOutlineAlpha_ * fade_;
}
