// Weapon templates held by the fighters: the enemy weapons named by the enemy-weapon table (by its
// index) and one summoned weapon per sketch. Both are built in drawing units with the grip at the
// origin and the weapon along +y, like a drawn weapon, so the hand points' scale suits them too.
#pragma once
#include <vector>

#include "engine/core/GameObject.h"

namespace content {

struct WeaponTemplates {
    std::vector<engine::Ref<engine::GameObject>> enemyWeapons;   // by enemyWeaponId
    std::vector<engine::Ref<engine::GameObject>> summonWeapons;  // by E_SKETCH_TYPE
};

// Call between BeginTemplates and EndTemplates.
WeaponTemplates BuildWeapons();

// A plain weapon with trigger colliders, for fighters that must hold something.
engine::GameObject* BuildPracticeWeapon();

}  // namespace content
