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
    float blockPeak = 0;
    for (int ch = 0; ch < 2; ++ch) {
        float in = lastIn_[ch], out = lastOut_[ch];
        for (int i = 0; i < frames; ++i) {
            float& s = stereo[2 * static_cast<ptrdiff_t>(i) + ch];
            float y = s - in + dcPole_ * out;
            in = s;
            out = y;
            s = y;
            blockPeak = std::max(blockPeak, std::abs(y));
        }
        lastIn_[ch] = in;
        lastOut_[ch] = out;
    }
    if (!std::isfinite(blockPeak)) {
        // A broken sample would ring in the filter for ever: the block goes silent and the state with it.
        std::fill(stereo, stereo + 2 * static_cast<ptrdiff_t>(frames), 0.f);
        lastIn_[0] = lastIn_[1] = lastOut_[0] = lastOut_[1] = envelope_ = 0;
        return;
    }
    // Below the ceiling throughout, the gain stays 1; the envelope's exact value then never matters, as
    // the next loud frame sets it at once.
    if (blockPeak <= kCeiling && envelope_ <= kCeiling) {
        envelope_ = 0;
        return;
    }
    for (int i = 0; i < frames; ++i) {
        float* frame = stereo + 2 * static_cast<ptrdiff_t>(i);
        float peak = std::max(std::abs(frame[0]), std::abs(frame[1]));
        // Instant attack: the envelope is never below this frame's peak, so no sample passes the ceiling.
        envelope_ = peak > envelope_ ? peak : peak + (envelope_ - peak) * release_;
        const float gain = limiterGain();
        frame[0] *= gain;
        frame[1] *= gain;
    }
}

}  // namespace engine
