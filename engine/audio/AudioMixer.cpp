/*
 * Turns elapsed time into a whole number of audio frames and pushes that many through the playing
 * sources. Advance gathers the sources, skips what need not be mixed, mixes the rest chunk by
 * chunk into scratch_, copies each chunk into the ring and finally lets the output drain it. Mix
 * keeps no state of its own, but it moves the sources it is given.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Assert.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

namespace {
constexpr int kChunkFrames = 1024;  // bounds the scratch buffer whatever the frame time
}

// The ring gets at least one frame however small bufferSeconds is, since it asserts on zero
// capacity.
AudioMixer::AudioMixer(Engine& engine, AudioMixerDesc desc)
    : engine_(engine),
      desc_(desc),
      ring_(static_cast<size_t>(std::max(1.f, desc.bufferSeconds * static_cast<float>(desc.sampleRate)))),
      scratch_(2 * static_cast<size_t>(kChunkFrames)) {
    INKDUEL_ASSERT(desc.sampleRate > 0, "AUDIO", "the mixer needs a sample rate");
}

AudioMixer::~AudioMixer() = default;

void AudioMixer::CollectPlaying(std::vector<AudioSource*>& out) {
    out.clear();
    engine_.ForEachLiveComponent<AudioSource>(ComponentKind::AudioSource, [&](AudioSource& s) {
        if (s.gameObject().activeInHierarchy() && s.enabled() && s.isPlaying()) out.push_back(&s);
    });
}

void AudioMixer::Advance(float unscaledDt) {
    pendingFrames_ += std::max(0.f, unscaledDt) * static_cast<double>(desc_.sampleRate);
    // A hair below a whole frame counts as whole, so 1/60 s at 48 kHz is 800 frames every time.
    int64_t frames = static_cast<int64_t>(std::floor(pendingFrames_ + 1e-6));
    // Rounding up a hair can leave a tiny negative rest, which is cut to 0.
    pendingFrames_ = std::max(0.0, pendingFrames_ - static_cast<double>(frames));
    if (frames <= 0) return;
    CollectPlaying(playing_);
    // Only the newest ring-full can survive a long frame; the rest only moves the sources on.
    const int64_t kept =
        unheard_ ? 0 : std::min<int64_t>(frames, static_cast<int64_t>(ring_.capacityFrames()));
    // The skip comes before the mixing, so the ring ends up with the newest sound. With the
    // defaults a 0.6 s frame is 28800 frames against a ring of 24000: 4800 are skipped, then 24000
    // mixed.
    if (frames > kept) {
        for (AudioSource* s : playing_) s->Skip(frames - kept, desc_.sampleRate);
        rendered_ += frames - kept;
        frames = kept;
    }
    while (frames > 0) {
        int n = static_cast<int>(std::min<int64_t>(frames, kChunkFrames));
        // A source that ends in an earlier chunk stays in playing_; its MixInto then returns at
        // once.
        Mix(playing_, scratch_.data(), n, desc_.sampleRate, desc_.masterVolume);
        ring_.Write(scratch_.data(), static_cast<size_t>(n));
        frames -= n;
        rendered_ += n;
    }
    if (output_) output_->Drain(ring_);
}

void AudioMixer::Mix(std::span<AudioSource* const> sources, float* stereo, int frames, int sampleRate,
                     float master) {
    std::fill(stereo, stereo + 2 * static_cast<ptrdiff_t>(frames), 0.f);
    for (AudioSource* s : sources) s->MixInto(stereo, frames, sampleRate);
    for (int i = 0; i < 2 * frames; ++i) stereo[i] = std::clamp(stereo[i] * master, -1.f, 1.f);
}

}  // namespace engine
