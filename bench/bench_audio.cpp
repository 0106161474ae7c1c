// Audio costs: synthesizing the game's sounds at start-up, and one frame's mix with busy channels.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "content/sounds/Sounds.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

static void BM_BuildSounds(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(content::BuildSounds());
}
BENCHMARK(BM_BuildSounds)->Unit(benchmark::kMillisecond);

// A scene of `range(0)` objects, four of them playing (music and three effects), one 60 Hz frame.
static void BM_MixFrame(benchmark::State& state) {
    engine::Engine engine;
    engine.SetAudioModule(std::make_unique<engine::AudioMixer>(engine));
    content::SoundLibrary lib = content::BuildSounds();
    for (int i = 0; i < state.range(0); ++i) engine::GameObject::Create("filler");
    auto play = [](std::shared_ptr<engine::AudioClip> clip) {
        auto* s = engine::GameObject::Create("source")->AddComponent<engine::AudioSource>();
        s->clip = std::move(clip);
        s->loop = true;
        s->Play();
    };
    play(lib.bgms[0]);
    for (int i = 0; i < 3; ++i) play(lib.summonWeaponSfxs[i]);
    for (auto _ : state) engine.Frame(1.f / 60.f);
}
BENCHMARK(BM_MixFrame)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Mixing alone: one 10 ms block of four playing channels.
static void BM_MixBlock10ms(benchmark::State& state) {
    engine::Engine engine;
    auto mixer = std::make_unique<engine::AudioMixer>(engine);
    engine::AudioMixer* raw = mixer.get();
    engine.SetAudioModule(std::move(mixer));
    content::SoundLibrary lib = content::BuildSounds();
    for (int i = 0; i < 4; ++i) {
        auto* s = engine::GameObject::Create("source")->AddComponent<engine::AudioSource>();
        s->clip = i == 0 ? lib.bgms[0] : lib.summonWeaponSfxs[static_cast<size_t>(i)];
        s->loop = true;
        s->Play();
    }
    for (auto _ : state) raw->Advance(0.01f);
}
BENCHMARK(BM_MixBlock10ms)->Unit(benchmark::kMicrosecond);

// The mix as a stage hears it: the music, three effects and four feedback sounds at once, made at the
// mixer's rate, through the master bus; one 10 ms block.
static void BM_MixBlock10msWithFeedback(benchmark::State& state) {
    engine::Engine engine;
    auto mixer = std::make_unique<engine::AudioMixer>(engine);
    engine::AudioMixer* raw = mixer.get();
    engine.SetAudioModule(std::move(mixer));
    content::SoundLibrary lib = content::BuildSounds(raw->sampleRate());
    for (int i = 0; i < 4; ++i) {
        auto* s = engine::GameObject::Create("source")->AddComponent<engine::AudioSource>();
        s->clip = i == 0 ? lib.bgms[0] : lib.summonWeaponSfxs[static_cast<size_t>(i)];
        s->loop = true;
        s->Play();
    }
    for (int i = 0; i < 4; ++i)
        raw->voices().Play({.clip = lib.feedbackSfxs[static_cast<size_t>(i)], .pan = 0.2f * i, .loop = true});
    for (auto _ : state) raw->Advance(0.01f);
}
BENCHMARK(BM_MixBlock10msWithFeedback)->Unit(benchmark::kMicrosecond);

// The music a bar at a time, as start-up makes it: the longest step, and the clip made at the end.
static void BM_MusicInParts(benchmark::State& state) {
    double longest = 0, finish = 0;
    for (auto _ : state) {
        content::SoundLibrary lib = content::BuildSounds(48000);
        for (bool done = false; !done;) {
            auto t0 = std::chrono::steady_clock::now();
            done = lib.MakeStep();
            longest = std::max(
                longest,
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        }
        auto t0 = std::chrono::steady_clock::now();
        lib.bgms[0]->Prepare();
        finish = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }
    state.counters["longest_step_ms"] = longest;
    state.counters["clip_ms"] = finish;
}
BENCHMARK(BM_MusicInParts)->Unit(benchmark::kMillisecond)->Iterations(5);

// The music made whole, as its first play does when nothing made it in parts.
static void BM_MusicWhole(benchmark::State& state) {
    for (auto _ : state) {
        content::SoundLibrary lib = content::BuildSounds(48000);
        lib.bgms[0]->Prepare();
    }
}
BENCHMARK(BM_MusicWhole)->Unit(benchmark::kMillisecond)->Iterations(5);
