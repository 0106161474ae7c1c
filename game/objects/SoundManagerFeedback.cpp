// The sound manager's feedback sounds and the music carried across scenes.
#include <algorithm>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "game/objects/SoundManager.h"

namespace {

// A sound at the screen's edge leans this far to its side, no further: a hint, not a jump.
constexpr float kPanWidth = 0.35f;
// World units a second of stroke at which the ink is at its loudest.
constexpr float kLoudestInkSpeed = 12.f;
constexpr float kInkLevel = 0.35f;

float PanAt(float screenX) {
    float width = static_cast<float>(engine::Engine::Current().platform().screenWidth());
    if (screenX < 0 || width <= 0) return 0.f;
    return std::clamp(screenX / width * 2.f - 1.f, -1.f, 1.f) * kPanWidth;
}

}  // namespace

float SoundManager::FeedbackVolume() const {
    return sfxSource[0] ? sfxSource[0]->volume : GetSFXVolume();
}

std::shared_ptr<engine::AudioClip> SoundManager::FeedbackClip(FeedbackSound kind) const {
    size_t i = static_cast<size_t>(kind);
    return i < feedbackSfxs.size() ? feedbackSfxs[i] : nullptr;
}

void SoundManager::PlayFeedback(FeedbackSound kind, engine::Vec3 world) {
    engine::Camera* camera = engine::Camera::main();
    PlayFeedbackAtScreen(kind, camera ? camera->WorldToScreenPoint(world).x : -1.f);
}

void SoundManager::PlayFeedbackAtScreen(FeedbackSound kind, float screenX) {
    engine::AudioMixer* mixer = engine::AudioMixer::Of(engine::Engine::Current());
    std::shared_ptr<engine::AudioClip> clip = FeedbackClip(kind);
    if (!mixer || !clip || kind == FeedbackSound::INK_FLOW) return;  // no mixer or no clip: silent
    mixer->voices().Play({.clip = clip, .gain = FeedbackVolume(), .pan = PanAt(screenX)});
}

void SoundManager::InkFlow(float distance, float screenX) {
    engine::Engine& engine = engine::Engine::Current();
    engine::AudioMixer* mixer = engine::AudioMixer::Of(engine);
    std::shared_ptr<engine::AudioClip> clip = FeedbackClip(FeedbackSound::INK_FLOW);
    float dt = engine.time().unscaledDeltaTime;
    if (!mixer || !clip || dt <= 0) return;  // no mixer, no clip or a paused frame: silent
    if (!mixer->voices().IsSounding(ink_))
        ink_ = mixer->voices().Play({.clip = clip, .gain = 0.f, .loop = true, .held = true});
    float speed = std::min(1.f, distance / dt / kLoudestInkSpeed);
    mixer->voices().Feed(ink_, FeedbackVolume() * kInkLevel * (0.35f + 0.65f * speed), PanAt(screenX));
}

void SoundManager::ContinueBGM(E_BGM type) {
    int index = static_cast<int>(type);
    engine::AudioMixer* mixer = engine::AudioMixer::Of(engine::Engine::Current());
    if (index < 0 || index >= static_cast<int>(bgms.size()) || !bgms[index] || !mixer) return PlayBGM(type);
    std::optional<double> at = mixer->voices().TakeOverTail(*bgms[index]);
    if (!at) return PlayBGM(type);
    EnsureChannels();
    if (!bgmSource) return;  // a channel destroyed from outside; nothing to play on
    bgmSource->clip = bgms[index];
    bgmSource->ContinueFrom(*at);
}
