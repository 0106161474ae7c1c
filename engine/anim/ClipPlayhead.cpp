#include "engine/anim/ClipPlayhead.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {
// A looping clip shorter than a frame must not make one advance walk through millions of cycles.
constexpr double kMaxCyclesPerAdvance = 1000;
}  // namespace

void ClipPlayhead::Restart() {
    time_ = 0;
    startOpen_ = true;
}

float ClipPlayhead::LengthOf(const AnimationClip* clip) {
    return clip ? clip->length() : 1.f;
}

void ClipPlayhead::Advance(const AnimationClip* clip, double delta,
                           std::vector<const AnimationEvent*>& crossed) {
    if (!(delta > 0)) return;  // also drops NaN
    const double from = time_;
    const double to = time_ + delta;
    const bool includeFrom = startOpen_;
    time_ = to;
    startOpen_ = false;
    if (!clip || clip->events().empty()) return;

    const double length = clip->length();
    auto inside = [&](double at) { return (includeFrom ? at >= from : at > from) && at <= to; };
    double firstCycle = 0;
    double lastCycle = 0;
    if (clip->loop()) {
        // A cycle of margin on both sides: a quotient next to a whole number may round either way,
        // and `inside` is the exact test.
        firstCycle = std::max(0.0, std::floor(from / length) - 1);
        lastCycle = std::min(std::floor(to / length) + 1, firstCycle + kMaxCyclesPerAdvance);
    }
    for (double k = firstCycle; k <= lastCycle; ++k)
        for (const AnimationEvent& e : clip->events()) {
            double at = k * length + std::min<double>(e.time, length);
            if (inside(at)) crossed.push_back(&e);
        }
}

float ClipPlayhead::ClipTime(const AnimationClip* clip) const {
    const double length = LengthOf(clip);
    if (clip && clip->loop()) {
        double wrapped = std::fmod(time_, length);
        // Exactly at the end of a cycle show the last pose, not the first one of the next cycle.
        if (wrapped == 0 && time_ > 0) wrapped = length;
        return static_cast<float>(wrapped);
    }
    return static_cast<float>(std::min(time_, length));
}

float ClipPlayhead::NormalizedTime(const AnimationClip* clip) const {
    return static_cast<float>(time_ / LengthOf(clip));
}

void DeliverClipEvent(GameObject& target, const AnimationEvent& event, std::vector<std::string>& warned) {
    // Collected first: a called method may add or remove components.
    std::vector<Ref<Behaviour>> receivers;
    for (auto& c : target.components())
        if (auto* b = c->As<Behaviour>(); b && b->HasMethod(event.methodName)) receivers.emplace_back(b);
    if (receivers.empty()) {
        if (std::find(warned.begin(), warned.end(), event.methodName) == warned.end()) {
            warned.push_back(event.methodName);
            Log::Warning("ANIM", "event '" + event.methodName + "' on '" + target.name + "' has no receiver");
        }
        return;
    }
    for (auto& b : receivers)
        if (b) b->CallMethod(event.methodName);
}

}  // namespace engine
