/*
 * Paints tones, filtered noise, melodies and echoes onto a mono canvas of float samples and turns
 * the result into a clip. The tone and noise painters add to what is already there, with Slot
 * deciding where a sample lands or whether it is dropped; chords and melodies are built from
 * tones. AddEcho and SetLoudness work on the canvas as it stands, so they belong after the sounds
 * they are to affect. CreateClip works on a copy, so painting may go on afterwards.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Assert.h"

namespace engine::synth {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Level of the attack-decay-sustain part at `t` seconds into the hold.
float HeldLevel(const Envelope& e, float t) {
    if (t < e.attack) return e.attack > 0 ? t / e.attack : 1.f;
    t -= e.attack;
    if (t < e.decay) return 1.f - (1.f - e.sustain) * (t / e.decay);
    return e.sustain;
}

float EnvelopeAt(const Envelope& e, float hold, float t) {
    if (t < hold) return HeldLevel(e, t);
    if (e.release <= 0) return 0.f;
    float r = (t - hold) / e.release;
    // Release falls from the level reached when the hold ended, even inside the attack: with
    // attack 0.1 s and hold 0.05 s it starts at 0.5.
    return r >= 1.f ? 0.f : HeldLevel(e, hold) * (1.f - r);
}

// Sine of a phase in cycles (0..1) from a table: the library sine was most of the start-up cost.
float TableSin(double phase) {
    constexpr int kSize = 4096;
    static const std::vector<float> table = [] {
        // One entry more than the period, so that i + 1 stays in the table for a phase just under
        // 1; callers keep the phase below 1.
        std::vector<float> t(kSize + 1);
        for (int i = 0; i <= kSize; ++i) t[i] = static_cast<float>(std::sin(kTwoPi * i / kSize));
        return t;
    }();
    double x = phase * kSize;
    int i = static_cast<int>(x);
    float frac = static_cast<float>(x - i);
    return table[i] + (table[i + 1] - table[i]) * frac;
}

// Smooths the jump of a square or saw wave at phase 0 over one sample each side (poly-BLEP), so high
// notes do not fold back as harsh, out-of-tune overtones.
double Blep(double phase, double step) {
    // The correction climbs to 1 just before the jump and starts at -1 on it, so a square's -1 and
    // 1 meet at 0.
    if (phase < step) {
        double t = phase / step;
        return t + t - t * t - 1.0;
    }
    if (phase > 1.0 - step) {
        double t = (phase - 1.0) / step;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// `phase` in cycles (0..1), `step` the phase advance of one sample.
float WaveAt(Wave wave, double phase, double step, float duty) {
    switch (wave) {
        case Wave::Sine:
            return TableSin(phase);
        case Wave::Square: {
            // Distance past the falling edge, brought into 0..1: with duty 0.25, phase 0.1 gives
            // 0.85. That edge goes down, so its correction is subtracted.
            double falling = phase - duty < 0 ? phase - duty + 1.0 : phase - duty;
            double s = (phase < duty ? 1.0 : -1.0) + Blep(phase, step) - Blep(falling, step);
            // Less or more than half the period high leaves an offset; taken off, the wave centres on 0.
            return static_cast<float>(s - (2.0 * duty - 1.0));
        }
        case Wave::Triangle:
            return static_cast<float>(phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase);
        case Wave::Saw:
            return static_cast<float>(2 * phase - 1 - Blep(phase, step));
    }
    return 0.f;
}

// xorshift32: small, fast and the same everywhere.
struct NoiseSource {
    uint32_t state;
    // A state of 0 would stay 0 for ever, so a zero seed is replaced.
    explicit NoiseSource(uint32_t seed) : state(seed ? seed : 0x9e3779b9u) {}
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state) / 2147483648.f - 1.f;
    }
};

}  // namespace

float MidiToFrequency(float midi) {
    // Twelve steps double the frequency: 69 gives 440, 81 gives 880.
    return 440.f * std::pow(2.f, (midi - 69.f) / 12.f);
}

Synth::Synth(int sampleRate, float seconds)
    : sampleRate_(sampleRate), samples_(static_cast<size_t>(Frames(sampleRate, seconds))) {
    INKDUEL_ASSERT(sampleRate > 0, "AUDIO", "a canvas needs a sample rate");
}

int Synth::Frames(int sampleRate, float seconds) {
    // The canvas and the shape promised by CreateLazyClip both get their length here, so equal
    // arguments give equal frame counts.
    return static_cast<int>(static_cast<size_t>(std::max(0.f, seconds) * sampleRate));
}

std::shared_ptr<AudioClip> CreateLazyClip(std::string name, int sampleRate, float seconds,
                                          std::function<std::shared_ptr<AudioClip>()> make) {
    // The maker has to build its clip with this name, rate and length, or the check on making the
    // clip fails.
    return AudioClip::CreateLazy({.name = std::move(name),
                                  .channels = 1,
                                  .frequency = sampleRate,
                                  .frames = Synth::Frames(sampleRate, seconds)},
                                 std::move(make));
}

long Synth::Slot(long i) const {
    const long n = static_cast<long>(samples_.size());
    if (i >= 0 && i < n) return i;
    if (n == 0 || !wrap_) return -1;
    // The remainder of a negative index is negative, hence the second step: on 1000 samples, -3
    // gives 997 and 1005 gives 5.
    return ((i % n) + n) % n;
}

void Synth::AddTone(const ToneDesc& tone, float at) {
    const Voice& v = tone.voice;
    const float total = tone.hold + v.envelope.release;
    const long start = std::lround(at * sampleRate_);
    const long count = static_cast<long>(total * sampleRate_);
    const double dt = 1.0 / sampleRate_;
    const bool sweep = tone.endFrequency > 0 && tone.hold > 0;
    // An exponential sweep is a constant factor a sample until the hold ends.
    const long sweepSamples = sweep ? static_cast<long>(tone.hold * sampleRate_) : 0;
    // Equal ratios, not equal steps: from 220 to 880 over 1000 samples, sample 500 is at 440. The
    // 1 guards against a hold shorter than one sample.
    const double sweepStep =
        sweep ? std::exp(std::log(tone.endFrequency / tone.frequency) / std::max(1L, sweepSamples)) : 1.0;
    double f = tone.frequency;
    // Phases are added up sample by sample, so a changing frequency bends the wave without a jump.
    double phase = 0, phase2 = 0, vibratoPhase = 0;
    for (long i = 0; i < count; ++i) {
        long slot = Slot(start + i);
        // Before the canvas begins the loop goes on without writing, so the tone enters at its
        // right phase; past the end nothing more can land.
        if (slot < 0 && start + i >= 0) break;
        float t = static_cast<float>(i * dt);
        double fNow = f;
        if (v.vibratoDepth > 0) {
            // Depth counts in semitones: a depth of 1 swings the frequency by a factor of 2^(1/12)
            // up and down.
            fNow *= std::exp2(v.vibratoDepth / 12.f * TableSin(vibratoPhase));
            vibratoPhase += v.vibratoRate * dt;
            if (vibratoPhase >= 1.0) vibratoPhase -= std::floor(vibratoPhase);
        }
        float s = WaveAt(v.wave, phase, fNow * dt, v.duty);
        if (v.overtone > 0) s += v.overtone * TableSin(phase2);
        if (slot >= 0) samples_[slot] += s * v.volume * EnvelopeAt(v.envelope, tone.hold, t);
        phase += fNow * dt;
        if (phase >= 1.0) phase -= std::floor(phase);
        phase2 += 2 * fNow * dt;
        if (phase2 >= 1.0) phase2 -= std::floor(phase2);
        if (i < sweepSamples) f *= sweepStep;
    }
}

void Synth::AddNoise(const NoiseDesc& noise, float at) {
    const float total = noise.hold + noise.envelope.release;
    const long start = std::lround(at * sampleRate_);
    const long count = static_cast<long>(total * sampleRate_);
    const double dt = 1.0 / sampleRate_;
    const bool sweep = noise.endCutoff > 0 && noise.hold > 0;
    auto filterFactor = [&](double fc) { return static_cast<float>(1.0 - std::exp(-kTwoPi * fc * dt)); };
    NoiseSource source(noise.seed);
    float low = 0, top = 0, top2 = 0;
    float a = filterFactor(noise.cutoff);
    const float topFactor = noise.topCutoff > 0 ? filterFactor(noise.topCutoff) : 0.f;
    for (long i = 0; i < count; ++i) {
        long slot = Slot(start + i);
        if (slot < 0 && start + i >= 0) break;
        double t = i * dt;
        // The cutoff glides by equal ratios, 4000 to 1000 passing 2000 halfway, and stays at its
        // end through the release.
        if (sweep)
            a = filterFactor(noise.cutoff * std::exp(std::log(noise.endCutoff / noise.cutoff) *
                                                     std::min(1.0, t / noise.hold)));
        float x = source.Next();
        low += a * (x - low);
        float s = noise.highPass ? x - low : low;
        if (noise.topCutoff > 0) {
            // Two passes of the same filter cut the top more steeply than one.
            top += topFactor * (s - top);
            top2 += topFactor * (top - top2);
            s = top2;
        }
        if (slot >= 0)
            samples_[slot] +=
                s * noise.volume * EnvelopeAt(noise.envelope, noise.hold, static_cast<float>(t));
    }
}

void Synth::AddChord(std::span<const float> frequencies, const ToneDesc& tone, float at) {
    for (float f : frequencies) {
        // A sweep's end frequency is copied too, so all notes of the chord glide to the same
        // pitch.
        ToneDesc one = tone;
        one.frequency = f;
        AddTone(one, at);
    }
}

float Synth::AddMelody(std::span<const Note> notes, const Voice& voice, float beatSeconds, float at,
                       float gate, int transpose) {
    float t = at;
    for (const Note& n : notes) {
        float seconds = n.beats * beatSeconds;
        if (n.midi >= 0) {
            ToneDesc tone;
            tone.voice = voice;
            tone.frequency = MidiToFrequency(static_cast<float>(n.midi + transpose));
            // Gate shortens the sound, not the step: 2 beats of 0.25 s at gate 0.8 hold for 0.4 s,
            // yet the next note starts after 0.5 s.
            tone.hold = seconds * gate;
            AddTone(tone, t);
        }
        t += seconds;
    }
    return t;
}

void Synth::AddEcho(float delaySeconds, float feedback) {
    const size_t delay = static_cast<size_t>(delaySeconds * sampleRate_);
    if (delay == 0) return;
    // Earlier results are read again, so echoes repeat: at feedback 0.5 a click of 1 returns at
    // 0.5, 0.25, 0.125. Echoes past the canvas end are lost, even when wrapping.
    for (size_t i = delay; i < samples_.size(); ++i) samples_[i] += samples_[i - delay] * feedback;
}

void Synth::SetLoudness(float rms, float peak) {
    double sum = 0;
    float loudest = 0;
    for (float s : samples_) {
        sum += static_cast<double>(s) * s;
        loudest = std::max(loudest, std::abs(s));
    }
    if (samples_.empty() || loudest == 0.f) return;
    float current = static_cast<float>(std::sqrt(sum / samples_.size()));
    // The smaller scale wins: measured rms 0.1 and peak 0.5 against targets 0.2 and 0.8 give 2 and
    // 1.6, so 1.6 is used.
    float scale = std::min(rms / current, peak / loudest);
    for (float& s : samples_) s *= scale;
}

std::shared_ptr<AudioClip> Synth::CreateClip(std::string name, bool loopable, float peak) const {
    std::vector<float> out = samples_;
    float loudest = 0;
    for (float s : out) loudest = std::max(loudest, std::abs(s));
    if (loudest > peak) {
        float scale = peak / loudest;
        for (float& s : out) s *= scale;
    }
    if (!loopable) {
        // The last 5 ms, 240 samples at 48 kHz, ramp down to 0 so the end does not click; a
        // loopable clip skips this, as the ramp would leave a dip at each repeat.
        size_t fade = std::min(out.size(), static_cast<size_t>(0.005f * sampleRate_));
        for (size_t i = 0; i < fade; ++i) out[out.size() - 1 - i] *= static_cast<float>(i) / fade;
    }
    return AudioClip::Create(std::move(name), std::move(out), 1, sampleRate_);
}

}  // namespace engine::synth
