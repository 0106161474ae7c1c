// SoundManager: plays the music on one looping channel and effects on a pool of three channels; a new
// effect takes a free channel, or else the one furthest through its sound. The clip lists are scene
// content filled by the scene builder; the channels are child objects created at the first frame.
// Music and effect volumes live in the settings store ("volumeBGM", "volumeSFX"). It does not decide
// when a sound plays (its callers do) nor mix anything (the engine's audio module does).
// Feedback sounds play on the mixer's own voices, never on the three effect channels, at the effect
// volume and panned by where on screen they happen; they leave the scene as it is.
#pragma once
#include <array>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/VoicePool.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec.h"
#include "game/core/Singleton.h"
#include "game/objects/FeedbackSound.h"
#include "game/objects/SoundEnums.h"

class SoundManager : public Singleton<SoundManager> {
public:
    INKDUEL_COMPONENT(SoundManager)
    static constexpr int SFX_SOURCE_COUNT = 3;
    // The volumes in the settings store, with the values a new installation hears.
    static constexpr const char* kVolumeBgmKey = "volumeBGM";
    static constexpr const char* kVolumeSfxKey = "volumeSFX";
    static constexpr float kDefaultBgmVolume = 0.7f;
    static constexpr float kDefaultSfxVolume = 1.f;
    static float GetBGMVolume();
    static float GetSFXVolume();

    std::vector<std::shared_ptr<engine::AudioClip>> bgms;              // by E_BGM
    std::vector<std::shared_ptr<engine::AudioClip>> sfxs;              // by E_SFX
    std::vector<std::shared_ptr<engine::AudioClip>> summonWeaponSfxs;  // by the sketch's soundId
    std::vector<std::shared_ptr<engine::AudioClip>> feedbackSfxs;      // by FeedbackSound

    engine::Ref<engine::AudioSource> bgmSource;
    std::array<engine::Ref<engine::AudioSource>, SFX_SOURCE_COUNT> sfxSource;

    void Start() override {
        Init();
        if (playBgmOnStart) ContinueBGM(E_BGM::BGM_ONE);
    }
    // The scene's music starts with it (going on where the last scene's left off); nothing in the
    // stage flow starts or stops it.
    bool playBgmOnStart = false;
    void Init();

    void PlaySFX(E_SFX type) { PlaySFX(type, false, 1.f); }
    void PlaySFX(E_SFX type, bool loop, float pitch);
    void PlayWeaponSfx(int index) { PlayWeaponSfx(index, false, 1.f); }
    void PlayWeaponSfx(int index, bool loop, float pitch);
    engine::AudioSource* GetEmptySource();

    void PlayBGM(E_BGM type);
    // As PlayBGM, but the same music still fading from the scene before goes on from where it is.
    void ContinueBGM(E_BGM type);
    void StopBGM();
    void SetPitch(float pitch);
    void ChangeBGMVolume(float volume);
    void ChangeSFXVolume(float volume);

    // A feedback sound where `world` shows on the main camera (the middle when there is none).
    void PlayFeedback(FeedbackSound kind, engine::Vec3 world);
    // A feedback sound at a horizontal screen position in pixels (negative: the middle).
    void PlayFeedbackAtScreen(FeedbackSound kind, float screenX = -1.f);
    // The ink while a stroke moves `distance` world units this frame at `screenX`; silent once not fed.
    void InkFlow(float distance, float screenX);
    // The scene's sound manager plays `kind`, if there is one.
    static void Feedback(FeedbackSound kind, engine::Vec3 world) {
        if (SoundManager* s = Existing()) s->PlayFeedback(kind, world);
    }
    static void FeedbackAtScreen(FeedbackSound kind, float screenX = -1.f) {
        if (SoundManager* s = Existing()) s->PlayFeedbackAtScreen(kind, screenX);
    }
    static void FeedbackInk(float distance, float screenX) {
        if (SoundManager* s = Existing()) s->InkFlow(distance, screenX);
    }

private:
    // Starts `clip` on the channel GetEmptySource picks.
    void PlayOnEffectChannel(const std::shared_ptr<engine::AudioClip>& clip, bool loop, float pitch);
    // Channels exist from the first frame; a call that comes earlier creates them first.
    void EnsureChannels();

    std::shared_ptr<engine::AudioClip> ClipAt(const std::vector<std::shared_ptr<engine::AudioClip>>& list,
                                              int index, const char* listName);

    float FeedbackVolume() const;
    std::shared_ptr<engine::AudioClip> FeedbackClip(FeedbackSound kind) const;

    bool initialized_ = false;
    engine::VoiceId ink_;
    std::set<std::string> reportedMissing_;
};
