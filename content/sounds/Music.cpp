// Music: short looping tunes, written on wrapping canvases so the loop point is seamless.
#include <algorithm>
#include <utility>

#include "content/sounds/SoundParts.h"
#include "engine/audio/Synth.h"
#include "game/core/Enums.h"

namespace content::sounds {

namespace {

using namespace engine::synth;

// Eight bars at 120 beats a minute over C, Am, F, G: a light, bouncy home tune.
std::shared_ptr<engine::AudioClip> BgmOne(int rate) {
    constexpr float kBeat = 0.5f;
    constexpr int kBars = 8;
    // 8 bars of 4 beats at half a second each make a 16 second loop.
    Synth s(rate, kBars * 4 * kBeat);
    s.SetWrap(true);

    // Each row is one bar and its lengths must add up to 4 beats, or all later notes slide against
    // the bass and drums, which are placed by bar number. The fourth row, for example, is 1.5 + .5
    // + .5 + .5 + 1. A pitch of -1 is a rest.
    const Note lead[] = {
        {76, .5f},  {79, .5f}, {84, 1},   {83, .5f}, {79, .5f}, {76, 1},  // C
        {81, .5f},  {76, .5f}, {72, 1},   {76, .5f}, {81, .5f}, {79, 1},  // Am
        {77, .5f},  {81, .5f}, {84, 1},   {81, .5f}, {77, .5f}, {81, 1},  // F
        {79, 1.5f}, {77, .5f}, {76, .5f}, {74, .5f}, {71, 1},             // G
        {84, .5f},  {83, .5f}, {79, .5f}, {76, .5f}, {79, 1},   {84, 1},  // C
        {84, .5f},  {83, .5f}, {81, .5f}, {76, .5f}, {81, 1},   {-1, 1},  // Am
        {81, .5f},  {79, .5f}, {77, .5f}, {81, .5f}, {84, 1},   {81, 1},  // F
        {83, 1},    {86, 1},   {79, 1},   {-1, 1},                        // G
    };
    Voice leadVoice{.wave = Wave::Square,
                    .volume = 0.11f,
                    .envelope = {0.005f, 0.12f, 0.5f, 0.06f},
                    .duty = 0.25f,
                    .vibratoRate = 5.5f,
                    .vibratoDepth = 0.06f};
    s.AddMelody(lead, leadVoice, kBeat, 0.f, 0.8f);

    // Roots of C, Am, F, G, twice; the chord tones above each root.
    const int roots[4] = {48, 45, 41, 43};
    // Row order must match the roots above, as one index picks from both. The first tone of each
    // chord is its root an octave up, such as 48 + 12 = 60.
    const int chords[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
    // Semitones above the root for the eight half-beat notes of a bar: 12 is the octave and 7 the
    // fifth. Over C this plays 48, 48, 60, 48, 48, 60, 55, 60.
    const int bassSteps[8] = {0, 0, 12, 0, 0, 12, 7, 12};
    Voice bass{.wave = Wave::Triangle, .volume = 0.32f, .envelope = {0.004f, 0.1f, 0.6f, 0.05f}};
    ToneDesc pad;
    pad.voice = {
        .wave = Wave::Sine, .volume = 0.05f, .envelope = {0.15f, 0.4f, 0.7f, 0.3f}, .overtone = 0.3f};
    // Stops 0.3 seconds short of the 2 second bar, which is the length of the release, so one
    // chord has faded just as the next begins.
    pad.hold = 4 * kBeat - 0.3f;
    for (int bar = 0; bar < kBars; ++bar) {
        // The four-chord pattern is played twice: bars 4 to 7 reuse entries 0 to 3.
        const int c = bar % 4;
        const float barStart = bar * 4 * kBeat;
        Note line[8];
        for (int i = 0; i < 8; ++i) line[i] = {roots[c] + bassSteps[i], .5f};
        s.AddMelody(line, bass, kBeat, barStart, 0.7f);
        const float tones[3] = {MidiToFrequency(static_cast<float>(chords[c][0])),
                                MidiToFrequency(static_cast<float>(chords[c][1])),
                                MidiToFrequency(static_cast<float>(chords[c][2]))};
        s.AddChord(tones, pad, barStart);

        for (int beat = 0; beat < 4; ++beat) {
            const float t = barStart + beat * kBeat;
            // Kick on the first and third beats, snare on the second and fourth.
            if (beat % 2 == 0) {
                ToneDesc kick;
                kick.voice = {.wave = Wave::Sine, .volume = 0.5f, .envelope = {0.001f, 0.12f, 0.f, 0.04f}};
                kick.frequency = 140.f;
                kick.endFrequency = 48.f;
                kick.hold = 0.12f;
                s.AddTone(kick, t);
            } else {
                NoiseDesc snare{.volume = 0.16f,
                                .envelope = {0.001f, 0.08f, 0.f, 0.05f},
                                .hold = 0.08f,
                                .cutoff = 5000.f,
                                .seed = static_cast<uint32_t>(100 + bar * 4 + beat)};
                s.AddNoise(snare, t);
            }
            NoiseDesc hat{.volume = 0.07f,
                          .envelope = {0.001f, 0.03f, 0.f, 0.02f},
                          .hold = 0.03f,
                          .cutoff = 7000.f,
                          .highPass = true,
                          .seed = static_cast<uint32_t>(500 + bar * 4 + beat)};
            // Half a beat late, so the hats fall between the kicks and snares.
            s.AddNoise(hat, t + kBeat / 2);
        }
    }
    return s.CreateClip("bgm_BGM_ONE", true);
}

}  // namespace

ClipList BuildMusic(int sampleRate) {
    ClipList clips(static_cast<size_t>(E_BGM::BGM_ONE) + 1);
    clips[static_cast<size_t>(E_BGM::BGM_ONE)] =
        engine::AudioClip::CreateLazy([sampleRate] { return BgmOne(sampleRate); });
    return clips;
}

}  // namespace content::sounds
