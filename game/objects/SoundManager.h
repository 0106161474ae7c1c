// SoundManager: plays the music on one looping channel and effects on a pool of three channels; a new
// effect takes a free channel, or else the one furthest through its sound. The clip lists are scene
// content filled by the scene builder; the channels are child objects created at the first frame.
// Music and effect volumes live in the settings store ("volumeBGM", "volumeSFX"). It does not decide
// when a sound plays (its callers do) nor mix anything (the engine's audio module does).
#pragma once
#include <array>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "game/core/Enums.h"
#include "game/core/Singleton.h"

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

    engine::Ref<engine::AudioSource> bgmSource;
    std::array<engine::Ref<engine::AudioSource>, SFX_SOURCE_COUNT> sfxSource;

    void Start() override {
        Init();
        if (playBgmOnStart) PlayBGM(E_BGM::BGM_ONE);
    }
    // The scene's music starts with it; nothing in the stage flow starts or stops it.
    bool playBgmOnStart = false;
    void Init();

    void PlaySFX(E_SFX type) { PlaySFX(type, false, 1.f); }
    void PlaySFX(E_SFX type, bool loop, float pitch);
    void PlayWeaponSfx(int index) { PlayWeaponSfx(index, false, 1.f); }
    void PlayWeaponSfx(int index, bool loop, float pitch);
    engine::AudioSource* GetEmptySource();

    void PlayBGM(E_BGM type);
    void StopBGM();
    void SetPitch(float pitch);
    void ChangeBGMVolume(float volume);
    void ChangeSFXVolume(float volume);

private:
    // Starts `clip` on the channel GetEmptySource picks.
    void PlayOnEffectChannel(const std::shared_ptr<engine::AudioClip>& clip, bool loop, float pitch);
    // Channels exist from the first frame; a call that comes earlier creates them first.
    void EnsureChannels();

    std::shared_ptr<engine::AudioClip> ClipAt(const std::vector<std::shared_ptr<engine::AudioClip>>& list,
                                              int index, const char* listName);

    bool initialized_ = false;
    std::set<std::string> reportedMissing_;
};
