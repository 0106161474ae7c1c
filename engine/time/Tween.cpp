/*
 * Runs timed changes of object transforms and plain numbers. A tween is an entry with a begin
 * step, which fixes the start value where it has to be read, and an apply step, which writes the
 * value for an eased share of the duration. Callers hold a Tween, whose id is looked up anew on
 * each call because entries move and vanish. While Advance walks tweens_, new tweens go to added_
 * and killed ones are only marked; both are settled at its end.
 */
#include "engine/time/Tween.h"

#include <tweeny/easing.h>

#include <algorithm>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {

// The answer is a share of the way from start to end, and it can leave 0..1 midway: OutBack passes
// 1 before settling, InBack first dips below 0.
float Evaluate(Ease ease, float t) {
    using namespace tweeny;
    t = Clamp01(t);
    switch (ease) {
        case Ease::Linear:
            return easing::linear.run(t, 0.f, 1.f);
        case Ease::InQuad:
            return easing::quadraticIn.run(t, 0.f, 1.f);
        case Ease::OutQuad:
            return easing::quadraticOut.run(t, 0.f, 1.f);
        case Ease::InOutQuad:
            return easing::quadraticInOut.run(t, 0.f, 1.f);
        case Ease::InCubic:
            return easing::cubicIn.run(t, 0.f, 1.f);
        case Ease::OutCubic:
            return easing::cubicOut.run(t, 0.f, 1.f);
        case Ease::InOutCubic:
            return easing::cubicInOut.run(t, 0.f, 1.f);
        case Ease::OutBack:
            return easing::backOut.run(t, 0.f, 1.f);
        case Ease::InBack:
            return easing::backIn.run(t, 0.f, 1.f);
        case Ease::OutBounce:
            return easing::bounceOut.run(t, 0.f, 1.f);
        case Ease::OutElastic:
            return easing::elasticOut.run(t, 0.f, 1.f);
        case Ease::InSine:
            return easing::sinusoidalIn.run(t, 0.f, 1.f);
        case Ease::OutSine:
            return easing::sinusoidalOut.run(t, 0.f, 1.f);
        case Ease::InOutSine:
            return easing::sinusoidalInOut.run(t, 0.f, 1.f);
    }
    return t;
}

Tween& Tween::SetEase(Ease e) {
    if (auto* t = system_->Find(id_)) t->ease = e;
    return *this;
}
Tween& Tween::SetDelay(float s) {
    // Counts down before any progress, so setting it on a running tween pauses that tween.
    if (auto* t = system_->Find(id_)) t->delay = s;
    return *this;
}
Tween& Tween::SetUnscaled(bool u) {
    if (auto* t = system_->Find(id_)) t->unscaled = u;
    return *this;
}
// The number of plays in all: 0 and 1 play once, 3 plays three times, and a negative count repeats
// until the tween is killed or its target is gone.
Tween& Tween::SetLoops(int loops) {
    if (auto* t = system_->Find(id_)) t->loops = loops;
    return *this;
}
Tween& Tween::OnUpdate(std::function<void()> fn) {
    if (auto* t = system_->Find(id_)) t->onUpdate = std::move(fn);
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
    if (auto* t = system_->Find(id_)) t->onComplete = std::move(fn);
    return *this;
}
void Tween::Kill(bool complete) {
    system_->Kill(id_, complete);
}
// A killed entry can stay listed until Advance ends, so finding it is not enough.
bool Tween::IsActive() const {
    auto* t = system_->Find(id_);
    return t && !t->killed;
}

// Looks in added_ too, so a tween made inside a callback can be configured at once. The pointer
// holds only until the lists change.
TweenSystem::Entry* TweenSystem::Find(TweenId id) {
    for (auto* list : {&tweens_, &added_})
        for (auto& e : *list)
            if (e.id == id) return &e;
    return nullptr;
}

// Advance holds pointers into tweens_, so a tween added while it runs waits in added_ and first
// moves at the next Advance.
Tween TweenSystem::Add(Entry e) {
    e.id = nextId_++;
    TweenId id = e.id;
    (advancing_ ? added_ : tweens_).push_back(std::move(e));
    return Tween(this, id);
}

