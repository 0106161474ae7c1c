// AudioMixer: the engine's audio module. Once a frame it renders the unscaled frame time's worth of
// stereo frames from every playing source of the live scenes and from its own voices (feedback
// sounds, fading tails of stopped channels), summed and passed through the master bus (offset removed,
// peaks limited), into a ring buffer, which moves the sources' play positions on. An output (an audio device)
// installed with SetOutput drains the ring after every frame; without one the oldest frames are simply
// overwritten. A frame longer than the ring moves the sources on without mixing what could never be heard.
// The mixer owns the ring and the output; it never owns sources or clips.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioRingBuffer.h"
#include "engine/audio/MasterBus.h"
#include "engine/audio/VoicePool.h"
#include "engine/core/Modules.h"

namespace engine {

class AudioSource;
class Engine;

// A device the mixer feeds; Drain runs on the main thread right after the mixer wrote a frame's sound.
class IAudioOutput {
public:
    virtual ~IAudioOutput() = default;
    virtual void Drain(AudioRingBuffer& ring) = 0;
};

struct AudioMixerDesc {
    int sampleRate = 48000;
    float bufferSeconds = 0.5f;  // ring capacity
    float masterVolume = 1.f;
    // Off only to look at the plain sum of the channels.
    bool masterBus = true;
};

class AudioMixer final : public IAudioModule {
public:
    explicit AudioMixer(Engine& engine, AudioMixerDesc desc = {});
    ~AudioMixer() override;
    // The engine's mixer, or nullptr.
    static AudioMixer* Of(Engine& engine);

    void Advance(float unscaledDt) override;

    int sampleRate() const { return desc_.sampleRate; }
    float masterVolume() const { return desc_.masterVolume; }
    void SetMasterVolume(float v) { desc_.masterVolume = v; }
    AudioRingBuffer& ring() { return ring_; }
    // Frames rendered since creation.
    int64_t renderedFrames() const { return rendered_; }

    void SetOutput(std::unique_ptr<IAudioOutput> output) { output_ = std::move(output); }
    // Nobody listens (a simulated player): frames only move the sources on, as a long frame's unheard
    // part does, and the ring stays silent.
    void SetUnheard(bool unheard) { unheard_ = unheard; }
    bool unheard() const { return unheard_; }
    IAudioOutput* output() const { return output_.get(); }
    // The mixer's own voices.
    VoicePool& voices() { return voices_; }
    const MasterBus& masterBus() const { return bus_; }

private:
    void CollectPlaying(std::vector<AudioSource*>& out);

    Engine& engine_;
    AudioMixerDesc desc_;
    AudioRingBuffer ring_;
    std::unique_ptr<IAudioOutput> output_;
    VoicePool voices_;
    MasterBus bus_;
    double pendingFrames_ = 0;  // fraction of a frame carried to the next Advance
    int64_t rendered_ = 0;
    bool unheard_ = false;
    std::vector<float> scratch_;
    std::vector<AudioSource*> playing_;
};

}  // namespace engine
