/*
 * Ties a player's enabled time to its place in the system's list; without an installed system the
 * callbacks do nothing, and destruction reuses the disable path.
 */
#include "engine/anim/AnimationPlayer.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Engine.h"

namespace engine {

void AnimationPlayer::OnEnable() {
    if (auto* system = AnimationSystem::Of(Engine::Current())) system->Register(*this);
}

void AnimationPlayer::OnDisable() {
    if (auto* system = AnimationSystem::Of(Engine::Current())) system->Unregister(*this);
}

void AnimationPlayer::OnDestroy() {
    OnDisable();
}

}  // namespace engine
