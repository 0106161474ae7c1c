// Synth: small deterministic sound generators for clips made at start-up: tones with envelopes and
// pitch sweeps, filtered noise bursts, chords and melodies, written onto a mono canvas of fixed length.
// The same calls always give the same samples (noise comes from a seeded generator). The canvas owns
// its samples until CreateClip copies them into a shared clip. Nothing here plays sound.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine::synth {

enum class Wave { Sine, Square, Triangle, Saw };

// Attack, decay to the sustain level while held, then release after the hold; seconds.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.1f;
    float sustain = 0.6f;
    float release = 0.08f;
};

// How a note sounds, apart from its pitch and length.
struct Voice {
    Wave wave = Wave::Sine;
    float volume = 0.4f;
    Envelope envelope;
    float duty = 0.5f;         // square waves: share of the period spent high
    float vibratoRate = 0.f;   // Hz
    float vibratoDepth = 0.f;  // semitones
    float overtone = 0.f;      // level of an added octave above (sine), for a brighter tone
};

struct ToneDesc {
    Voice voice;
    float frequency = 440.f;
    float endFrequency = 0.f;  // > 0: an exponential sweep to it over the hold
    float hold = 0.2f;         // seconds before the release starts
};

struct NoiseDesc {
    float volume = 0.3f;
    Envelope envelope;
    float hold = 0.1f;
    float cutoff = 6000.f;  // one-pole low-pass, Hz
    float endCutoff = 0.f;  // > 0: the cut-off sweeps to it over the hold
    bool highPass = false;  // keep what the filter removes instead (hiss, cymbals)
    float topCutoff = 0.f;  // > 0: a further low-pass that takes the harsh top off
    uint32_t seed = 1;
};

// One step of a melody: a MIDI note number (60 is middle C; below 0 a rest) lasting `beats`.
struct Note {
    int midi = -1;
    float beats = 1.f;
};

float MidiToFrequency(float midi);

// A mono clip `seconds` long at `sampleRate`, named `name`, that `make` synthesizes (on a canvas of that
// length) the first time its samples are read: it is played and timed before, without being made.
std::shared_ptr<AudioClip> CreateLazyClip(std::string name, int sampleRate, float seconds,
                                          std::function<std::shared_ptr<AudioClip>()> make);

// A mono canvas `seconds` long; everything added is summed and cut at the end.
class Synth {
public:
    Synth(int sampleRate, float seconds);
    // The frames of a canvas `seconds` long.
    static int Frames(int sampleRate, float seconds);

    int sampleRate() const { return sampleRate_; }
    float length() const { return static_cast<float>(samples_.size()) / static_cast<float>(sampleRate_); }
    const std::vector<float>& samples() const { return samples_; }

    // A loop canvas: what runs past the end goes on at the start, so the loop point never clicks.
    void SetWrap(bool wrap) { wrap_ = wrap; }

    void AddTone(const ToneDesc& tone, float at);
    void AddNoise(const NoiseDesc& noise, float at);
    // Every frequency with the same tone settings (the tone's own frequency is ignored).
    void AddChord(std::span<const float> frequencies, const ToneDesc& tone, float at);
    // Notes one after another from `at`, each held for `gate` of its length; answers the end time.
    float AddMelody(std::span<const Note> notes, const Voice& voice, float beatSeconds, float at,
                    float gate = 0.85f, int transpose = 0);
    // A feedback echo over the whole canvas.
    void AddEcho(float delaySeconds, float feedback);

    // Scales the whole canvas to an RMS level of `rms`, or less where the peak would pass `peak`, so a
    // family of sounds plays at one loudness.
    void SetLoudness(float rms, float peak = 0.9f);

    // Scales the canvas down to `peak` when it is louder; a one-shot also fades out its last
    // milliseconds so it never ends on a click. A loop keeps its edges, which must meet.
    std::shared_ptr<AudioClip> CreateClip(std::string name, bool loopable = false, float peak = 0.9f) const;

private:
    // The canvas slot of sample `i`, or -1 when it falls outside.
    long Slot(long i) const;

    int sampleRate_;
    std::vector<float> samples_;
    bool wrap_ = false;
};

}  // namespace engine::synth
