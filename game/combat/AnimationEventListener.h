// AnimationEventListener: sits on a character's animated model (beside its Animator) and turns the
// attack clips' events into the damage-window and counter-window flags of the character above it.
// Events outside the battle state change nothing. It owns nothing.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class CharacterBase;

class AnimationEventListener : public engine::Behaviour {
public:
    INKDUEL_COMPONENT(AnimationEventListener)
    AnimationEventListener();

    void Start() override;
    void DamageCheckStart();
    void DamageCheckEnd();
    void AttackEnd();

private:
    // The character, if the battle is on; clip events may come before Start, so look it up then too.
    CharacterBase* Target();
    engine::Ref<CharacterBase> character;
};

// HpAnimationEventListener: on a character's HP bar; switches the bar to its pinch clip when the
// damage clip ends. `character` is set in the template.
class HpAnimationEventListener : public engine::Behaviour {
public:
    INKDUEL_COMPONENT(HpAnimationEventListener)
    HpAnimationEventListener();
    void DamageAniEnd();

    engine::Ref<CharacterBase> character;
};
