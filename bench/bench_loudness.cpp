// Loudness (BS.1770 integrated, LUFS) and true peak (4x oversampled, dBTP) of what the game plays:
// the music alone at its default volume, each effect alone, and, given INKDUEL_BENCH_WAV (a 48 kHz
// 16-bit stereo capture, e.g. from StageSoundTest with INKDUEL_SOUND_CAPTURE), a played stage. The
// numbers are counters; the time is of no interest.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <numbers>
#include <vector>

#include "content/sounds/Sounds.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace {

// The filter coefficients in IntegratedLufs are valid at this rate only, so another rate needs new
// ones.
constexpr int kRate = 48000;

// A second-order filter with its coefficients scaled so that a0 is 1. It remembers the last two
// inputs and outputs, so each channel needs an instance of its own, fed in sample order.
struct Biquad {
    double b0, b1, b2, a1, a2;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double Run(double x) {
        double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        // The older value of each pair is overwritten first; the other way round, x2 and y2 would
        // just copy the newest sample.
        x2 = x1, x1 = x, y2 = y1, y1 = y;
        return y;
    }
};

// Integrated loudness of interleaved stereo at 48 kHz, gated as the recommendation says.
double IntegratedLufs(const std::vector<float>& stereo) {
    size_t frames = stereo.size() / 2;
    // Starts at zero and collects both channels' squared, filtered samples, left and right with
    // equal weight.
    std::vector<double> power(frames);
    for (int ch = 0; ch < 2; ++ch) {
        // Built inside the channel loop so that the right channel starts from silence, not from
        // the left one's last samples.
        Biquad shelf{1.53512485958697, -2.69169618940638, 1.19839281085285, -1.69065929318241,
                     0.73248077421585};
        Biquad high{1.0, -2.0, 1.0, -1.99004745483398, 0.99007225036621};
        for (size_t i = 0; i < frames; ++i) {
            double y = high.Run(shelf.Run(stereo[2 * i + ch]));
            power[i] += y * y;
        }
    }
    // Blocks of 400 ms (19200 frames) start every 100 ms (4800 frames), so neighbours overlap by
    // three quarters.
    const size_t block = kRate * 4 / 10, hop = block / 4;
    std::vector<double> blocks;
    // A tail too short for a whole block is dropped. A wave under 19200 frames gives no block at
    // all, and the result is then the floor, about -200.7.
    for (size_t at = 0; at + block <= frames; at += hop) {
        double sum = 0;
        for (size_t i = at; i < at + block; ++i) sum += power[i];
        blocks.push_back(sum / block);
    }
    // The clamp keeps digital silence from becoming the logarithm of zero.
    auto lufs = [](double p) { return -0.691 + 10 * std::log10(std::max(p, 1e-20)); };
    auto gatedMean = [&](double gate) {
        double sum = 0;
        int n = 0;
        for (double p : blocks)
            if (lufs(p) > gate) sum += p, ++n;
        return n ? sum / n : 0.0;
    };
    // Two passes: the blocks above -70 are averaged as power, then only those above that mean less
    // 10 count. A first mean of -20 puts the gate at -30; one of -65 would put it at -75, so -70
    // stays.
    double relative = lufs(gatedMean(-70)) - 10;
    return lufs(gatedMean(std::max(-70.0, relative)));
}

// The largest magnitude of the wave between and at the samples, from a 4x windowed-sinc oversampling.
double TruePeakDb(const std::vector<float>& stereo) {
    // The interpolation reads from 15 frames before i to 16 after it, so the loop's bounds keep it
    // inside the wave. The first and last 16 frames are therefore never measured as peaks
    // themselves, and a wave under 33 frames reports -180.
    const int taps = 16;
    size_t frames = stereo.size() / 2;
    double peak = 0;
    for (int ch = 0; ch < 2; ++ch)
        for (size_t i = taps; i + taps < frames; ++i) {
            peak = std::max(peak, double(std::abs(stereo[2 * i + ch])));
            for (int phase = 1; phase < 4; ++phase) {
                // t is 0.25, 0.5 or 0.75, so x is never zero and the sinc needs no special case
                // for a division by zero.
                double t = phase / 4.0, v = 0;
                for (int k = -taps + 1; k <= taps; ++k) {
                    double x = k - t;
                    double sinc = std::sin(std::numbers::pi * x) / (std::numbers::pi * x);
                    double window = 0.5 + 0.5 * std::cos(std::numbers::pi * x / taps);
                    v += stereo[2 * (i + k) + ch] * sinc * window;
                }
                peak = std::max(peak, std::abs(v));
            }
        }
    return 20 * std::log10(std::max(peak, 1e-9));
}

