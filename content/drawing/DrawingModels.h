// The drawing's looks: low-poly models of the weapon bases and props and the ink renderer. Kept apart
// from the colliders, which are built beside them in DrawingTemplates.cpp.
#pragma once
#include "engine/core/GameObject.h"
#include "game/data/TableEnums.h"

namespace content {

// Weapon parts sit behind the drawing plane by this much, so ink at z = 0 is drawn over them.
constexpr float kBehindDrawPlane = 0.18f;

void AddWeaponBaseModel(engine::GameObject& root, E_WEAPON_BASE_TYPE type);
void AddPropModel(engine::GameObject& prop, int kind);
// The highlight shown while the prop is linked, a child of the prop.
engine::GameObject* AddPropHighlight(engine::GameObject& prop);
void AddInkRenderer(engine::GameObject& line);

}  // namespace content
