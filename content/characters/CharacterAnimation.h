// The fighters' animation: the shared animator controller (idle and attack states per weapon base,
// walking forward and back, win, death; bools and the "AttackSpeed" multiplier) with its keyframed
// clips, and the HP bar's named clips. Built once per template library and shared read-only.
#pragma once
#include <memory>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimatorController.h"

namespace content {

// Attack clips raise DamageCheckStart, DamageCheckEnd and AttackEnd, in that order.
std::shared_ptr<const engine::AnimatorController> BuildCharacterController();

// "HpDamagePlayer", "HpDamageEnemy" (ending with DamageAniEnd), "HpPinchPlayer", "HpPinchEnemy".
void AddHpBarClips(engine::Animation& player);

}  // namespace content
