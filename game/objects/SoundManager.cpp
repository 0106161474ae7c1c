/*
 * Plays music on one channel and effects on a fixed pool, all child objects made on first need. An
 * effect goes from clip lookup to GetEmptySource, which gives an idle channel or takes over a busy
 * one. Volumes live in the settings store: Init reads them when it makes the channels, and the
 * change methods write both the store and the channels that exist.
 */
#include "game/objects/SoundManager.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"

namespace {

engine::AudioSource* CreateChannel(const char* name, engine::GameObject& parent, float volume, bool loop) {
    engine::GameObject* child = engine::GameObject::Create(name, &parent);
    auto* source = child->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    source->volume = volume;
    source->loop = loop;
    return source;
}

}  // namespace

std::shared_ptr<engine::AudioClip> SoundManager::ClipAt(
    const std::vector<std::shared_ptr<engine::AudioClip>>& list, int index, const char* listName) {
    if (index >= 0 && index < static_cast<int>(list.size()) && list[index]) return list[index];
    // A hole in the scene's sound lists; said once per slot, as every later call would repeat it.
    std::string slot = std::string(listName) + "[" + std::to_string(index) + "]";
    // The insertion succeeds only for a slot not seen before, so sfxs[3] warns once and then stays
    // quiet.
    if (reportedMissing_.insert(slot).second)
        engine::Log::Warning("SOUND", slot + " has no clip; the sound is skipped");
    return nullptr;
}

float SoundManager::GetBGMVolume() {
    return engine::Settings().GetFloat(kVolumeBgmKey, kDefaultBgmVolume);
}
float SoundManager::GetSFXVolume() {
    return engine::Settings().GetFloat(kVolumeSfxKey, kDefaultSfxVolume);
}

void SoundManager::Init() {
    // A second run would add another set of child channels and lose hold of the first.
    if (initialized_) return;
    initialized_ = true;
    float bgmVolume = GetBGMVolume();
    bgmSource = CreateChannel("bgmSource", gameObject(), bgmVolume, true);
    float sfxVolume = GetSFXVolume();
    for (int i = 0; i < SFX_SOURCE_COUNT; ++i) {
        std::string name = "sfxAudioSource" + std::to_string(i + 1);
        sfxSource[i] = CreateChannel(name.c_str(), gameObject(), sfxVolume, false);
    }
}

void SoundManager::EnsureChannels() {
    if (!initialized_) Init();
}

void SoundManager::PlaySFX(E_SFX type, bool loop, float pitch) {
    PlayOnEffectChannel(ClipAt(sfxs, static_cast<int>(type), "sfxs"), loop, pitch);
}

void SoundManager::PlayWeaponSfx(int index, bool loop, float pitch) {
    PlayOnEffectChannel(ClipAt(summonWeaponSfxs, index, "summonWeaponSfxs"), loop, pitch);
}

void SoundManager::PlayOnEffectChannel(const std::shared_ptr<engine::AudioClip>& clip, bool loop,
                                       float pitch) {
    engine::AudioSource* source = GetEmptySource();
    if (!source) return;  // a channel destroyed from outside; nothing to play on
    // Channels are reused, so loop and pitch are set each time; otherwise the last sound's values
    // would carry over.
    source->loop = loop;
    source->pitch = pitch;
    source->clip = clip;
    source->Play();
}

engine::AudioSource* SoundManager::GetEmptySource() {
    EnsureChannels();
    for (auto& ref : sfxSource)
        if (ref && !ref->isPlaying()) return ref.Get();
    // All busy: interrupt the one furthest along; the earlier channel wins a tie.
    int best = 0;
    float bestProgress = 0.f;
    for (int i = 0; i < SFX_SOURCE_COUNT; ++i) {
        engine::AudioSource* s = sfxSource[i].Get();
        if (!s || !s->clip || s->clip->length() <= 0.f)
            continue;  // a lost or silent channel is not a candidate
        // Compares fractions, not seconds: 1 s into a 2 s clip (0.5) beats 3 s into a 10 s clip
        // (0.3).
        float progress = s->time() / s->clip->length();
        if (progress > bestProgress) {
            best = i;
            bestProgress = progress;
        }
    }
    // With no progress anywhere this is channel 0, and it may be null, which the caller tests.
    return sfxSource[best].Get();
}

void SoundManager::PlayBGM(E_BGM type) {
    int index = static_cast<int>(type);
    // A missing track returns before the channel is touched, so the current music plays on.
    if (index < 0 || index >= static_cast<int>(bgms.size()) || !bgms[index]) return;
    EnsureChannels();
    if (!bgmSource) return;  // a channel destroyed from outside; nothing to play on
    bgmSource->clip = bgms[index];
    bgmSource->Play();
}

void SoundManager::StopBGM() {
    if (bgmSource) bgmSource->Stop();
}

void SoundManager::SetPitch(float pitch) {
    if (bgmSource) bgmSource->pitch = pitch;
}

void SoundManager::ChangeBGMVolume(float volume) {
    // Stored even without a channel, so a change made before Init is read back when the channels
    // are made.
    engine::Settings().SetFloat(kVolumeBgmKey, volume);
    if (bgmSource) bgmSource->volume = volume;
}

void SoundManager::ChangeSFXVolume(float volume) {
    engine::Settings().SetFloat(kVolumeSfxKey, volume);
    for (auto& ref : sfxSource)
        if (ref) ref->volume = volume;
}
