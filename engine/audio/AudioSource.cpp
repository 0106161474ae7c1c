/*
 * Keeps the play state of one channel and mixes its clip into the mixer's blocks. Play, Stop and
 * Pause set the flags and position; MixInto and Skip move the position by the same step and leave
 * the end of the clip to SettleEnd, which wraps or stops. The position is a double in clip frames,
 * so fractions from pitch or differing rates carry over between blocks.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/MixRun.h"
#include "engine/core/Engine.h"

namespace engine {

AudioSource::AudioSource(const AudioSource& o)
    : Behaviour(o),
      clip(o.clip),
      loop(o.loop),
      pitch(o.pitch),
      volume(o.volume),
      mute(o.mute),
      playOnAwake(o.playOnAwake),
      pan(o.pan) {}

void AudioSource::HandOverTail() {
    if (!playing_ || !sounding_ || mute || volume <= 0 || !Engine::HasCurrent()) return;
    AudioMixer* mixer = AudioMixer::Of(Engine::Current());
    if (!mixer || mixer->unheard()) return;
    // The tail goes on with the clip that was started, since the public clip may have been
    // reassigned, and at the level the fade-in has reached, so there is no jump.
    mixer->voices().PlayTail({.clip = sounding_,
                              .gain = std::clamp(volume, 0.f, 1.f) * fadeIn_,
                              .pan = pan,
                              .pitch = pitch,
                              .loop = loop},
                             position_);
}

void AudioSource::Play() {
    // This has to come first: the tail needs the old position, clip and fade level, which the
    // lines below overwrite.
    HandOverTail();
    position_ = 0;
    paused_ = false;
    playing_ = clip && clip->samples() > 0;
    sounding_ = clip;
    fadeIn_ = loop ? 0.f : 1.f;
}

void AudioSource::ContinueFrom(double clipFrame) {
    Play();
    if (!playing_) return;
    // Set after Play, which resets position and fade. A position at the very end is settled by the
    // next mix: a loop wraps to 0, a one-shot stops.
    position_ = std::clamp(clipFrame, 0.0, static_cast<double>(clip->samples()));
    fadeIn_ = 1.f;
}

void AudioSource::Stop() {
    HandOverTail();
    Halt();
}

void AudioSource::Halt() {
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
        // The overshoot is kept so a loop stays in time: in a 1000-frame clip, 1003.5 becomes 3.5.
        // The callers have ruled out a length of 0, for which the remainder is not a number.
        position_ = std::fmod(position_, static_cast<double>(clipFrames));
        return true;
    }
    Halt();  // played to its end: nothing left to fade
    return false;
}

void AudioSource::Skip(int64_t frames, int outputRate) {
    if (!playing_) return;
    if (!clip || clip->samples() == 0) {
        Halt();
        return;
    }
    fadeIn_ = 1.f;
    // 800 output frames at 48 kHz move a 24 kHz clip at pitch 1.5 on by 600 clip frames.
    position_ += static_cast<double>(frames) * std::max(0.f, pitch) * clip->frequency() / outputRate;
    SettleEnd(clip->samples());
}

void AudioSource::MixInto(float* stereo, int frames, int outputRate) {
    if (!playing_) return;
    if (!clip || clip->samples() == 0) {
        Halt();
        return;
    }
    const AudioClip& c = *clip;
    const int n = c.samples();
    const double step = std::max(0.f, pitch) * static_cast<double>(c.frequency()) / outputRate;
    const float gain = mute ? 0.f : std::clamp(volume, 0.f, 1.f);
    // The clip is made by now: its samples are read directly, without asking it per sample whether
    // it still has to be made.
    const float* data = c.data().data();
    const size_t channels = static_cast<size_t>(c.channels());
    // Panning only lowers the far side: 0 leaves both at 1, 0.5 gives 0.5 left and 1 right.
    const float side[2] = {std::min(1.f, 1.f - std::clamp(pan, -1.f, 1.f)),
                           std::min(1.f, 1.f + std::clamp(pan, -1.f, 1.f))};
    const float fadeStep = 1.f / (VoicePool::kFadeSeconds * static_cast<float>(outputRate));
    int i = 0;
    // At the output's rate and at full level: whole runs up to the clip's end, without interpolating.
    while (step == 1.0 && fadeIn_ >= 1.f && position_ == std::floor(position_) && i < frames) {
        if (!SettleEnd(n)) return;
        const int from = static_cast<int>(position_);
        // A 1000-frame loop at position 900, asked for 300 frames, takes a run of 100 and then one
        // of 200.
        const int run = std::min(frames - i, n - from);
        AddRun(data, channels, from, run, gain * side[0], gain * side[1],
               stereo + 2 * static_cast<size_t>(i));
        position_ += run;
        i += run;
    }
    for (; i < frames; ++i) {
        // Checked before each read, so i0 lies inside the clip; when a one-shot ends here, the
        // rest of the block is left as it was.
        if (!SettleEnd(n)) return;
        if (fadeIn_ < 1.f) fadeIn_ = std::min(1.f, fadeIn_ + fadeStep);
        const int i0 = static_cast<int>(position_);
        const float frac = static_cast<float>(position_ - i0);
        // The frame after the last is the first again when looping; a one-shot holds its last value.
        const int i1 = i0 + 1 < n ? i0 + 1 : (loop ? 0 : i0);
        for (size_t ch = 0; ch < 2; ++ch) {
            const size_t at = channels == 2 ? ch : 0;  // a mono clip feeds both sides
            const float a = data[static_cast<size_t>(i0) * channels + at];
            const float b = data[static_cast<size_t>(i1) * channels + at];
            stereo[2 * static_cast<size_t>(i) + ch] += (a + (b - a) * frac) * gain * fadeIn_ * side[ch];
        }
        position_ += step;
    }
    SettleEnd(n);  // a clip that ends exactly here is over now, not one buffer later
}

}  // namespace engine
