#include "engine/audio/MasterBus.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>

namespace engine {

namespace {
constexpr float kDcCutoffHz = 8.f;
constexpr float kReleaseSeconds = 0.15f;
}  // namespace

MasterBus::MasterBus(int sampleRate)
    : dcPole_(1.f - 2.f * std::numbers::pi_v<float> * kDcCutoffHz / static_cast<float>(sampleRate)),
      release_(std::exp(-1.f / (kReleaseSeconds * static_cast<float>(sampleRate)))) {}

float MasterBus::limiterGain() const {
    return envelope_ > kCeiling ? kCeiling / envelope_ : 1.f;
}

void MasterBus::Process(float* stereo, int frames) {
    for (int i = 0; i < frames; ++i) {
        float* frame = stereo + 2 * static_cast<ptrdiff_t>(i);
        float peak = 0;
        for (int ch = 0; ch < 2; ++ch) {
            float x = std::isfinite(frame[ch]) ? frame[ch] : 0.f;
            float y = x - lastIn_[ch] + dcPole_ * lastOut_[ch];
            lastIn_[ch] = x;
            lastOut_[ch] = y;
            frame[ch] = y;
            peak = std::max(peak, std::abs(y));
        }
        // Instant attack: the envelope is never below this frame's peak, so no sample passes the ceiling.
        envelope_ = peak > envelope_ ? peak : peak + (envelope_ - peak) * release_;
        const float gain = limiterGain();
        frame[0] *= gain;
        frame[1] *= gain;
    }
}

}  // namespace engine
