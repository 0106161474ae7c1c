#include "engine/backends/sdl/SdlAudioDevice.h"

#include <SDL.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {
// More queued than this means the game ran ahead of the clock; the queue is dropped so sound stays
// in step with the picture instead of lagging further behind.
constexpr float kMaxQueuedSeconds = 0.2f;
// Silence queued ahead of the sound when the queue is empty (at the start, or after a long frame), so
// a frame that comes a little late does not leave the device without samples.
constexpr float kLeadSeconds = 0.04f;
}  // namespace

bool SdlAudioDevice::Open(Engine& engine, float keepSeconds) {
    auto* mixer = dynamic_cast<AudioMixer*>(engine.audioModule());
    if (!mixer) {
        Log::Warning("AUDIO", "no mixer installed; running without sound");
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning("AUDIO", std::string("SDL audio unavailable: ") + SDL_GetError());
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = mixer->sampleRate();
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = nullptr;  // queued from the main thread
    SDL_AudioSpec have{};
    // No allowed changes: SDL converts to whatever the hardware wants.
    SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
        Log::Warning("AUDIO", std::string("no audio device: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // Older sound than that is old news.
    mixer->ring().KeepNewest(static_cast<size_t>(std::max(0.f, keepSeconds) * mixer->sampleRate()));
    mixer->SetOutput(std::make_unique<SdlAudioDevice>(device, mixer->sampleRate()));
    SDL_PauseAudioDevice(device, 0);
    return true;
}

SdlAudioDevice::SdlAudioDevice(uint32_t device, int sampleRate) : device_(device), sampleRate_(sampleRate) {}

SdlAudioDevice::~SdlAudioDevice() {
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::Drain(AudioRingBuffer& ring) {
    const size_t frames = ring.bufferedFrames();
    if (frames == 0) return;
    buffer_.resize(2 * frames);
    ring.Read(buffer_.data(), frames);
    const Uint32 bytesPerFrame = 2 * sizeof(float);
    const Uint32 queued = SDL_GetQueuedAudioSize(device_);
    if (queued > kMaxQueuedSeconds * sampleRate_ * bytesPerFrame) SDL_ClearQueuedAudio(device_);
    if (queued == 0) {
        std::vector<float> lead(2 * static_cast<size_t>(kLeadSeconds * sampleRate_), 0.f);
        SDL_QueueAudio(device_, lead.data(), static_cast<Uint32>(lead.size() * sizeof(float)));
    }
    if (SDL_QueueAudio(device_, buffer_.data(), static_cast<Uint32>(frames * bytesPerFrame)) != 0) {
        static bool reported = false;  // a device that fails once usually keeps failing
        if (!reported) Log::Warning("AUDIO", std::string("queueing sound failed: ") + SDL_GetError());
        reported = true;
    }
}

}  // namespace engine
