// AnimationClip: a length, a looping flag, keyframed poses of the animated object's descendants and
// events that call a method by name at a clip time. Content builds clips in code with the Add* calls
// and then shares them read-only (std::shared_ptr<const AnimationClip>) between players.
// A clip owns only its keys; it never holds the objects it animates: Sample resolves each track's path
// below the object it is given.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vec.h"

namespace engine {

class GameObject;

struct AnimationEvent {
    float time = 0;  // seconds from the clip's start, within [0, length]
    std::string methodName;
};

template <class T>
struct AnimationKey {
    float time = 0;
    T value{};
};

// The keys of one animated object. Empty channels leave that part of the pose alone.
struct AnimationTrack {
    std::string path;  // child names below the animated object joined by '/'; "" is the object itself
    std::vector<AnimationKey<Vec3>> position;
    std::vector<AnimationKey<Quat>> rotation;
    std::vector<AnimationKey<Vec3>> scale;
};

class AnimationClip {
public:
    explicit AnimationClip(std::string name = "", float length = 1, bool loop = false);

    const std::string& name() const { return name_; }
    float length() const { return length_; }
    bool loop() const { return loop_; }
    void SetLength(float seconds);
    void SetLoop(bool loop) { loop_ = loop; }

    // Keys may be added in any order; each channel stays sorted by time, and a key at an existing
    // time replaces it. Return *this so a clip reads as one chain of keys.
    AnimationClip& AddPositionKey(std::string_view path, float time, Vec3 localPosition);
    AnimationClip& AddRotationKey(std::string_view path, float time, Quat localRotation);
    // Euler angles in degrees; stored as a rotation and blended along the shorter arc, so a swing of
    // more than 180 degrees needs a key in between.
    AnimationClip& AddEulerKey(std::string_view path, float time, Vec3 localEulerDegrees);
    AnimationClip& AddScaleKey(std::string_view path, float time, Vec3 localScale);
    // Events at the same time fire in the order they were added.
    AnimationClip& AddEvent(float time, std::string methodName);

    const std::vector<AnimationTrack>& tracks() const { return tracks_; }
    const std::vector<AnimationEvent>& events() const { return events_; }
    const AnimationTrack* FindTrack(std::string_view path) const;

    // Writes the pose at clip time `time` (clamped to [0, length]) into the local transforms below
    // `root`. Tracks whose path does not resolve are skipped.
    void Sample(GameObject& root, float time) const;

    static Vec3 Evaluate(const std::vector<AnimationKey<Vec3>>& keys, float time);
    static Quat Evaluate(const std::vector<AnimationKey<Quat>>& keys, float time);
    // The descendant at `path` below `root` (direct-child names, first match per step), or nullptr.
    static GameObject* ResolvePath(GameObject& root, std::string_view path);

private:
    AnimationTrack& TrackFor(std::string_view path);

    std::string name_;
    float length_ = 1;
    bool loop_ = false;
    std::vector<AnimationTrack> tracks_;
    std::vector<AnimationEvent> events_;  // sorted by time, ties in insertion order
};

}  // namespace engine