// `clip` alone through the game's mixer for `seconds`, at `volume`.
std::vector<float> Render(std::shared_ptr<engine::AudioClip> clip, float volume, float seconds, bool loop) {
    engine::Engine engine;
    auto mixer = std::make_unique<engine::AudioMixer>(engine);
    // The engine takes ownership below; the plain pointer stays good because moving the unique_ptr
    // does not move the mixer.
    engine::AudioMixer* raw = mixer.get();
    engine.SetAudioModule(std::move(mixer));
    auto* s = engine::GameObject::Create("source")->AddComponent<engine::AudioSource>();
    s->clip = std::move(clip);
    s->volume = volume;
    s->loop = loop;
    s->Play();
    std::vector<float> out;
    // Time advances in steps of 10 ms, so 16 seconds take 1600 steps; a last fraction of a step is
    // cut off.
    for (int f = 0; f < static_cast<int>(seconds * 100); ++f) {
        raw->Advance(0.01f);
        // The ring is emptied after each step. The resize comes before out.data() is taken, since
        // growing may move the buffer; a frame is two floats.
        size_t at = out.size();
        out.resize(at + 2 * raw->ring().bufferedFrames());
        raw->ring().Read(out.data() + at, raw->ring().bufferedFrames());
    }
    return out;
}

std::vector<float> ReadWav(const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<float> out;
    // Samples are read from byte 44, straight after a plain header that is not parsed, so rate and
    // format are the caller's promise. A file that cannot be opened gives an empty wave.
    for (size_t i = 44; i + 1 < bytes.size(); i += 2) {
        // Going through uint8_t stops a low byte of 0x80 or more from spreading its sign over the
        // high one. Bytes 00 80 make -32768, which becomes -1.0.
        int16_t v =
            static_cast<int16_t>(static_cast<uint8_t>(bytes[i]) | (static_cast<uint8_t>(bytes[i + 1]) << 8));
        out.push_back(v / 32768.f);
    }
    return out;
}

void Report(benchmark::State& state, const std::vector<float>& heard) {
    for (auto _ : state) benchmark::DoNotOptimize(heard.data());
    state.counters["LUFS"] = IntegratedLufs(heard);
    state.counters["dBTP"] = TruePeakDb(heard);
}

void BM_MusicLoudness(benchmark::State& state) {
    content::SoundLibrary lib = content::BuildSounds(kRate);
    Report(state, Render(lib.bgms[0], 0.7f, 16.f, true));
}
BENCHMARK(BM_MusicLoudness)->Iterations(1);

void BM_EffectLoudness(benchmark::State& state) {
    content::SoundLibrary lib = content::BuildSounds(kRate);
    auto clip = lib.sfxs[static_cast<size_t>(state.range(0))];
    Report(state, Render(clip, 1.f, clip->length() + 0.1f, false));
}
// Each Arg is an index into sfxs and is not checked there, so a new one needs a matching effect.
BENCHMARK(BM_EffectLoudness)->Arg(0)->Arg(1)->Iterations(1);

void BM_PlayedStageLoudness(benchmark::State& state) {
    const char* path = std::getenv("INKDUEL_BENCH_WAV");
    if (!path) {
        state.SkipWithError("set INKDUEL_BENCH_WAV to a capture");
        return;
    }
    Report(state, ReadWav(path));
}
BENCHMARK(BM_PlayedStageLoudness)->Iterations(1);

}  // namespace
