// Tweens: move, local-y move, rotate and scale of objects, and int / float values, over a duration with
// an ease (out-quad unless set), with per-step and completion callbacks. A tween whose target object is
// destroyed is dropped without calling back; one on an inactive target keeps running.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Vec.h"

namespace engine {

class GameObject;

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    OutBack,
    InBack,
    OutBounce,
    OutElastic,
    InSine,
    OutSine,
    InOutSine
};

float Evaluate(Ease ease, float t);

using TweenId = uint64_t;
class TweenSystem;

// A light handle for configuring a tween after creation; it looks the tween up by id.
class Tween {
public:
    Tween(TweenSystem* system, TweenId id) : system_(system), id_(id) {}
    TweenId id() const { return id_; }
    Tween& SetEase(Ease e);
    Tween& SetDelay(float seconds);
    // Counts unscaled time (runs through slow motion and pauses of time scale).
    Tween& SetUnscaled(bool unscaled = true);
    Tween& SetLoops(int loops);  // -1: forever, restarting from the start
    Tween& OnUpdate(std::function<void()> fn);
    Tween& OnComplete(std::function<void()> fn);
    void Kill(bool complete = false);
    bool IsActive() const;

private:
    TweenSystem* system_;
    TweenId id_;
};

class TweenSystem {
public:
    // Object tweens; "to" values are world position, local y, world Euler angles and local scale.
    Tween Move(GameObject& target, Vec3 to, float duration);
    Tween MoveLocal(GameObject& target, Vec3 to, float duration);
    Tween MoveLocalY(GameObject& target, float to, float duration);
    Tween Rotate(GameObject& target, Vec3 toEuler, float duration);
    Tween Scale(GameObject& target, Vec3 to, float duration);
    // Value tweens; with an owner the tween is dropped when the owner is destroyed.
    Tween Int(int from, int to, float duration, std::function<void(int)> set, GameObject* owner = nullptr);
    Tween Float(float from, float to, float duration, std::function<void(float)> set,
                GameObject* owner = nullptr);

    void Advance(float scaledDt, float unscaledDt);
    void Kill(TweenId id, bool complete = false);
    void KillTarget(GameObject& target, bool complete = false);
    void KillAll(bool complete = false);
    size_t ActiveCount() const { return tweens_.size(); }

private:
    friend class Tween;
    struct Entry {
        TweenId id;
        bool hasTarget = false;
        Ref<GameObject> target;
        float duration = 0, elapsed = 0, delay = 0;
        Ease ease = Ease::OutQuad;
        bool unscaled = false;
        int loops = 1;
        bool started = false;
        bool killed = false;
        std::function<void()> begin;       // captures start values at the first step
        std::function<void(float)> apply;  // eased progress 0..1
        std::function<void()> onUpdate, onComplete;
    };
    Tween Add(Entry e);
    // An object tween: `read(object, to)` gives the start when it begins, `write(object, value)` sets
    // the blend of start and `to` at every step.
    template <class V, class Read, class Write>
    Tween AddObjectTween(GameObject& target, V to, float duration, Read read, Write write);
    Entry* Find(TweenId id);
    std::vector<Entry> tweens_;
    std::vector<Entry> added_;  // created during Advance
    bool advancing_ = false;
    TweenId nextId_ = 1;
};

}  // namespace engine
