// Summon-weapon sounds by soundId. The first eight are shared by kinds of weapon (the sketch table
// points several sketches at one); the rest are there for sketches given a voice of their own.
#include <functional>
#include <string>

#include "content/sounds/SoundParts.h"
#include "engine/audio/Synth.h"

namespace content::sounds {

namespace {

using namespace engine::synth;

// Packs a voice, a pitch move and a hold into one description, leaving its other fields at their
// defaults. Callers pass 0 for `from` when the result goes to AddChord, which is given its
// frequencies separately.
ToneDesc Tone(Voice voice, float from, float to, float hold) {
    ToneDesc t;
    t.voice = voice;
    t.frequency = from;
    t.endFrequency = to;
    t.hold = hold;
    return t;
}

// A struck envelope: the sustain is 0, so the sound dies away over `decay` instead of being held.
// FeedbackSounds.cpp has its own Hit with a default release of 0.04; the unnamed namespaces keep
// the two apart, so a change here leaves the feedback sounds alone.
Envelope Hit(float decay, float release = 0.05f) {
    return {0.002f, decay, 0.f, release};
}

// 0: an engine revving up over a low rumble.
void Rumble(Synth& s) {
    Voice motor{.wave = Wave::Saw,
                .volume = 0.25f,
                .envelope = {0.02f, 0.5f, 0.5f, 0.15f},
                .vibratoRate = 22.f,
                .vibratoDepth = 0.6f};
    s.AddTone(Tone(motor, 70.f, 190.f, 0.55f), 0.f);
    s.AddNoise(
        {.volume = 0.25f, .envelope = {0.01f, 0.3f, 0.3f, 0.2f}, .hold = 0.5f, .cutoff = 400.f, .seed = 11},
        0.f);
}

// 1: a blade drawn through the air, ending in a ring.
void Swish(Synth& s) {
    s.AddNoise({.volume = 0.45f,
                .envelope = {0.05f, 0.1f, 0.6f, 0.1f},
                .hold = 0.2f,
                .cutoff = 800.f,
                .endCutoff = 7000.f,
                .seed = 21},
               0.f);
    Voice ring{.wave = Wave::Sine,
               .volume = 0.18f,
               .envelope = Hit(0.45f, 0.2f),
               .vibratoRate = 7.f,
               .vibratoDepth = 0.05f,
               .overtone = 0.4f};
    // The ring waits 0.2 s, the whole hold of the noise, so it comes in as the stroke ends. The
    // second tone is about a fifth higher (2349 / 1568 is near 1.5) and holds until 0.56 s, the
    // lower one until 0.65 s.
    s.AddTone(Tone(ring, 1568.f, 0.f, 0.45f), 0.2f);
    s.AddTone(Tone(ring, 2349.f, 0.f, 0.35f), 0.21f);
}

// 2: a quick thrust with a bright ping.
void Thrust(Synth& s) {
    Voice zip{.wave = Wave::Triangle, .volume = 0.35f, .envelope = {0.005f, 0.1f, 0.5f, 0.04f}};
    s.AddTone(Tone(zip, 300.f, 1200.f, 0.12f), 0.f);
    s.AddNoise({.volume = 0.2f, .envelope = Hit(0.1f), .hold = 0.1f, .cutoff = 3000.f, .seed = 31}, 0.f);
    Voice ping{.wave = Wave::Sine, .volume = 0.25f, .envelope = Hit(0.35f, 0.15f), .overtone = 0.3f};
    // Starts 0.01 s after the zip's 0.12 s hold and holds until 0.48 s, which leaves the rest of
    // the 0.6 s clip for the release.
    s.AddTone(Tone(ping, 1760.f, 0.f, 0.35f), 0.13f);
}

// 3: a springy, cheerful bounce.
void Boing(Synth& s) {
    Voice spring{.wave = Wave::Sine,
                 .volume = 0.4f,
                 .envelope = {0.005f, 0.3f, 0.4f, 0.15f},
                 .vibratoRate = 14.f,
                 .vibratoDepth = 1.5f};
    s.AddTone(Tone(spring, 220.f, 520.f, 0.4f), 0.f);
    Voice pop{.wave = Wave::Triangle, .volume = 0.25f, .envelope = Hit(0.1f)};
    const Note up[] = {{72, 1}, {79, 1}, {84, 1}};
    // Each note lasts one beat of 0.07 s, so they start at 0.4, 0.47 and 0.54 s, the first just as
    // the spring's hold runs out.
    s.AddMelody(up, pop, 0.07f, 0.4f);
}

// 4: an airy, wavering flutter.
void Flutter(Synth& s) {
    Voice air{.wave = Wave::Sine,
              .volume = 0.3f,
              .envelope = {0.08f, 0.3f, 0.6f, 0.25f},
              .vibratoRate = 9.f,
              .vibratoDepth = 0.8f,
              .overtone = 0.2f};
    s.AddTone(Tone(air, 660.f, 440.f, 0.6f), 0.f);
    // The high-pass at 2000 keeps the hiss above the tone, which slides from 660 down to 440.
    s.AddNoise({.volume = 0.12f,
                .envelope = {0.1f, 0.3f, 0.5f, 0.2f},
                .hold = 0.6f,
                .cutoff = 2000.f,
                .highPass = true,
                .seed = 41},
               0.f);
}

// 5: a power chord struck and left to ring.
void PowerChord(Synth& s) {
    ToneDesc string = Tone({.wave = Wave::Saw,
                            .volume = 0.16f,
                            .envelope = {0.003f, 0.6f, 0.25f, 0.25f},
                            .vibratoRate = 5.f,
                            .vibratoDepth = 0.05f},
                           0.f, 0.f, 0.65f);
    const float chord[] = {MidiToFrequency(40), MidiToFrequency(47), MidiToFrequency(52),
                           MidiToFrequency(59)};
    // A chord takes one start time for its whole span, so each string goes in as a span of one
    // note. The starts are 0, 0.012, 0.024 and 0.036 s, and the last string holds until about 0.69
    // s.
    for (int i = 0; i < 4; ++i) s.AddChord({chord + i, 1}, string, 0.012f * i);  // a strum, low to high
}

// 6: a magnetic zap that wobbles as it pulls.
void Zap(Synth& s) {
    Voice field{.wave = Wave::Square,
                .volume = 0.18f,
                .envelope = {0.005f, 0.2f, 0.6f, 0.12f},
                .duty = 0.4f,
                .vibratoRate = 18.f,
                .vibratoDepth = 2.f};
    s.AddTone(Tone(field, 900.f, 180.f, 0.5f), 0.f);
    Voice hum{.wave = Wave::Sine, .volume = 0.2f, .envelope = {0.02f, 0.3f, 0.5f, 0.1f}};
    s.AddTone(Tone(hum, 110.f, 0.f, 0.5f), 0.f);
}

// 7: a soft, squishy food thump.
void Squish(Synth& s) {
    Voice squash{.wave = Wave::Sine, .volume = 0.5f, .envelope = Hit(0.18f)};
    s.AddTone(Tone(squash, 320.f, 90.f, 0.18f), 0.f);
    s.AddNoise({.volume = 0.25f,
                .envelope = Hit(0.12f),
                .hold = 0.12f,
                .cutoff = 1200.f,
                .endCutoff = 300.f,
                .seed = 71},
               0.f);
    Voice blip{.wave = Wave::Triangle, .volume = 0.2f, .envelope = Hit(0.08f)};
    // Waits until the thump's 0.18 s hold is over, and rises where the thump falls, so it is heard
    // as a separate sound.
    s.AddTone(Tone(blip, 600.f, 900.f, 0.08f), 0.22f);
}

// 8: a two-tone horn.
void Horn(Synth& s) {
    Voice horn{.wave = Wave::Square, .volume = 0.16f, .envelope = {0.01f, 0.05f, 0.8f, 0.05f}, .duty = 0.45f};
    const float pair[] = {440.f, 554.f};
    s.AddChord(pair, Tone(horn, 0.f, 0.f, 0.16f), 0.f);
    // The first blast holds for 0.16 s and releases over 0.05 s, so a start at 0.24 s leaves a
    // short gap between the two.
    s.AddChord(pair, Tone(horn, 0.f, 0.f, 0.3f), 0.24f);
}

// 9: leaves rustling in a gust.
void Rustle(Synth& s) {
    // The bursts start 0.07 s apart and hold for 0.06 s, the last from 0.35 to 0.41 s. Each has
    // its own seed, 90 to 95, so they are not copies of one noise; the gust below uses 99, outside
    // that range.
    for (int i = 0; i < 6; ++i)
        s.AddNoise({.volume = 0.2f,
                    .envelope = Hit(0.06f, 0.03f),
                    .hold = 0.06f,
                    .cutoff = 6000.f,
                    .highPass = true,
                    .seed = static_cast<uint32_t>(90 + i)},
                   0.07f * i);
    s.AddNoise({.volume = 0.2f,
                .envelope = {0.1f, 0.2f, 0.5f, 0.15f},
                .hold = 0.4f,
                .cutoff = 500.f,
                .endCutoff = 2500.f,
                .seed = 99},
               0.f);
}

// 10: keys jingling on a ring.
void Jingle(Synth& s) {
    Voice bell{.wave = Wave::Sine, .volume = 0.14f, .envelope = Hit(0.2f, 0.1f), .overtone = 0.6f};
    const float freqs[] = {2637.f, 3136.f, 2794.f, 3520.f, 2960.f, 3951.f};
    // Tones start every 0.045 s but hold for 0.2 s, so up to five overlap. The last starts at
    // 0.225 s.
    for (int i = 0; i < 6; ++i) s.AddTone(Tone(bell, freqs[i], 0.f, 0.2f), 0.045f * i);
}

// 11: a harp run up a rose-sweet scale.
void Harp(Synth& s) {
    Voice pluck{.wave = Wave::Triangle, .volume = 0.22f, .envelope = Hit(0.4f, 0.2f), .overtone = 0.25f};
    const Note run[] = {{69, 1}, {72, 1}, {76, 1}, {79, 1}, {81, 1}, {84, 1}, {88, 2}};
    // The run is eight beats of 0.06 s, 0.48 s in all; the top note starts at 0.36 s and takes the
    // last two.
    s.AddMelody(run, pluck, 0.06f, 0.f, 1.f);
    s.AddEcho(0.09f, 0.2f);
}

// 12: a slide whistle going up and over.
void SlideWhistle(Synth& s) {
    Voice whistle{.wave = Wave::Sine,
                  .volume = 0.35f,
                  .envelope = {0.03f, 0.1f, 0.9f, 0.08f},
                  .vibratoRate = 6.f,
                  .vibratoDepth = 0.2f};
    s.AddTone(Tone(whistle, 500.f, 1500.f, 0.35f), 0.f);
    // Picks up at 1500, the pitch where the first slide stopped, 0.03 s after that slide's hold
    // ends.
    s.AddTone(Tone(whistle, 1500.f, 1100.f, 0.15f), 0.38f);
}

// 13: bubbly cheese blips.
void Bubbles(Synth& s) {
    Voice bubble{.wave = Wave::Sine, .volume = 0.3f, .envelope = Hit(0.06f, 0.03f)};
    const float starts[] = {300.f, 420.f, 360.f, 520.f, 450.f};
    // Each blip rises to 2.2 times its start, the first from 300 to 660. At 0.085 s apart with a
    // 0.06 s hold they stay distinct, and the last holds until 0.4 s of the 0.5 s clip.
    for (int i = 0; i < 5; ++i) s.AddTone(Tone(bubble, starts[i], starts[i] * 2.2f, 0.06f), 0.085f * i);
}

// 14: a heavy, meaty thud.
void Thud(Synth& s) {
    Voice body{.wave = Wave::Sine, .volume = 0.7f, .envelope = Hit(0.3f, 0.1f)};
    s.AddTone(Tone(body, 120.f, 40.f, 0.3f), 0.f);
    // Holds for only 0.08 s against the body's 0.3 s, so the noise colours the impact and the
    // falling tone carries the rest.
    s.AddNoise({.volume = 0.3f, .envelope = Hit(0.08f), .hold = 0.08f, .cutoff = 900.f, .seed = 141}, 0.f);
}

// 15: an icy chime.
void Chime(Synth& s) {
    Voice ice{.wave = Wave::Sine,
              .volume = 0.2f,
              .envelope = Hit(0.55f, 0.25f),
              .vibratoRate = 4.f,
              .vibratoDepth = 0.04f,
              .overtone = 0.5f};
    s.AddTone(Tone(ice, 2093.f, 0.f, 0.55f), 0.f);
    s.AddTone(Tone(ice, 2637.f, 0.f, 0.5f), 0.08f);
    // Each later tone holds 0.05 s less than the one before, so starts spread over 0.16 s end
    // close together, at 0.55, 0.58 and 0.61 s.
    s.AddTone(Tone(ice, 3136.f, 0.f, 0.45f), 0.16f);
    s.AddNoise({.volume = 0.05f,
                .envelope = Hit(0.3f),
                .hold = 0.3f,
                .cutoff = 8000.f,
                .highPass = true,
                .seed = 151},
               0.f);
}

// 16: a frog's croak.
void Croak(Synth& s) {
    Voice croak{.wave = Wave::Square,
                .volume = 0.18f,
                .envelope = {0.005f, 0.05f, 0.8f, 0.04f},
                .duty = 0.2f,
                .vibratoRate = 30.f,
                .vibratoDepth = 3.f};
    s.AddTone(Tone(croak, 180.f, 140.f, 0.13f), 0.f);
    // The first croak's hold ends at 0.13 s, so this one follows after a break, a little higher
    // and longer.
    s.AddTone(Tone(croak, 200.f, 150.f, 0.18f), 0.2f);
}

}  // namespace

// Wraps each builder in a lazy clip, so the synthesis sits in the lambda and the loop here only
// sets up names and lengths.
ClipList BuildWeaponSounds(int sampleRate) {
    // Weapon sounds repeat on every strike; one level keeps none of them jumping out.
    constexpr float kWeaponLoudness = 0.12f;
    struct Entry {
        const char* name;
        float seconds;
        std::function<void(Synth&)> build;
    };
    // The position in this table is the soundId, so moving or inserting a row gives existing
    // sketches another sound. `seconds` must cover the latest start plus its hold and release:
    // horn needs 0.24 + 0.3 + 0.05 = 0.59 s and gets 0.65.
    const Entry entries[] = {
        {"rumble", 0.8f, Rumble},
        {"swish", 0.8f, Swish},
        {"thrust", 0.6f, Thrust},
        {"boing", 0.75f, Boing},
        {"flutter", 0.9f, Flutter},
        {"power_chord", 0.95f, PowerChord},
        {"zap", 0.7f, Zap},
        {"squish", 0.4f, Squish},
        {"horn", 0.65f, Horn},
        {"rustle", 0.65f, Rustle},
        {"jingle", 0.6f, Jingle},
        {"harp", 0.9f, Harp},
        {"slide_whistle", 0.65f, SlideWhistle},
        {"bubbles", 0.5f, Bubbles},
        {"thud", 0.45f, Thud},
        {"chime", 0.95f, Chime},
        {"croak", 0.45f, Croak},
    };
    // Checks the number of rows but not their order. A new sound needs its row at the end and a
    // higher kSummonWeaponSoundCount.
    static_assert(std::size(entries) == kSummonWeaponSoundCount);
    ClipList clips;
    for (size_t i = 0; i < std::size(entries); ++i) {
        // The index keeps the name tied to the soundId: row 5 becomes "weapon_5_power_chord".
        std::string name = "weapon_" + std::to_string(i) + "_" + entries[i].name;
        clips.push_back(
            CreateLazyClip(name, sampleRate, entries[i].seconds, [entry = entries[i], name, sampleRate] {
                Synth s(sampleRate, entry.seconds);
                entry.build(s);
                // Comes after the builder has drawn every layer, so the volumes inside a builder
                // serve as the balance between its layers.
                s.SetLoudness(kWeaponLoudness);
                return s.CreateClip(name);
            }));
    }
    return clips;
}

}  // namespace content::sounds
