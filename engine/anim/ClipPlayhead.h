// ClipPlayhead: the time of one play of a clip and the events each advance crosses, shared by the
// Animator's states and the named-clip player. It does not own the clip or call anything itself;
// DeliverClipEvent calls an event's method on the animated object.
//
// Time is unwrapped: seconds of clip time since the play began, growing past the clip's length (a
// looping clip repeats there, a non-looping one holds its last pose). An advance from t0 to t1
// crosses every event whose position lies in (t0, t1]; the first advance after Restart that moves
// time forward also takes position 0, so an event at time 0 fires once the play has begun and time
// passes. A looping clip places its events at k * length + event time for every cycle k >= 0, a
// non-looping one only in cycle 0. Consecutive advances therefore partition the time line: each
// crossing fires exactly once however large or small the steps are.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AnimationClip;
class GameObject;
struct AnimationEvent;

class ClipPlayhead {
public:
    void Restart();
    double time() const { return time_; }
    // Advances by `delta` seconds of clip time (negative counts as 0) and appends the crossed events
    // in time order; at one position, events keep the clip's order.
    void Advance(const AnimationClip* clip, double delta, std::vector<const AnimationEvent*>& crossed);
    // The time to sample the pose at: wrapped for a looping clip, clamped to the length otherwise.
    float ClipTime(const AnimationClip* clip) const;
    // Unwrapped time over the length (a state with no clip counts as lasting one second).
    float NormalizedTime(const AnimationClip* clip) const;

    static float LengthOf(const AnimationClip* clip);

private:
    double time_ = 0;
    bool startOpen_ = true;  // position 0 not yet taken since Restart
};

// Calls `event.methodName` on every behaviour of `target` that binds it. An event nobody receives is
// logged once per method name and player (`warned` holds the names already reported).
void DeliverClipEvent(GameObject& target, const AnimationEvent& event, std::vector<std::string>& warned);

}  // namespace engine