namespace {
// Start values live in a shared cell captured by both begin and apply.
template <class V>
struct Span {
    V from{}, to{};
};
Vec3 Blend(Vec3 a, Vec3 b, float k) {
    return Vec3::Lerp(a, b, k);
}
float Blend(float a, float b, float k) {
    return Lerp(a, b, k);
}
}  // namespace

template <class V, class Read, class Write>
Tween TweenSystem::AddObjectTween(GameObject& target, V to, float duration, Read read, Write write) {
    auto s = std::make_shared<Span<V>>();
    s->to = to;
    Ref<GameObject> ref(target);
    Entry e;
    e.hasTarget = true;
    e.target = ref;
    e.duration = duration;
    // Read when the tween begins, not when it is made, so a delayed tween starts from where the
    // object is by then. The end value is passed along for Rotate, which chooses its start by it.
    e.begin = [s, ref, read] { s->from = read(*ref, s->to); };
    e.apply = [s, ref, write](float k) { write(*ref, Blend(s->from, s->to, k)); };
    return Add(std::move(e));
}

Tween TweenSystem::Move(GameObject& target, Vec3 to, float duration) {
    return AddObjectTween(
        target, to, duration, [](GameObject& o, Vec3) { return o.transform().position(); },
        [](GameObject& o, Vec3 v) { o.transform().SetPosition(v); });
}

Tween TweenSystem::MoveLocal(GameObject& target, Vec3 to, float duration) {
    return AddObjectTween(
        target, to, duration, [](GameObject& o, Vec3) { return o.transform().localPosition(); },
        [](GameObject& o, Vec3 v) { o.transform().SetLocalPosition(v); });
}

Tween TweenSystem::MoveLocalY(GameObject& target, float to, float duration) {
    return AddObjectTween(
        target, to, duration, [](GameObject& o, float) { return o.transform().localPosition().y; },
        [](GameObject& o, float y) {
            // Read afresh at each step, so changes made to x and z meanwhile are kept.
            Vec3 p = o.transform().localPosition();
            p.y = y;
            o.transform().SetLocalPosition(p);
        });
}

Tween TweenSystem::Rotate(GameObject& target, Vec3 toEuler, float duration) {
    // Interpolates Euler angles along the shorter way of each axis.
    auto nearestStart = [](GameObject& o, Vec3 to) {
        Vec3 from = o.transform().eulerAngles();
        auto near = [](float f, float t) {
            // The start is shifted by whole turns and the target stays as given: from 350 to 10, d
            // is -340, then 20, so the tween runs from -10 up to 10. Whole turns in the target add
            // no spin, as 0 to 720 gives d = 0.
            float d = std::fmod(t - f, 360.f);
            if (d > 180.f) d -= 360.f;
            if (d < -180.f) d += 360.f;
            return t - d;
        };
        return Vec3{near(from.x, to.x), near(from.y, to.y), near(from.z, to.z)};
    };
    return AddObjectTween(target, toEuler, duration, nearestStart,
                          [](GameObject& o, Vec3 v) { o.transform().SetEulerAngles(v); });
}

Tween TweenSystem::Scale(GameObject& target, Vec3 to, float duration) {
    return AddObjectTween(
        target, to, duration, [](GameObject& o, Vec3) { return o.transform().localScale(); },
        [](GameObject& o, Vec3 v) { o.transform().SetLocalScale(v); });
}

Tween TweenSystem::Int(int from, int to, float duration, std::function<void(int)> set, GameObject* owner) {
    Entry e;
    // Without an owner the tween is tied to no object, and KillTarget passes it by.
    e.hasTarget = owner != nullptr;
    e.target = owner;
    e.duration = duration;
    e.begin = [] {};
    e.apply = [from, to, set = std::move(set)](float k) {
        set(static_cast<int>(std::lround(from + (to - from) * static_cast<double>(k))));
    };
    return Add(std::move(e));
}

