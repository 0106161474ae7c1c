// SdlAudioDevice: plays the mixer's sound through SDL's default audio output. The frames the mixer
// wrote are queued after every frame (SDL_QueueAudio) on the main thread, so no game or engine code
// runs on SDL's audio thread. The queue is kept about two small device buffers ahead, so a touch is
// heard within a few hundredths of a second. Once opened the device belongs to the mixer and closes with it.
// It does not decide what is heard; that is the mixer's job.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/audio/AudioMixer.h"

namespace engine {

class Engine;

class SdlAudioDevice final : public IAudioOutput {
public:
    // Opens stereo output at the rate of the engine's AudioMixer and makes it the mixer's output.
    // False, with one log line, when the engine has no mixer or the machine no audio device; the game
    // then runs silent. Of what the mixer wrote before, the newest `keepSeconds` are played first (a
    // sound started just before the device opened is heard from its start); the rest is dropped.
    static bool Open(Engine& engine, float keepSeconds = 0);

    SdlAudioDevice(uint32_t device, int deviceBufferFrames);
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    void Drain(AudioRingBuffer& ring) override;
    // Frames queued and not yet taken by the device, and the size of the device's own buffer.
    size_t queuedFrames() const;
    int deviceBufferFrames() const { return deviceBufferFrames_; }

private:
    uint32_t device_;
    int deviceBufferFrames_;
    bool started_ = false;
    std::vector<float> buffer_;
};

}  // namespace engine
