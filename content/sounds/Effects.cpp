// Effect sounds: the battle's opening fanfare and the win jingle.
#include <algorithm>
#include <functional>
#include <utility>

#include "content/sounds/SoundParts.h"
#include "engine/audio/Synth.h"
#include "game/objects/SoundEnums.h"

namespace content::sounds {

namespace {

using namespace engine::synth;

// A drum hit, a short brass call and a cymbal: the fight is on.
void BattleIntro(Synth& s) {
    // The pitch drop from 190 to 55 makes the drum, and the noise burst at the same instant gives
    // it a sharp attack.
    ToneDesc tom;
    tom.voice = {.wave = Wave::Sine, .volume = 0.8f, .envelope = {0.002f, 0.2f, 0.f, 0.05f}};
    tom.frequency = 190.f;
    tom.endFrequency = 55.f;
    tom.hold = 0.22f;
    s.AddTone(tom, 0.f);
    NoiseDesc snap{.volume = 0.35f, .envelope = {0.001f, 0.06f, 0.f, 0.03f}, .hold = 0.06f, .cutoff = 3500.f};
    s.AddNoise(snap, 0.f);

    Voice brass{.wave = Wave::Square,
                .volume = 0.22f,
                .envelope = {0.01f, 0.08f, 0.7f, 0.06f},
                .duty = 0.3f,
                .overtone = 0.3f};
    // MIDI notes G, G and the C above, with lengths in steps of 0.12 s. Starting at 0.18 s, the
    // long C enters at 0.30 s.
    const Note call[] = {{67, 0.5f}, {67, 0.5f}, {72, 2.f}};
    s.AddMelody(call, brass, 0.12f, 0.18f, 0.8f);
    Voice held = brass;
    held.vibratoRate = 6.f;
    held.vibratoDepth = 0.15f;
    held.envelope = {0.02f, 0.2f, 0.6f, 0.25f};
    ToneDesc chord;
    chord.voice = held;
    // Set after the voice is copied, or held's louder volume would overwrite it. Three notes sound
    // together, so each is quieter than the call.
    chord.voice.volume = 0.12f;
    chord.hold = 0.45f;
    const float triad[] = {MidiToFrequency(60), MidiToFrequency(64), MidiToFrequency(67)};
    // The chord and the crash share the fixed start 0.42 s, while the last call note still sounds.
    // Changing the call's tempo does not move them.
    s.AddChord(triad, chord, 0.42f);

    NoiseDesc crash{.volume = 0.22f,
                    .envelope = {0.002f, 0.5f, 0.f, 0.2f},
                    .hold = 0.6f,
                    .cutoff = 2500.f,
                    .highPass = true,
                    .topCutoff = 5000.f,
                    .seed = 7};
    s.AddNoise(crash, 0.42f);
}

// A rising arpeggio into a bright held chord with a sparkle on top.
void GameClear(Synth& s) {
    Voice pluck{
        .wave = Wave::Triangle, .volume = 0.35f, .envelope = {0.003f, 0.15f, 0.3f, 0.12f}, .overtone = 0.35f};
    const Note run[] = {{72, 1}, {76, 1}, {79, 1}, {84, 1}};
    // Four steps of 0.085 s put end at 0.34 s. The bell chord and root start there and the sparkle
    // 0.05 s later, so a new tempo shifts them all, and the clip length in BuildEffects must still
    // cover them.
    float end = s.AddMelody(run, pluck, 0.085f, 0.f, 0.9f);

    ToneDesc bell;
    bell.voice = {.wave = Wave::Sine,
                  .volume = 0.2f,
                  .envelope = {0.005f, 0.5f, 0.35f, 0.35f},
                  .vibratoRate = 5.f,
                  .vibratoDepth = 0.08f,
                  .overtone = 0.5f};
    bell.hold = 0.65f;
    const float major[] = {MidiToFrequency(72), MidiToFrequency(76), MidiToFrequency(79),
                           MidiToFrequency(84)};
    s.AddChord(major, bell, end);
    ToneDesc root;
    root.voice = {.wave = Wave::Triangle, .volume = 0.3f, .envelope = {0.01f, 0.4f, 0.4f, 0.3f}};
    root.frequency = MidiToFrequency(48);
    root.hold = 0.7f;
    s.AddTone(root, end);

    Voice sparkle{.wave = Wave::Sine, .volume = 0.08f, .envelope = {0.001f, 0.06f, 0.f, 0.04f}};
    // The run's four notes two octaves higher, then the top pair once more.
    const Note twinkle[] = {{96, 1}, {100, 1}, {103, 1}, {108, 1}, {103, 1}, {108, 2}};
    s.AddMelody(twinkle, sparkle, 0.05f, end + 0.05f, 0.6f);
    s.AddEcho(0.11f, 0.25f);
}

}  // namespace

// The list is indexed by E_SFX value, so slots without an entry stay at their default.
ClipList BuildEffects(int sampleRate) {
    struct Entry {
        E_SFX sfx;
        const char* name;
        float seconds;
        void (*build)(Synth&);
    };
    const Entry entries[] = {
        {E_SFX::BATTLE_INTRO, "sfx_BATTLE_INTRO", 1.2f, BattleIntro},
        {E_SFX::GAME_CLEAR, "sfx_GAME_CLEAR", 1.45f, GameClear},
    };
    ClipList clips;
    for (const Entry& entry : entries) {
        size_t index = static_cast<size_t>(entry.sfx);
        // Taking the maximum lets entries come in any order: after index 5, an entry with index 2
        // leaves the size at 6 instead of cutting the list.
        clips.resize(std::max(clips.size(), index + 1));
        // The entry is captured by copy because the lambda may run after this function's local
        // table is gone. Its seconds value sizes both the lazy clip and the synth, which keeps the
        // two lengths equal.
        clips[index] = CreateLazyClip(entry.name, sampleRate, entry.seconds, [entry, sampleRate] {
            Synth s(sampleRate, entry.seconds);
            entry.build(s);
            return s.CreateClip(entry.name);
        });
    }
    return clips;
}

}  // namespace content::sounds
