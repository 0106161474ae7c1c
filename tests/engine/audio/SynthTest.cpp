// The generators: repeatable, at the asked pitch and length, enveloped, and clips that neither clip
// nor click.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/Synth.h"

using namespace engine::synth;

namespace {

// Most canvases here last one second, so an index written as a fraction of kRate reads as a time:
// kRate / 5 is 0.2 s.
constexpr int kRate = 44100;

// Rising zero crossings a second: the pitch of a plain wave.
float MeasuredFrequency(const std::vector<float>& s, size_t from, size_t to) {
    int crossings = 0;
    // Counts steps from below zero to zero or above, so silence adds nothing. There is no bounds
    // check: to must be above from and within the samples. One crossing more or less shifts the
    // result by 1 / window length, about 3.3 Hz over 0.3 s.
    for (size_t i = from + 1; i < to; ++i) crossings += s[i - 1] < 0 && s[i] >= 0;
    return crossings * static_cast<float>(kRate) / static_cast<float>(to - from);
}

// The largest absolute sample in the range. The end is cut to the buffer, and an empty range gives
// 0, so a wrongly placed window would pass as silence.
float Peak(const std::vector<float>& s, size_t from, size_t to) {
    float p = 0;
    for (size_t i = from; i < to && i < s.size(); ++i) p = std::max(p, std::abs(s[i]));
    return p;
}

// Layers a sweep, noise, a melody with a rest and vibrato, and an echo on one canvas. Only the
// noise takes the seed.
Synth SomethingOfEverything(uint32_t seed) {
    Synth s(kRate, 1.f);
    ToneDesc sweep;
    sweep.voice.wave = Wave::Square;
    sweep.frequency = 200;
    sweep.endFrequency = 800;
    s.AddTone(sweep, 0.f);
    s.AddNoise({.envelope = {}, .hold = 0.3f, .cutoff = 2000.f, .endCutoff = 500.f, .seed = seed}, 0.2f);
    const Note tune[] = {{60, 1}, {-1, 1}, {67, 2}};
    s.AddMelody(tune, {.wave = Wave::Triangle, .envelope = {}, .vibratoRate = 5, .vibratoDepth = 0.3f}, 0.1f,
                0.4f);
    s.AddEcho(0.05f, 0.3f);
    return s;
}

TEST(SynthTest, SameCallsGiveTheSameSamples) {
    // Each call builds a fresh Synth, so equal samples show that no state is carried from one to
    // the next.
    EXPECT_EQ(SomethingOfEverything(5).samples(), SomethingOfEverything(5).samples());
    EXPECT_NE(SomethingOfEverything(5).samples(), SomethingOfEverything(6).samples());
}

struct WaveCase {
    const char* name;
    Wave wave;
    float frequency;
};

class SynthWaveTest : public ::testing::TestWithParam<WaveCase> {};

TEST_P(SynthWaveTest, ToneSoundsAtItsFrequencyForItsLength) {
    const WaveCase& c = GetParam();
    Synth s(kRate, 1.f);
    ToneDesc tone;
    tone.voice.wave = c.wave;
    // With this envelope the tone starts at 0.1 s, is held until 0.6 s and has released by 0.7 s.
    // The windows below sit inside those stretches, and the last starts at 0.71 s to leave a small
    // margin.
    tone.voice.envelope = {0.01f, 0.f, 1.f, 0.1f};
    tone.frequency = c.frequency;
    tone.hold = 0.5f;
    s.AddTone(tone, 0.1f);
    const auto& v = s.samples();
    EXPECT_NEAR(MeasuredFrequency(v, kRate / 5, kRate / 2), c.frequency, c.frequency * 0.02f);
    EXPECT_EQ(Peak(v, 0, kRate / 10), 0.f);                       // nothing before it starts
    EXPECT_GT(Peak(v, kRate / 5, kRate / 2), 0.3f);               // held at full level
    EXPECT_GT(Peak(v, kRate * 60 / 100, kRate * 62 / 100), 0.f);  // releasing
    EXPECT_EQ(Peak(v, kRate * 71 / 100, kRate), 0.f);             // released
}

INSTANTIATE_TEST_SUITE_P(Waves, SynthWaveTest,
                         ::testing::Values(WaveCase{"sine", Wave::Sine, 440.f},
                                           WaveCase{"square", Wave::Square, 220.f},
                                           WaveCase{"triangle", Wave::Triangle, 330.f},
                                           WaveCase{"saw", Wave::Saw, 523.25f}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(SynthTest, SweepEndsAtItsEndFrequency) {
    Synth s(kRate, 1.f);
    ToneDesc tone;
    tone.voice.envelope = {0.f, 0.f, 1.f, 0.f};
    tone.frequency = 200;
    tone.endFrequency = 1600;
    tone.hold = 1.f;
    s.AddTone(tone, 0.f);
    // A window of 0.05 s makes one crossing worth 20 Hz, and the pitch keeps rising inside it,
    // hence the wide tolerances.
    EXPECT_NEAR(MeasuredFrequency(s.samples(), 0, kRate / 20), 210.f, 30.f);
    EXPECT_NEAR(MeasuredFrequency(s.samples(), kRate - kRate / 20, kRate), 1550.f, 80.f);
}

TEST(SynthTest, MidiNumbersAreEqualTempered) {
    EXPECT_FLOAT_EQ(MidiToFrequency(69), 440.f);
    EXPECT_FLOAT_EQ(MidiToFrequency(81), 880.f);
    // Note 60 is nine semitones below 69: 440 * 2^(-9/12) = 261.63.
    EXPECT_NEAR(MidiToFrequency(60), 261.63f, 0.01f);
}

TEST(SynthTest, MelodyPlacesNotesAndRestsInTime) {
    Synth s(kRate, 1.f);
    const Note tune[] = {{69, 1}, {-1, 2}, {81, 1}};
    Voice v{.envelope = {0.f, 0.f, 1.f, 0.f}};
    // Four beats of 0.2 s end at 0.8 s. With a gate of 0.5 a one-beat note sounds for half its
    // beat: the first until 0.1 s, the second, after the two-beat rest, from 0.6 to 0.7 s.
    float end = s.AddMelody(tune, v, 0.2f, 0.f, 0.5f);
    EXPECT_FLOAT_EQ(end, 0.8f);
    const auto& x = s.samples();
    EXPECT_GT(Peak(x, 0, kRate / 10), 0.3f);                    // first note
    EXPECT_EQ(Peak(x, kRate * 11 / 100, kRate * 6 / 10), 0.f);  // gate gap and the rest
    EXPECT_NEAR(MeasuredFrequency(x, kRate * 6 / 10, kRate * 7 / 10), 880.f, 20.f);
}

TEST(SynthTest, WrappingCanvasCarriesTheTailToTheStart) {
    Synth loop(kRate, 1.f);
    loop.SetWrap(true);
    Synth once(kRate, 1.f);
    ToneDesc tone;
    tone.hold = 0.3f;
    // Held from 0.9 to 1.2 s on a one-second canvas. The wrapping canvas adds the part past the
    // end to its start; the other drops it.
    loop.AddTone(tone, 0.9f);
    once.AddTone(tone, 0.9f);
    EXPECT_GT(Peak(loop.samples(), 0, kRate / 10), 0.1f);
    EXPECT_EQ(Peak(once.samples(), 0, kRate / 10), 0.f);
}

TEST(SynthTest, ClipIsLimitedToItsPeakAndFadesOut) {
    Synth s(kRate, 0.5f);
    ToneDesc loud;
    loud.voice.volume = 3.f;
    loud.voice.envelope = {0.f, 0.f, 1.f, 0.f};
    // Held longer than the half-second canvas, so the tone is still sounding at the last sample
    // and only the fade can bring that to 0.
    loud.hold = 1.f;
    s.AddTone(loud, 0.f);
    auto clip = s.CreateClip("loud");
    EXPECT_EQ(clip->samples(), kRate / 2);
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_NEAR(Peak(clip->data(), 0, clip->data().size()), 0.9f, 1e-4f);
    EXPECT_EQ(clip->data().back(), 0.f);
    auto loop = s.CreateClip("loop", true);
    EXPECT_NE(loop->data().back(), 0.f);  // a loop's edges are left to meet
}

TEST(SynthTest, LoudnessMeetsItsLevelUnlessThePeakForbids) {
    // The first case is raised from an RMS of 0.07 to 0.2, the second lowered from 0.57. The third
    // asks for 0.8, which needs a peak of 1.13; the limit of 0.9 wins and leaves 0.64.
    struct Case {
        float volume, rms, peak;
        float expectedRms;
    };
    // A full-level sine has an RMS of 1/sqrt(2) of its peak.
    for (Case c : {Case{0.1f, 0.2f, 0.9f, 0.2f}, Case{0.8f, 0.2f, 0.9f, 0.2f},
                   Case{0.1f, 0.8f, 0.9f, 0.9f / std::sqrt(2.f)}}) {
        Synth s(kRate, 1.f);
        ToneDesc tone;
        tone.voice.volume = c.volume;
        tone.voice.envelope = {0.f, 0.f, 1.f, 0.f};
        // Fills the whole canvas at full level, so no silence pulls down the RMS measured over it.
        tone.hold = 1.f;
        s.AddTone(tone, 0.f);
        s.SetLoudness(c.rms, c.peak);
        double sum = 0;
        for (float v : s.samples()) sum += double(v) * v;
        EXPECT_NEAR(std::sqrt(sum / s.samples().size()), c.expectedRms, 2e-3) << c.volume << " " << c.rms;
        EXPECT_LE(Peak(s.samples(), 0, s.samples().size()), c.peak + 1e-4f);
    }
}

}  // namespace
