// Music: short looping tunes, written on wrapping canvases so the loop point is seamless.
#include <algorithm>
#include <iterator>
#include <mutex>
#include <span>
#include <utility>

#include "content/sounds/SoundParts.h"
#include "engine/audio/Synth.h"
#include "game/objects/SoundEnums.h"

namespace content::sounds {

namespace {

using namespace engine::synth;

constexpr float kBeat = 0.5f;
constexpr int kBars = 8;

const Note kLead[] = {
    {76, .5f},  {79, .5f}, {84, 1},   {83, .5f}, {79, .5f}, {76, 1},  // C
    {81, .5f},  {76, .5f}, {72, 1},   {76, .5f}, {81, .5f}, {79, 1},  // Am
    {77, .5f},  {81, .5f}, {84, 1},   {81, .5f}, {77, .5f}, {81, 1},  // F
    {79, 1.5f}, {77, .5f}, {76, .5f}, {74, .5f}, {71, 1},             // G
    {84, .5f},  {83, .5f}, {79, .5f}, {76, .5f}, {79, 1},   {84, 1},  // C
    {84, .5f},  {83, .5f}, {81, .5f}, {76, .5f}, {81, 1},   {-1, 1},  // Am
    {81, .5f},  {79, .5f}, {77, .5f}, {81, .5f}, {84, 1},   {81, 1},  // F
    {83, 1},    {86, 1},   {79, 1},   {-1, 1},                        // G
};

// Eight bars at 120 beats a minute over C, Am, F, G: a light, bouncy home tune. Made a bar at a time,
// so start-up can spread the work over several frames or hand it to another thread; the canvas wraps,
// so the loop is seamless. The bars go in order whoever makes them, so the clip is always the same.
class BgmOne : public MusicInParts {
public:
    static constexpr const char* kName = "bgm_BGM_ONE";
    static constexpr float kSeconds = kBars * 4 * kBeat;

    explicit BgmOne(int rate) : canvas_(rate, kSeconds) { canvas_.SetWrap(true); }

    bool Step() override {
        std::lock_guard lock(mutex_);
        if (bar_ < kBars) AddBar(bar_++);
        return bar_ == kBars;
    }

    std::shared_ptr<engine::AudioClip> Finish() override {
        std::lock_guard lock(mutex_);
        while (bar_ < kBars) AddBar(bar_++);
        return canvas_.CreateClip(kName, true);
    }

private:
    void AddBar(int bar) {
        // The lead's notes that start in this bar; every bar of the lead holds four beats.
        size_t first = 0;
        float beats = 0;
        while (first < std::size(kLead) && beats < bar * 4.f - 1e-3f) beats += kLead[first++].beats;
        size_t last = first;
        for (float in = 0; last < std::size(kLead) && in < 4.f - 1e-3f; ++last) in += kLead[last].beats;
        Voice leadVoice{.wave = Wave::Square,
                        .volume = 0.11f,
                        .envelope = {0.005f, 0.12f, 0.5f, 0.06f},
                        .duty = 0.25f,
                        .vibratoRate = 5.5f,
                        .vibratoDepth = 0.06f};
        const float barStart = bar * 4 * kBeat;
        canvas_.AddMelody(std::span(kLead + first, last - first), leadVoice, kBeat, barStart, 0.8f);

        // Roots of C, Am, F, G, twice; the chord tones above each root.
        const int roots[4] = {48, 45, 41, 43};
        const int chords[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
        const int bassSteps[8] = {0, 0, 12, 0, 0, 12, 7, 12};
        Voice bass{.wave = Wave::Triangle, .volume = 0.32f, .envelope = {0.004f, 0.1f, 0.6f, 0.05f}};
        ToneDesc pad;
        pad.voice = {
            .wave = Wave::Sine, .volume = 0.05f, .envelope = {0.15f, 0.4f, 0.7f, 0.3f}, .overtone = 0.3f};
        pad.hold = 4 * kBeat - 0.3f;
        const int c = bar % 4;
        Note line[8];
        for (int i = 0; i < 8; ++i) line[i] = {roots[c] + bassSteps[i], .5f};
        canvas_.AddMelody(line, bass, kBeat, barStart, 0.7f);
        const float tones[3] = {MidiToFrequency(static_cast<float>(chords[c][0])),
                                MidiToFrequency(static_cast<float>(chords[c][1])),
                                MidiToFrequency(static_cast<float>(chords[c][2]))};
        canvas_.AddChord(tones, pad, barStart);

        for (int beat = 0; beat < 4; ++beat) {
            const float t = barStart + beat * kBeat;
            if (beat % 2 == 0) {
                ToneDesc kick;
                kick.voice = {.wave = Wave::Sine, .volume = 0.5f, .envelope = {0.001f, 0.12f, 0.f, 0.04f}};
                kick.frequency = 140.f;
                kick.endFrequency = 48.f;
                kick.hold = 0.12f;
                canvas_.AddTone(kick, t);
            } else {
                NoiseDesc snare{.volume = 0.16f,
                                .envelope = {0.001f, 0.08f, 0.f, 0.05f},
                                .hold = 0.08f,
                                .cutoff = 5000.f,
                                .seed = static_cast<uint32_t>(100 + bar * 4 + beat)};
                canvas_.AddNoise(snare, t);
            }
            NoiseDesc hat{.volume = 0.07f,
                          .envelope = {0.001f, 0.03f, 0.f, 0.02f},
                          .hold = 0.03f,
                          .cutoff = 7000.f,
                          .highPass = true,
                          .topCutoff = 12000.f,
                          .seed = static_cast<uint32_t>(500 + bar * 4 + beat)};
            canvas_.AddNoise(hat, t + kBeat / 2);
        }
    }

    std::mutex mutex_;  // Step and Finish may be called from two threads
    Synth canvas_;
    int bar_ = 0;
};

}  // namespace

ClipList BuildMusic(int sampleRate, std::vector<std::shared_ptr<MusicInParts>>& inParts) {
    ClipList clips(static_cast<size_t>(E_BGM::BGM_ONE) + 1);
    auto bgmOne = std::make_shared<BgmOne>(sampleRate);
    inParts.push_back(bgmOne);
    clips[static_cast<size_t>(E_BGM::BGM_ONE)] =
        CreateLazyClip(BgmOne::kName, sampleRate, BgmOne::kSeconds, [bgmOne] { return bgmOne->Finish(); });
    return clips;
}

}  // namespace content::sounds
