#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioSource::AudioSource(const AudioSource& o)
    : Behaviour(o),
      clip(o.clip),
      loop(o.loop),
      pitch(o.pitch),
      volume(o.volume),
      mute(o.mute),
      playOnAwake(o.playOnAwake) {}

void AudioSource::Play() {
    position_ = 0;
    paused_ = false;
    playing_ = clip && clip->samples() > 0;
}

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    position_ = 0;
}

void AudioSource::Pause() {
    if (!playing_) return;
    playing_ = false;
    paused_ = true;
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    playing_ = clip != nullptr;
}

float AudioSource::time() const {
    if (!clip) return 0.f;
    return static_cast<float>(position_ / clip->frequency());
}

void AudioSource::SetTime(float seconds) {
    if (!clip) return;
    position_ = std::clamp(static_cast<double>(seconds) * clip->frequency(), 0.0,
                           static_cast<double>(clip->samples()));
}

void AudioSource::SetTimeSamples(int frame) {
    if (!clip) return;
    position_ = std::clamp(frame, 0, clip->samples());
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

bool AudioSource::SettleEnd(int clipFrames) {
    if (position_ < clipFrames) return true;
    if (loop) {
        position_ = std::fmod(position_, static_cast<double>(clipFrames));
        return true;
    }
    Stop();
    return false;
}

void AudioSource::Skip(int64_t frames, int outputRate) {
    if (!playing_) return;
    if (!clip || clip->samples() == 0) {
        Stop();
        return;
    }
    position_ += static_cast<double>(frames) * std::max(0.f, pitch) * clip->frequency() / outputRate;
    SettleEnd(clip->samples());
}

void AudioSource::MixInto(float* stereo, int frames, int outputRate) {
    if (!playing_) return;
    if (!clip || clip->samples() == 0) {
        Stop();
        return;
    }
    const AudioClip& c = *clip;
    const int n = c.samples();
    const double step = std::max(0.f, pitch) * static_cast<double>(c.frequency()) / outputRate;
    const float gain = mute ? 0.f : std::clamp(volume, 0.f, 1.f);
    for (int i = 0; i < frames; ++i) {
        if (!SettleEnd(n)) return;
        const int i0 = static_cast<int>(position_);
        const float frac = static_cast<float>(position_ - i0);
        // The frame after the last is the first again when looping; a one-shot holds its last value.
        const int i1 = i0 + 1 < n ? i0 + 1 : (loop ? 0 : i0);
        for (int ch = 0; ch < 2; ++ch) {
            const float a = c.Sample(i0, ch);
            const float b = c.Sample(i1, ch);
            stereo[2 * i + ch] += (a + (b - a) * frac) * gain;
        }
        position_ += step;
    }
    SettleEnd(n);  // a clip that ends exactly here is over now, not one buffer later
}

}  // namespace engine
