// Feedback sounds by FeedbackSound: short, quieter than the effects, so they answer every touch and
// hit without covering the fanfares.
#include <string>

#include "content/sounds/SoundParts.h"
#include "engine/audio/Synth.h"
#include "game/objects/FeedbackSound.h"

namespace content::sounds {

namespace {

using namespace engine::synth;

Envelope Hit(float decay, float release = 0.04f) {
    return {0.002f, decay, 0.f, release};
}

ToneDesc Tone(Voice voice, float from, float to, float hold) {
    ToneDesc t;
    t.voice = voice;
    t.frequency = from;
    t.endFrequency = to;
    t.hold = hold;
    return t;
}

// A soft, papery rustle that loops without a seam; its level follows the stroke. Nothing above a few
// kHz: a stroke is long, and a bright hiss would tire.
void Ink(Synth& s) {
    s.SetWrap(true);
    s.AddNoise({.volume = 0.5f,
                .envelope = {0.f, 0.f, 1.f, 0.f},
                .hold = s.length(),
                .cutoff = 300.f,
                .highPass = true,
                .topCutoff = 2500.f,
                .seed = 301},
               0.f);
}

// Two bright notes up: the prop is on the weapon.
void LinkProp(Synth& s) {
    Voice bell{.wave = Wave::Sine, .volume = 0.35f, .envelope = Hit(0.18f, 0.08f), .overtone = 0.3f};
    const Note up[] = {{84, 1}, {91, 2}};
    s.AddMelody(up, bell, 0.06f, 0.f, 0.9f);
}

// A solid click and a low note: the stroke holds the weapon base.
void LinkBase(Synth& s) {
    s.AddNoise({.volume = 0.4f, .envelope = Hit(0.02f), .hold = 0.02f, .cutoff = 4000.f, .seed = 311}, 0.f);
    Voice knock{.wave = Wave::Triangle, .volume = 0.45f, .envelope = Hit(0.16f)};
    s.AddTone(Tone(knock, 392.f, 330.f, 0.16f), 0.f);
}

// A hammer lands: a low, heavy thump.
void HitHammer(Synth& s) {
    Voice body{.wave = Wave::Sine, .volume = 0.8f, .envelope = Hit(0.16f)};
    s.AddTone(Tone(body, 160.f, 50.f, 0.16f), 0.f);
    s.AddNoise({.volume = 0.35f, .envelope = Hit(0.05f), .hold = 0.05f, .cutoff = 1500.f, .seed = 321}, 0.f);
}

// A sword lands: a quick slice with a thin ring.
void HitSword(Synth& s) {
    s.AddNoise({.volume = 0.4f,
                .envelope = Hit(0.07f),
                .hold = 0.07f,
                .cutoff = 2500.f,
                .endCutoff = 7000.f,
                .seed = 331},
               0.f);
    Voice ring{.wave = Wave::Sine, .volume = 0.16f, .envelope = Hit(0.2f, 0.1f), .overtone = 0.3f};
    s.AddTone(Tone(ring, 1320.f, 0.f, 0.2f), 0.02f);
}

// A spear lands: a short, pointed knock.
void HitSpear(Synth& s) {
    Voice poke{.wave = Wave::Triangle, .volume = 0.5f, .envelope = Hit(0.08f)};
    s.AddTone(Tone(poke, 700.f, 260.f, 0.08f), 0.f);
    s.AddNoise({.volume = 0.3f, .envelope = Hit(0.03f), .hold = 0.03f, .cutoff = 5000.f, .seed = 341}, 0.f);
}

// The player is hit: a dull, falling bump.
void HitTaken(Synth& s) {
    Voice bump{.wave = Wave::Sine, .volume = 0.7f, .envelope = Hit(0.2f)};
    s.AddTone(Tone(bump, 220.f, 90.f, 0.2f), 0.f);
    s.AddNoise({.volume = 0.25f, .envelope = Hit(0.08f), .hold = 0.08f, .cutoff = 800.f, .seed = 351}, 0.f);
}

// A counter: a sharp crack and a bright rising chord.
void Counter(Synth& s) {
    s.AddNoise({.volume = 0.45f, .envelope = Hit(0.04f), .hold = 0.04f, .cutoff = 6000.f, .seed = 361}, 0.f);
    ToneDesc chord =
        Tone({.wave = Wave::Triangle, .volume = 0.22f, .envelope = Hit(0.3f, 0.1f)}, 0.f, 0.f, 0.3f);
    const float fifth[] = {MidiToFrequency(79), MidiToFrequency(86)};
    s.AddChord(fifth, chord, 0.02f);
}

// The knock-out: a deep boom that falls away.
void KnockOut(Synth& s) {
    Voice boom{.wave = Wave::Sine, .volume = 0.8f, .envelope = {0.002f, 0.5f, 0.f, 0.1f}};
    s.AddTone(Tone(boom, 120.f, 35.f, 0.5f), 0.f);
    s.AddNoise({.volume = 0.3f,
                .envelope = {0.002f, 0.4f, 0.f, 0.1f},
                .hold = 0.4f,
                .cutoff = 1200.f,
                .endCutoff = 200.f,
                .seed = 371},
               0.f);
}

// The fail screen: three notes down, softly.
void Fail(Synth& s) {
    Voice sad{.wave = Wave::Triangle, .volume = 0.3f, .envelope = {0.01f, 0.2f, 0.5f, 0.15f}};
    const Note down[] = {{67, 1}, {63, 1}, {60, 2}};
    s.AddMelody(down, sad, 0.18f, 0.f, 0.85f);
}

// A button: a short, round tick.
void Button(Synth& s) {
    Voice tick{.wave = Wave::Sine, .volume = 0.5f, .envelope = Hit(0.04f, 0.02f)};
    s.AddTone(Tone(tick, 1100.f, 700.f, 0.04f), 0.f);
}

// A purchase: a register's double ding.
void Purchase(Synth& s) {
    Voice ding{.wave = Wave::Sine, .volume = 0.3f, .envelope = Hit(0.25f, 0.1f), .overtone = 0.4f};
    const Note two[] = {{88, 1}, {96, 3}};
    s.AddMelody(two, ding, 0.07f, 0.f, 0.95f);
}

// A refused purchase: a low double buzz.
void Refused(Synth& s) {
    Voice buzz{.wave = Wave::Triangle, .volume = 0.4f, .envelope = {0.005f, 0.05f, 0.7f, 0.03f}};
    const Note no[] = {{50, 1}, {-1, 0.4f}, {50, 1}};
    s.AddMelody(no, buzz, 0.09f, 0.f, 0.9f);
}

// A coin at the counter: a small bright clink.
void Coin(Synth& s) {
    Voice clink{.wave = Wave::Sine, .volume = 0.25f, .envelope = Hit(0.12f, 0.05f), .overtone = 0.5f};
    s.AddTone(Tone(clink, 1976.f, 0.f, 0.05f), 0.f);
    s.AddTone(Tone(clink, 2637.f, 0.f, 0.1f), 0.04f);
}

// A skin roll: a quick wooden tick, one a step of the roll.
void SkinRoll(Synth& s) {
    Voice wood{.wave = Wave::Triangle, .volume = 0.45f, .envelope = Hit(0.03f, 0.02f)};
    s.AddTone(Tone(wood, 880.f, 600.f, 0.03f), 0.f);
}

}  // namespace

ClipList BuildFeedbackSounds(int sampleRate) {
    // Below the weapon sounds' level: these come often and should never tire.
    constexpr float kFeedbackLoudness = 0.09f;
    struct Entry {
        FeedbackSound kind;
        const char* name;
        float seconds;
        void (*build)(Synth&);
    };
    const Entry entries[] = {
        {FeedbackSound::INK_FLOW, "ink_flow", 0.5f, Ink},
        {FeedbackSound::LINK_PROP, "link_prop", 0.3f, LinkProp},
        {FeedbackSound::LINK_BASE, "link_base", 0.25f, LinkBase},
        {FeedbackSound::HIT_HAMMER, "hit_hammer", 0.25f, HitHammer},
        {FeedbackSound::HIT_SWORD, "hit_sword", 0.3f, HitSword},
        {FeedbackSound::HIT_SPEAR, "hit_spear", 0.15f, HitSpear},
        {FeedbackSound::HIT_TAKEN, "hit_taken", 0.3f, HitTaken},
        {FeedbackSound::COUNTER, "counter", 0.4f, Counter},
        {FeedbackSound::KNOCK_OUT, "knock_out", 0.65f, KnockOut},
        {FeedbackSound::FAIL, "fail", 0.95f, Fail},
        {FeedbackSound::BUTTON, "button", 0.08f, Button},
        {FeedbackSound::PURCHASE, "purchase", 0.45f, Purchase},
        {FeedbackSound::PURCHASE_REFUSED, "purchase_refused", 0.35f, Refused},
        {FeedbackSound::COIN_ARRIVE, "coin_arrive", 0.22f, Coin},
        {FeedbackSound::SKIN_ROLL, "skin_roll", 0.06f, SkinRoll},
    };
    static_assert(std::size(entries) == static_cast<size_t>(FeedbackSound::COUNT));
    ClipList clips(std::size(entries));
    for (const Entry& entry : entries) {
        std::string name = std::string("feedback_") + entry.name;
        clips[static_cast<size_t>(entry.kind)] =
            CreateLazyClip(name, sampleRate, entry.seconds, [entry, name, sampleRate] {
                Synth s(sampleRate, entry.seconds);
                entry.build(s);
                s.SetLoudness(kFeedbackLoudness, 0.7f);
                return s.CreateClip(name, entry.kind == FeedbackSound::INK_FLOW);
            });
    }
    return clips;
}

}  // namespace content::sounds
