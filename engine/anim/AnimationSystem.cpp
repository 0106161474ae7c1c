/*
 * Keeps weak references to enabled players and steps them in list order. Register and Unregister
 * may edit the list even while Advance is running, because Advance walks a copy. A player that
 * dies without unregistering leaves an empty reference, which is pruned by a later Unregister or
 * at the end of Advance.
 */
#include "engine/anim/AnimationSystem.h"

#include <algorithm>

#include "engine/anim/AnimationPlayer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

// Players enabled before the system was installed found none through Of and so could not register;
// this scan picks them up.
AnimationSystem::AnimationSystem(Engine& engine) {
    engine.ForEachLiveObject([&](GameObject& o) {
        for (AnimationPlayer* p : o.GetComponents<AnimationPlayer>())
            if (p->IsAwake() && p->isActiveAndEnabled()) Register(*p);
    });
}

AnimationSystem* AnimationSystem::Of(Engine& engine) {
    return dynamic_cast<AnimationSystem*>(engine.animationModule());
}

void AnimationSystem::Register(AnimationPlayer& player) {
    // The check keeps a player from being listed, and so advanced, twice a frame.
    if (!IsRegistered(player)) players_.emplace_back(player);
}

void AnimationSystem::Unregister(AnimationPlayer& player) {
    std::erase_if(players_, [&](const Ref<AnimationPlayer>& r) { return !r || r.Get() == &player; });
}

bool AnimationSystem::IsRegistered(const AnimationPlayer& player) const {
    return std::any_of(players_.begin(), players_.end(),
                       [&](const Ref<AnimationPlayer>& r) { return r.Get() == &player; });
}

size_t AnimationSystem::registeredCount() const {
    return static_cast<size_t>(
        std::count_if(players_.begin(), players_.end(),
                      [](const Ref<AnimationPlayer>& r) { return static_cast<bool>(r); }));
}

void AnimationSystem::Advance(float deltaTime) {
    // A snapshot: event handlers may enable, disable or create players. New ones start next frame.
    std::vector<Ref<AnimationPlayer>>& snapshot = snapshot_;
    snapshot.assign(players_.begin(), players_.end());
    for (auto& ref : snapshot) {
        AnimationPlayer* p = ref.Get();
        // Tested at the moment of use, since an earlier player's handler may have destroyed or
        // disabled this one after the copy was taken.
        if (p && p->isActiveAndEnabled()) p->Advance(deltaTime);
    }
    std::erase_if(players_, [](const Ref<AnimationPlayer>& r) { return !r; });
}

}  // namespace engine
