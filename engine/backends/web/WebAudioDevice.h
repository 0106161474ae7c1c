// WebAudioDevice: plays the mixer's sound through the page's Web Audio context. After every frame the
// frames the mixer wrote are handed to the page, which schedules them back to back. Browsers start the
// context suspended; the page resumes it on the first touch or click, and until then the sound is
// dropped rather than queued, so it never lags behind the picture.
#pragma once
#include <vector>

#include "engine/audio/AudioMixer.h"

namespace engine {

class Engine;

class WebAudioDevice final : public IAudioOutput {
public:
    // Makes the page's audio the output of the engine's AudioMixer; false (one log line) without a
    // mixer or without Web Audio in the browser.
    static bool Open(Engine& engine);

    explicit WebAudioDevice(int sampleRate) : sampleRate_(sampleRate) {}
    void Drain(AudioRingBuffer& ring) override;

private:
    int sampleRate_;
    std::vector<float> buffer_;
};

}  // namespace engine
