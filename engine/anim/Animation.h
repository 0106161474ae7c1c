// Animation: the named-clip player (an HP bar's "HpDamagePlayer", "HpPinchPlayer" ...). It holds
// shared clips under names and plays at most one at a time on its own object; it does not blend or
// queue. One advance moves the playing clip by the scaled frame time, samples its pose and then
// calls the methods of the events crossed (see ClipPlayhead) on the behaviours of this object. A
// non-looping clip stops once its end is reached, after its pose is set and before its events are
// delivered, so an event at the very end may start another clip; the rest of the old clip's events
// are then dropped. A looping clip plays until Stop or another Play.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/AnimationPlayer.h"
#include "engine/anim/ClipPlayhead.h"
#include "engine/core/Component.h"

namespace engine {

class AnimationClip;

class Animation final : public AnimationPlayer {
public:
    INKDUEL_COMPONENT(Animation)

    Animation() = default;
    Animation(const Animation& o);

    // `name` defaults to the clip's own name; a clip under an existing name replaces it.
    void AddClip(std::shared_ptr<const AnimationClip> clip, std::string name = "");
    const AnimationClip* GetClip(std::string_view name) const;
    int GetClipCount() const { return static_cast<int>(clips_.size()); }

    // Starts the clip from time 0, replacing whatever was playing. False, logged once per name,
    // when there is no such clip; the current play then goes on.
    bool Play(std::string_view name);
    void Stop();
    bool IsPlaying() const { return playing_ >= 0; }
    bool IsPlaying(std::string_view name) const;
    // Name of the playing clip, "" when stopped.
    std::string_view playingName() const;
    // Seconds into the current play (unwrapped for a looping clip).
    float time() const { return static_cast<float>(playhead_.time()); }

    void Advance(float deltaTime) override;

private:
    int Find(std::string_view name) const;

    std::vector<std::pair<std::string, std::shared_ptr<const AnimationClip>>> clips_;
    int playing_ = -1;
    uint64_t playCount_ = 0;  // tells a handler's Play apart from the play being advanced
    ClipPlayhead playhead_;
    std::vector<std::string> warnedEvents_;
    std::vector<std::string> warnedClips_;
};

}  // namespace engine
