/*
 * Turns elapsed time into a whole number of stereo frames and renders them in chunks. Advance
 * gathers the playing sources, moves them and the voices past whatever will not be heard, then
 * mixes each chunk through volume, bus and clamp into the ring and lets the output drain it.
 * Sources and voices get the same frame counts in both phases, which keeps them in step.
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

AudioMixer::AudioMixer(Engine& engine, AudioMixerDesc desc)
    : engine_(engine),
      desc_(desc),
      ring_(static_cast<size_t>(std::max(1.f, desc.bufferSeconds * static_cast<float>(desc.sampleRate)))),
      voices_(desc.sampleRate),
      bus_(desc.sampleRate),
      scratch_(2 * static_cast<size_t>(kChunkFrames)) {
    INKDUEL_ASSERT(desc.sampleRate > 0, "AUDIO", "the mixer needs a sample rate");
}

AudioMixer::~AudioMixer() = default;

AudioMixer* AudioMixer::Of(Engine& engine) {
    return dynamic_cast<AudioMixer*>(engine.audioModule());
}

void AudioMixer::CollectPlaying(std::vector<AudioSource*>& out) {
    out.clear();
    engine_.ForEachLiveComponent<AudioSource>(ComponentKind::AudioSource, [&](AudioSource& s) {
        if (s.gameObject().activeInHierarchy() && s.enabled() && s.isPlaying()) out.push_back(&s);
    });
}

void AudioMixer::Advance(float unscaledDt) {
    // The fraction left over is carried on: at 44100 Hz, steps of 1/128 s are 344.53 frames each,
    // so the first renders 344 and the second 345.
    pendingFrames_ += std::max(0.f, unscaledDt) * static_cast<double>(desc_.sampleRate);
    // A hair below a whole frame counts as whole, so 1/60 s at 48 kHz is 800 frames every time.
    int64_t frames = static_cast<int64_t>(std::floor(pendingFrames_ + 1e-6));
    // The tolerance above can take a frame slightly early; without the floor of 0 that would leave
    // a negative remainder.
    pendingFrames_ = std::max(0.0, pendingFrames_ - static_cast<double>(frames));
    if (frames <= 0) return;
    CollectPlaying(playing_);
    // Only the newest ring-full can survive a long frame; the rest only moves the sources on.
    const int64_t kept =
        unheard_ ? 0 : std::min<int64_t>(frames, static_cast<int64_t>(ring_.capacityFrames()));
    // With the default half-second ring at 48 kHz, a 2 s frame skips 72000 frames and mixes the
    // last 24000.
    if (frames > kept) {
        for (AudioSource* s : playing_) s->Skip(frames - kept, desc_.sampleRate);
        voices_.Skip(frames - kept);
        rendered_ += frames - kept;
        frames = kept;
    }
    while (frames > 0) {
        int n = static_cast<int>(std::min<int64_t>(frames, kChunkFrames));
        float* block = scratch_.data();
        std::fill(block, block + 2 * static_cast<ptrdiff_t>(n), 0.f);
        for (AudioSource* s : playing_) s->MixInto(block, n, desc_.sampleRate);
        voices_.MixInto(block, n);
        // Volume comes before the bus, so the limiter judges the level that will be heard.
        for (int i = 0; i < 2 * n; ++i) block[i] *= desc_.masterVolume;
        if (desc_.masterBus) bus_.Process(block, n);
        for (int i = 0; i < 2 * n; ++i) block[i] = std::clamp(block[i], -1.f, 1.f);
        ring_.Write(scratch_.data(), static_cast<size_t>(n));
        frames -= n;
        rendered_ += n;
    }
    voices_.EndFrame();
    if (output_) output_->Drain(ring_);
}

}  // namespace engine
