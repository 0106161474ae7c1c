#include "engine/ui/UiLook.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kShakeSeconds = 0.35f;
constexpr float kShakeAmplitude = 9;  // reference pixels
constexpr float kShakeWaves = 4;

// Ease out with a small overshoot, so a panel lands instead of stopping.
float EaseOutBack(float t) {
    constexpr float k = 1.6f;
    float u = t - 1;
    return 1 + (k + 1) * u * u * u + k * u * u;
}
}  // namespace

UiLook::Pose UiLook::Advance(double now, int64_t drawSerial) {
    // Not drawn by the last walk: it is appearing now.
    if (lastDrawn_ != drawSerial - 1) shownAt_ = now;
    lastDrawn_ = drawSerial;
    if (shakeRequested_) {
        shakeRequested_ = false;
        shakeAt_ = now;
    }
    Pose pose;
    // Counted from one frame before, so the frame it appears on already shows it.
    float age = static_cast<float>(now - shownAt_) + 1.f / 60;
    if (popIn && popInSeconds > 0) {
        float t = std::clamp(age / popInSeconds, 0.f, 1.f);
        pose.scale = popInFrom + (1 - popInFrom) * EaseOutBack(t);
        pose.alpha = std::min(1.f, t * 1.5f);
    }
    if (flashOnShow && flashSeconds > 0) pose.flash = std::clamp(1 - age / flashSeconds, 0.f, 1.f);
    if (shakeAt_ >= 0) {
        float t = static_cast<float>(now - shakeAt_) / kShakeSeconds;
        if (t >= 1) {
            shakeAt_ = -1;
        } else {
            float fade = 1 - t;
            pose.offset.x = kShakeAmplitude * fade * std::sin(t * kShakeWaves * 2 * kPi);
            pose.redness = fade;
        }
    }
    return pose;
}

}  // namespace engine
