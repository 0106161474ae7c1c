/*
 * Stores key curves by object path and turns a clip time into a pose. The adding methods keep each
 * curve and the event list sorted by time, which the binary searches rely on; Sample then finds
 * each track's object and writes its curves' values to the transform. Sampling clamps time rather
 * than wrapping it, so a looping caller passes a time already wrapped, and it calls no events.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"

namespace engine {
namespace {

// Keeps the keys sorted with no two at the same time. With keys at 0 and 1, adding one at 0.5 puts
// it between them, while adding another at 1 overwrites that key's value. Times are compared
// exactly.
template <class T>
void InsertKey(std::vector<AnimationKey<T>>& keys, float time, T value) {
    INKDUEL_ASSERT(time >= 0, "ANIM", "keys start at clip time 0");
    auto it = std::lower_bound(keys.begin(), keys.end(), time,
                               [](const AnimationKey<T>& k, float t) { return k.time < t; });
    if (it != keys.end() && it->time == time)
        it->value = value;
    else
        keys.insert(it, AnimationKey<T>{time, value});
}

// The pair of keys around `time` and the blend factor between them.
template <class T>
const AnimationKey<T>* Bracket(const std::vector<AnimationKey<T>>& keys, float time, float& t) {
    // Finds the first key later than `time`; the one before it starts the pair. For keys at 0, 1
    // and 3 and time 1.5 the pair is 1 and 3, with t = 0.25. Null before the first key and from
    // the last key on, cases Evaluate settles before calling.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float v, const AnimationKey<T>& k) { return v < k.time; });
    if (next == keys.begin() || next == keys.end()) return nullptr;
    const AnimationKey<T>& a = *(next - 1);
    float span = next->time - a.time;
    t = span > 0 ? (time - a.time) / span : 1.f;
    return &a;
}

}  // namespace

AnimationClip::AnimationClip(std::string name, float length, bool loop)
    : name_(std::move(name)), loop_(loop) {
    SetLength(length);
}

void AnimationClip::SetLength(float seconds) {
    INKDUEL_ASSERT(seconds > 0, "ANIM", "a clip lasts some time");
    length_ = seconds;
}

// Finds the path's track or adds an empty one. Use the reference at once, since adding another
// track may move it.
AnimationTrack& AnimationClip::TrackFor(std::string_view path) {
    for (auto& t : tracks_)
        if (t.path == path) return t;
    tracks_.push_back(AnimationTrack{std::string(path), {}, {}, {}});
    return tracks_.back();
}

const AnimationTrack* AnimationClip::FindTrack(std::string_view path) const {
    for (auto& t : tracks_)
        if (t.path == path) return &t;
    return nullptr;
}

AnimationClip& AnimationClip::AddPositionKey(std::string_view path, float time, Vec3 localPosition) {
    InsertKey(TrackFor(path).position, time, localPosition);
    return *this;
}

AnimationClip& AnimationClip::AddRotationKey(std::string_view path, float time, Quat localRotation) {
    InsertKey(TrackFor(path).rotation, time, localRotation);
    return *this;
}

// The angles become a quaternion, which holds no count of turns: 0 and 360 degrees are the same
// orientation, so a full spin needs keys in between.
AnimationClip& AnimationClip::AddEulerKey(std::string_view path, float time, Vec3 localEulerDegrees) {
    return AddRotationKey(path, time, Quat::Euler(localEulerDegrees));
}

AnimationClip& AnimationClip::AddScaleKey(std::string_view path, float time, Vec3 localScale) {
    InsertKey(TrackFor(path).scale, time, localScale);
    return *this;
}

AnimationClip& AnimationClip::AddEvent(float time, std::string methodName) {
    INKDUEL_ASSERT(time >= 0 && !methodName.empty(), "ANIM",
                   "events at clip time 0 or later, with a method name");
    // upper_bound puts an event after those of equal time, so they keep the order they were added
    // in; unlike a key, it replaces nothing.
    auto it = std::upper_bound(events_.begin(), events_.end(), time,
                               [](float t, const AnimationEvent& e) { return t < e.time; });
    events_.insert(it, AnimationEvent{time, std::move(methodName)});
    return *this;
}

Vec3 AnimationClip::Evaluate(const std::vector<AnimationKey<Vec3>>& keys, float time) {
    INKDUEL_ASSERT(!keys.empty(), "ANIM", "a curve with keys");
    // Outside its keys a curve holds its first or last value, so a single key gives a constant.
    // These two returns also ensure that Bracket finds a pair.
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    float t = 0;
    const AnimationKey<Vec3>* a = Bracket(keys, time, t);
    return Vec3::Lerp(a->value, (a + 1)->value, t);
}

Quat AnimationClip::Evaluate(const std::vector<AnimationKey<Quat>>& keys, float time) {
    INKDUEL_ASSERT(!keys.empty(), "ANIM", "a curve with keys");
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    float t = 0;
    const AnimationKey<Quat>* a = Bracket(keys, time, t);
    return Quat::Slerp(a->value, (a + 1)->value, t);
}

// Walks down one name at a time: "arm/hand" finds "arm" under the root, then "hand" under that. An
// empty path is the root itself, and a missing step ends the walk with null.
GameObject* AnimationClip::ResolvePath(GameObject& root, std::string_view path) {
    GameObject* at = &root;
    while (at && !path.empty()) {
        size_t slash = path.find('/');
        std::string_view step = path.substr(0, slash);
        at = at->transform().Find(step);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return at;
}

void AnimationClip::Sample(GameObject& root, float time) const {
    // Keys later than the clip's length are never reached, but still shape the blend towards them.
    time = std::clamp(time, 0.f, length_);
    for (const AnimationTrack& track : tracks_) {
        GameObject* target = ResolvePath(root, track.path);
        // A track whose object is missing is skipped alone; the others still apply.
        if (!target) continue;
        Transform& tr = target->transform();
        // A curve without keys leaves that part of the transform as it was, and Evaluate requires
        // at least one key.
        if (!track.position.empty()) tr.SetLocalPosition(Evaluate(track.position, time));
        if (!track.rotation.empty()) tr.SetLocalRotation(Evaluate(track.rotation, time));
        if (!track.scale.empty()) tr.SetLocalScale(Evaluate(track.scale, time));
    }
}

}  // namespace engine
