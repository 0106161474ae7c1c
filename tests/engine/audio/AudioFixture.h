// An engine with the audio module installed, and clips whose samples make mixing easy to check.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "tests/support/FrameInput.h"

namespace audiotest {

constexpr float kFrame = 1.f / 60.f;
constexpr int kRate = 48000;  // 800 mixer frames a 60 Hz frame

// A mono clip holding one value throughout.
inline std::shared_ptr<engine::AudioClip> ConstantClip(float value, float seconds, int rate = kRate) {
    return engine::AudioClip::Create(
        "constant", std::vector<float>(static_cast<size_t>(std::lround(seconds * rate)), value), 1, rate);
}

class AudioTest : public ::testing::Test {
protected:
    engine::Engine engine;
    engine::AudioMixer* mixer = nullptr;

    AudioTest() {
        auto m = std::make_unique<engine::AudioMixer>(
            engine, engine::AudioMixerDesc{.sampleRate = kRate, .masterBus = false});  // the plain sum
        mixer = m.get();
        engine.SetAudioModule(std::move(m));
    }

    engine::AudioSource* MakeSource(std::shared_ptr<engine::AudioClip> clip,
                                    const std::string& name = "source") {
        auto* s = engine::GameObject::Create(name)->AddComponent<engine::AudioSource>();
        s->clip = std::move(clip);
        return s;
    }
    void Frames(int n, float dt = kFrame) { inkduel_test::Frames(engine, n, dt); }
    // Everything the mixer wrote since the last drain, interleaved L R.
    std::vector<float> DrainRing() {
        std::vector<float> out(2 * mixer->ring().bufferedFrames());
        mixer->ring().Read(out.data(), out.size() / 2);
        return out;
    }
};

}  // namespace audiotest
