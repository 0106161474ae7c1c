// The game's sounds, synthesized at start-up: one clip per E_SFX member, one short looping tune per
// E_BGM member and the summon-weapon sounds indexed by the sketch table's soundId. Building is
// deterministic and takes well under a tenth of a second natively (bench_audio); the library owns
// nothing but shared clips.
#pragma once
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"

class SoundManager;

namespace content {

using ClipList = std::vector<std::shared_ptr<engine::AudioClip>>;

// A clip made a part at a time: Step makes the next part (true once all are made); Finish makes
// what is left and gives the clip. Both may be called from different threads.
class MusicInParts {
public:
    virtual ~MusicInParts() = default;
    virtual bool Step() = 0;
    virtual std::shared_ptr<engine::AudioClip> Finish() = 0;
};

struct SoundLibrary {
    ClipList bgms;              // by E_BGM
    ClipList sfxs;              // by E_SFX
    ClipList summonWeaponSfxs;  // by soundId
    ClipList feedbackSfxs;      // by FeedbackSound
    // The music, made in parts by MakeStep, or whole the first time it plays.
    std::vector<std::shared_ptr<MusicInParts>> inParts;

    // Makes the next part of the music; true once nothing is left to make.
    bool MakeStep() const;
};

constexpr int kSoundSampleRate = 44100;
// One per sketch of the sketch table, at least.
constexpr int kSummonWeaponSoundCount = 17;

SoundLibrary BuildSounds(int sampleRate = kSoundSampleRate);
// The two halves of BuildSounds, for a builder that starts the music before the rest: the music
// (bgms and its parts) and every other sound.
void AddMusic(SoundLibrary& library, int sampleRate);
void AddEffects(SoundLibrary& library, int sampleRate);
// Hands the library's clips to a scene's sound manager.
void AssignSounds(const SoundLibrary& library, SoundManager& manager);

}  // namespace content
