// Effect templates: particle bursts and auras for the effect factory, by E_EFFECT_TYPE, by
// E_SKETCH_EFFECT_TYPE (summoned weapons' hits and summons) and by E_ENEMY_TYPE (enemy hit effects).
#pragma once
#include <vector>

#include "engine/core/GameObject.h"

namespace content {

struct EffectTemplates {
    std::vector<engine::Ref<engine::GameObject>> effects;        // by E_EFFECT_TYPE
    std::vector<engine::Ref<engine::GameObject>> sketchEffects;  // by E_SKETCH_EFFECT_TYPE
    std::vector<engine::Ref<engine::GameObject>> enemyDamage;    // by E_ENEMY_TYPE
};

// Call between BeginTemplates and EndTemplates.
EffectTemplates BuildEffects();

}  // namespace content