Tween TweenSystem::Float(float from, float to, float duration, std::function<void(float)> set,
                         GameObject* owner) {
    Entry e;
    e.hasTarget = owner != nullptr;
    e.target = owner;
    e.duration = duration;
    e.begin = [] {};
    e.apply = [from, to, set = std::move(set)](float k) { set(Lerp(from, to, k)); };
    return Add(std::move(e));
}

void TweenSystem::Advance(float scaledDt, float unscaledDt) {
    advancing_ = true;
    for (size_t i = 0; i < tweens_.size(); ++i) {
        Entry* e = &tweens_[i];
        if (e->killed) continue;
        // hasTarget tells a destroyed target from a tween that was given none.
        if (e->hasTarget && !e->target) {
            e->killed = true;  // target gone: dropped silently
            continue;
        }
        float dt = e->unscaled ? unscaledDt : scaledDt;
        if (e->delay > 0) {
            e->delay -= dt;
            if (e->delay > 0) continue;
            // Time left over when the delay ends counts as progress: a delay of 0.1 and a dt of
            // 0.25 leave 0.15.
            dt = -e->delay;
            e->delay = 0;
        }
        if (!e->started) {
            e->started = true;
            e->begin();
        }
        e->elapsed += dt;
        // A duration of zero finishes at the first step instead of dividing by it.
        float t = e->duration > 0 ? e->elapsed / e->duration : 1.f;
        bool finished = t >= 1.f;
        e->apply(Evaluate(e->ease, finished ? 1.f : t));
        // Callbacks may add or kill tweens; re-find the entry afterwards.
        TweenId id = e->id;
        if (e->onUpdate) {
            // Copied, since the callback may replace onUpdate through its handle while it runs.
            auto cb = e->onUpdate;
            cb();
            e = &tweens_[i];
            if (e->id != id || e->killed) continue;
        }
        if (finished) {
            if (e->loops < 0 || e->loops > 1) {
                if (e->loops > 1) --e->loops;
                // The next play calls begin again but does not repeat the delay, and time past the
                // end is dropped.
                e->elapsed = 0;
                e->started = false;
                continue;
            }
            // Marked before the callback, so a Kill of this tween from inside it returns early and
            // cannot complete it twice.
            e->killed = true;
            if (e->onComplete) {
                auto cb = std::move(e->onComplete);
                cb();
            }
        }
    }
    advancing_ = false;
    std::erase_if(tweens_, [](const Entry& e) { return e.killed; });
    for (auto& e : added_) tweens_.push_back(std::move(e));
    added_.clear();
}

void TweenSystem::Kill(TweenId id, bool complete) {
    Entry* e = Find(id);
    if (!e || e->killed) return;
    e->killed = true;
    if (complete) {
        // A tween killed before its first step has not read its start value yet.
        if (!e->started) e->begin();
        e->apply(1.f);
        if (e->onComplete) {
            auto cb = std::move(e->onComplete);
            cb();
        }
    }
    // During Advance the erase is left to its end, since it would shift entries under the loop's
    // index.
    if (!advancing_) std::erase_if(tweens_, [](const Entry& x) { return x.killed; });
}

void TweenSystem::KillTarget(GameObject& target, bool complete) {
    // Ids are collected first because Kill can erase entries and run callbacks, which would break
    // a walk over the lists. An id already gone by its turn is ignored.
    std::vector<TweenId> ids;
    for (auto* list : {&tweens_, &added_})
        for (auto& e : *list)
            if (e.hasTarget && e.target == &target) ids.push_back(e.id);
    for (TweenId id : ids) Kill(id, complete);
}

void TweenSystem::KillAll(bool complete) {
    // Tweens that completion callbacks add are not among these ids and live on.
    std::vector<TweenId> ids;
    for (auto* list : {&tweens_, &added_})
        for (auto& e : *list) ids.push_back(e.id);
    for (TweenId id : ids) Kill(id, complete);
    if (!advancing_) added_.clear();
}

}  // namespace engine
