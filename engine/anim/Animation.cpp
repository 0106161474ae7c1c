/*
 * Keeps clips in a list with unique names and refers to the playing one by its index, -1 meaning
 * stopped. Play, Stop and the natural end of a clip all raise playCount_, which Advance compares
 * after each event handler to notice that the handler started or stopped something.
 */
#include "engine/anim/Animation.h"

#include <algorithm>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"

namespace engine {

// A copy has the same clips and starts stopped.
Animation::Animation(const Animation& o) : AnimationPlayer(o), clips_(o.clips_) {}

void Animation::AddClip(std::shared_ptr<const AnimationClip> clip, std::string name) {
    INKDUEL_ASSERT(clip, "ANIM", "a clip to add");
    if (name.empty()) name = clip->name();
    INKDUEL_ASSERT(!name.empty(), "ANIM", "clips are held by name");
    int i = Find(name);
    if (i >= 0) {
        clips_[i].second = std::move(clip);
        // The index stays valid because the clip is swapped in place, but the old time belongs to
        // the old clip, so the new one starts over.
        if (playing_ == i) playhead_.Restart();
        return;
    }
    clips_.emplace_back(std::move(name), std::move(clip));
}

int Animation::Find(std::string_view name) const {
    for (size_t i = 0; i < clips_.size(); ++i)
        if (clips_[i].first == name) return static_cast<int>(i);
    return -1;
}

const AnimationClip* Animation::GetClip(std::string_view name) const {
    int i = Find(name);
    return i >= 0 ? clips_[i].second.get() : nullptr;
}

bool Animation::Play(std::string_view name) {
    int i = Find(name);
    if (i < 0) {
        if (std::find(warnedClips_.begin(), warnedClips_.end(), name) == warnedClips_.end()) {
            warnedClips_.emplace_back(name);
            Log::Warning("ANIM", "'" + gameObject().name + "' has no clip '" + std::string(name) + "'");
        }
        return false;
    }
    playing_ = i;
    ++playCount_;
    playhead_.Restart();
    return true;
}

void Animation::Stop() {
    playing_ = -1;
    ++playCount_;
    playhead_.Restart();
}

bool Animation::IsPlaying(std::string_view name) const {
    return playing_ >= 0 && clips_[playing_].first == name;
}

std::string_view Animation::playingName() const {
    return playing_ >= 0 ? std::string_view(clips_[playing_].first) : std::string_view{};
}

void Animation::Advance(float deltaTime) {
    if (playing_ < 0) return;
    std::shared_ptr<const AnimationClip> clip = clips_[playing_].second;  // held through the handlers
    // These point at the clip's own events, so they last only as long as `clip` is held.
    std::vector<const AnimationEvent*> crossed;
    playhead_.Advance(clip.get(), deltaTime, crossed);
    clip->Sample(gameObject(), playhead_.ClipTime(clip.get()));
    if (!clip->loop() && playhead_.time() >= clip->length()) {
        playing_ = -1;
        ++playCount_;
    }
    // Read after a natural end has raised the count, so that the clip's own finish is not taken
    // for a handler's change and its last events still go out.
    const uint64_t play = playCount_;
    Ref<Animation> self(this);
    GameObject& target = gameObject();
    for (const AnimationEvent* e : crossed) {
        DeliverClipEvent(target, *e, warnedEvents_);
        // `self` is tested first because a handler may have destroyed this component, and the
        // other tests read its members.
        if (!self || playCount_ != play || !isActiveAndEnabled()) return;
    }
}

}  // namespace engine
