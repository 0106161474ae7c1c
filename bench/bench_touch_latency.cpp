// Touch to sound on the desktop, through SDL's queue on the wall clock at 60 frames a second: a touch
// at a random moment of a frame is handled at the next frame's start, its sound is mixed there and
// queued behind what waits for the device, which then plays its own buffer first. Counters give the
// median and the 90th percentile in milliseconds. SDL_AUDIODRIVER chooses the device (the dummy
// driver, which takes samples at the real rate, where there is no sound card).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <thread>
#include <vector>

#include "content/sounds/Sounds.h"
#include "engine/audio/AudioMixer.h"
#include "engine/backends/sdl/SdlAudioDevice.h"
#include "engine/core/Engine.h"
#include "game/objects/FeedbackSound.h"

namespace {

using Clock = std::chrono::steady_clock;

void BM_TouchToSound(benchmark::State& state) {
    engine::Engine engine;
    auto mixer = std::make_unique<engine::AudioMixer>(engine);
    engine::AudioMixer* raw = mixer.get();
    engine.SetAudioModule(std::move(mixer));
    if (!engine::SdlAudioDevice::Open(engine)) {
        state.SkipWithError("no SDL audio (try SDL_AUDIODRIVER=dummy)");
        return;
    }
    auto* device = dynamic_cast<engine::SdlAudioDevice*>(raw->output());
    content::SoundLibrary lib = content::BuildSounds(raw->sampleRate());
    auto click = lib.feedbackSfxs[static_cast<size_t>(FeedbackSound::BUTTON)];
    click->Prepare();
    const auto frame = std::chrono::microseconds(16667);
    const double rate = raw->sampleRate();
    std::mt19937 random(5);
    std::vector<double> latencies;
    for (auto _ : state) {
        auto next = Clock::now();
        for (int f = 0; f < 60 * 3; ++f)
            engine.Frame(1.f / 60.f), std::this_thread::sleep_until(next += frame);
        for (int touch = 0; touch < 240; ++touch) {
            // The touch comes somewhere in the frame before the one that handles it.
            double early = std::uniform_real_distribution<double>(0, 1)(random) * 16.667;
            raw->voices().Play({.clip = click});
            engine.Frame(1.f / 60.f);
            double handled = std::chrono::duration<double, std::milli>(Clock::now() - next).count();
            double waiting = static_cast<double>(device->queuedFrames()) - rate / 60.0;
            latencies.push_back(early + handled +
                                1000.0 * (std::max(0.0, waiting) + device->deviceBufferFrames()) / rate);
            std::this_thread::sleep_until(next += frame);
        }
    }
    std::sort(latencies.begin(), latencies.end());
    state.counters["median_ms"] = latencies[latencies.size() / 2];
    state.counters["p90_ms"] = latencies[latencies.size() * 9 / 10];
}
BENCHMARK(BM_TouchToSound)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
