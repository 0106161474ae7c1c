// AudioSource: one playing channel on a GameObject: a clip, loop, pitch, volume and a play position.
// The audio module (AudioMixer) finds the sources of the live scenes every frame, mixes the playing
// ones and moves their positions on, so positions follow the frame loop even with no device.
// The source shares its clip; it owns only its play state. Disabling the source stops it. A sound cut
// short (stopped, disabled with its scene, or replaced by Play) fades out on one of the mixer's voices,
// and a looping sound fades in, so neither clicks; the play position moves exactly as without.
#pragma once
#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"

namespace engine {

class AudioSource : public Behaviour {
public:
    INKDUEL_COMPONENT(AudioSource)
    ComponentKind registryKind() const override { return ComponentKind::AudioSource; }
    AudioSource() = default;
    // A copy takes the settings; it starts stopped (and plays on enable when playOnAwake asks).
    AudioSource(const AudioSource& o);

    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    float pitch = 1.f;   // playback rate; 2 is an octave up. Below 0 counts as 0.
    float volume = 1.f;  // 0..1
    bool mute = false;
    bool playOnAwake = false;
    float pan = 0.f;  // -1 left .. 1 right

    // From the start of the clip; a source without a clip stays stopped.
    void Play();
    // From `clipFrame` on at full level at once: carrying on a sound that was already heard.
    void ContinueFrom(double clipFrame);
    void Stop();
    void Pause();
    void UnPause();
    bool isPlaying() const { return playing_; }
    bool isPaused() const { return paused_; }

    // Play position in seconds of the clip (0 without a clip).
    float time() const;
    void SetTime(float seconds);
    int timeSamples() const { return static_cast<int>(position_); }
    void SetTimeSamples(int frame);

    // Adds `frames` stereo frames at `outputRate` into `stereo` (interleaved L R) and moves the position
    // on by as much; a source that is not playing adds nothing. Called by the mixer.
    void MixInto(float* stereo, int frames, int outputRate);
    // Moves the position on as MixInto would, without producing sound (frames nobody will hear).
    void Skip(int64_t frames, int outputRate);

    void OnEnable() override;
    void OnDisable() override;

private:
    // Past the end: wraps when looping, else stops. False when the source stopped.
    bool SettleEnd(int clipFrames);
    // What is still sounding goes on fading on a voice of the mixer.
    void HandOverTail();
    void Halt();

    double position_ = 0;  // in clip frames; fractional when pitched
    bool playing_ = false;
    bool paused_ = false;
    float fadeIn_ = 1.f;                   // level of a starting loop, ramping to 1
    std::shared_ptr<AudioClip> sounding_;  // the clip Play started, which a tail goes on with
};

}  // namespace engine
