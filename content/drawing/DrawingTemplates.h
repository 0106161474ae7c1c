// The drawing's templates and scene pieces: the ink line, the three weapon bases, one prop set per
// accessory index, the utility objects (floating texts, the coin, the fever spark, the follow-up
// collider), and the drawing area with its placements. Templates are built inside BeginTemplates /
// EndTemplates; the drawing area is built into the game scene. The plane z = 0 is the drawing plane:
// weapon parts lie just behind it so ink always shows in front of them.
#pragma once
#include <vector>

#include "engine/core/GameObject.h"

class DrawLine;

namespace content {

// Accessory indices in the shipped accessory table (one prop set template each).
constexpr int kAccessorySetCount = 19;

engine::GameObject* BuildLineTemplate();
std::vector<engine::Ref<engine::GameObject>> BuildWeaponBaseTemplates();
std::vector<engine::Ref<engine::GameObject>> BuildPropSetTemplates();
std::vector<engine::Ref<engine::GameObject>> BuildUtilityTemplates();

// The drawing background, its weapon-base parent and the per-kind placements, set on `drawLine`.
void BuildDrawArea(DrawLine& drawLine);

// The drawing area in world units (the drawing background's box).
constexpr float kDrawAreaCenterY = -3.3f;
constexpr float kDrawAreaWidth = 5.8f;
constexpr float kDrawAreaHeight = 4.6f;

}  // namespace content
