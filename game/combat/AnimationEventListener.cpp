/*
 * Receives the named events of animation clips and passes them on to a CharacterBase. The
 * constructors bind each handler under its event name. The attack handlers go through Target,
 * which yields a fighter only in the BATTLE state, while the HP bar handler calls its linked
 * character directly.
 */
#include "game/combat/AnimationEventListener.h"

#include "game/combat/CharacterBase.h"
#include "game/combat/DuelHost.h"

AnimationEventListener::AnimationEventListener() {
    BindMethod("DamageCheckStart", &AnimationEventListener::DamageCheckStart);
    BindMethod("DamageCheckEnd", &AnimationEventListener::DamageCheckEnd);
    BindMethod("AttackEnd", &AnimationEventListener::AttackEnd);
}

void AnimationEventListener::Start() {
    character = gameObject().GetComponentInParent<CharacterBase>();
}

CharacterBase* AnimationEventListener::Target() {
    IDuelHost* gm = IDuelHost::Current();
    if (!gm || gm->GetGameState() != E_GAME_STATE::BATTLE)
        return nullptr;  // outside a duel the relay's events mean nothing
    if (!character) character = gameObject().GetComponentInParent<CharacterBase>();
    return character.Get();
}

void AnimationEventListener::DamageCheckStart() {
    if (CharacterBase* c = Target()) c->IsCanDamage = true;
}

// One event closes the damage window and opens the counter window. Until AttackEnd clears
// IsCounter, an enemy hit by the player's own weapon takes the counter factor in GetCountFactor.
void AnimationEventListener::DamageCheckEnd() {
    CharacterBase* c = Target();
    if (!c) return;  // a relay with no fighter above it ignores its events
    c->IsCanDamage = false;
    c->IsCounter = true;
    c->ShowCounterEffect(true);
}

void AnimationEventListener::AttackEnd() {
    CharacterBase* c = Target();
    if (!c) return;  // a relay with no fighter above it ignores its events
    c->IsCounter = false;
    c->ShowCounterEffect(false);
}

HpAnimationEventListener::HpAnimationEventListener() {
    BindMethod("DamageAniEnd", &HpAnimationEventListener::DamageAniEnd);
}

void HpAnimationEventListener::DamageAniEnd() {
    if (character) character->HpPinchAni();
}
