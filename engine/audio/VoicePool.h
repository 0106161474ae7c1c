// VoicePool: sounds the mixer plays on voices of its own, outside every scene: short feedback sounds,
// held sounds that sound only while they are fed every frame (a stroke's ink), and the tails of
// channels that stopped while sounding, which fade out instead of ending in one sample. Voices are
// no components: they add nothing to any scene and move no channel's play position. The pool owns
// its voices; clips are shared.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/audio/AudioClip.h"

namespace engine {

struct VoiceDesc {
    std::shared_ptr<AudioClip> clip;
    float gain = 1.f;
    float pan = 0.f;  // -1 left .. 1 right
    float pitch = 1.f;
    bool loop = false;
    // Sounds only while fed (Feed) every mixed block; fades away when no longer fed.
    bool held = false;
};

// Names one voice; a stale id (its voice since reused) does nothing.
struct VoiceId {
    int slot = -1;
    uint32_t serial = 0;
};

class VoicePool {
public:
    static constexpr int kVoices = 16;
    // Every start and stop ramps over at least this long.
    static constexpr float kFadeSeconds = 0.025f;

    explicit VoicePool(int sampleRate);

    // Takes a free voice, or else the one that started longest ago.
    VoiceId Play(const VoiceDesc& desc);
    // A channel's sound from `position` (clip frames) on, fading from `gain` to silence.
    void PlayTail(const VoiceDesc& desc, double position);
    // Keeps a held voice sounding at `gain` for the next block.
    void Feed(VoiceId id, float gain, float pan);
    bool IsSounding(VoiceId id) const;
    // The position of a tail of `clip` still fading, which then goes: a channel carries the sound on.
    std::optional<double> TakeOverTail(const AudioClip& clip);
    int soundingCount() const;

    // Adds `frames` stereo frames of every voice into `stereo`.
    void MixInto(float* stereo, int frames);
    // Moves every voice on as MixInto would, unheard.
    void Skip(int64_t frames);
    // After a frame's blocks: a held voice not fed in it starts to fade.
    void EndFrame();

private:
    struct Voice {
        VoiceDesc desc;
        double position = 0;
        double step = 1;
        float gain = 0;  // now
        float target = 0;
        float ramp = 0;  // gain change a frame, > 0
        bool active = false;
        bool tail = false;
        bool fed = false;
        uint32_t serial = 0;
    };
    void RampTo(Voice& v, float target);
    // False once the voice is over.
    bool Settle(Voice& v);
    Voice* Find(VoiceId id);
    int FreeSlot() const;

    int sampleRate_;
    uint32_t nextSerial_ = 1;
    std::array<Voice, kVoices> voices_;
};

}  // namespace engine
