#include "engine/backends/sdl/SdlAudioDevice.h"

#include <SDL.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {
// Small device buffers keep a touch's sound close to the touch.
constexpr int kDeviceBufferFrames = 512;
// Device buffers of sound kept waiting before a frame's sound joins the queue: enough that a frame a
// little late finds the device fed, few enough that a sound is heard soon after its frame.
constexpr int kQueuedBuffers = 2;
// Frames faded in where queued sound was skipped, so the skip does not click.
constexpr int kSpliceFrames = 96;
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
    want.samples = kDeviceBufferFrames;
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
    mixer->SetOutput(std::make_unique<SdlAudioDevice>(device, have.samples));
    SDL_PauseAudioDevice(device, 0);
    return true;
}

SdlAudioDevice::SdlAudioDevice(uint32_t device, int deviceBufferFrames)
    : device_(device), deviceBufferFrames_(std::max(1, deviceBufferFrames)) {}

SdlAudioDevice::~SdlAudioDevice() {
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

size_t SdlAudioDevice::queuedFrames() const {
    return SDL_GetQueuedAudioSize(device_) / (2 * sizeof(float));
}

void SdlAudioDevice::Drain(AudioRingBuffer& ring) {
    const size_t frames = ring.bufferedFrames();
    if (frames == 0) return;
    buffer_.resize(2 * frames);
    ring.Read(buffer_.data(), frames);
    const Uint32 bytesPerFrame = 2 * sizeof(float);
    const size_t queued = SDL_GetQueuedAudioSize(device_) / bytesPerFrame;
    const size_t target = static_cast<size_t>(kQueuedBuffers) * static_cast<size_t>(deviceBufferFrames_);
    size_t skip = 0;
    if (!started_) {
        // Once, at the start: a lead of silence so the first frames do not run the device dry.
        started_ = true;
        std::vector<float> lead(2 * target, 0.f);
        SDL_QueueAudio(device_, lead.data(), static_cast<Uint32>(lead.size() * sizeof(float)));
    } else if (queued > target + static_cast<size_t>(deviceBufferFrames_)) {
        // The game ran ahead of the device's clock: the oldest of this frame's sound is skipped so the
        // queue is back at its target, faded in where it joins.
        skip = std::min(frames, queued - target);
        size_t splice = std::min<size_t>(kSpliceFrames, frames - skip);
        for (size_t i = 0; i < splice; ++i) {
            float g = static_cast<float>(i) / static_cast<float>(splice);
            buffer_[2 * (skip + i)] *= g;
            buffer_[2 * (skip + i) + 1] *= g;
        }
    }
    if (skip >= frames) return;
    if (SDL_QueueAudio(device_, buffer_.data() + 2 * skip,
                       static_cast<Uint32>((frames - skip) * bytesPerFrame)) != 0) {
        static bool reported = false;  // a device that fails once usually keeps failing
        if (!reported) Log::Warning("AUDIO", std::string("queueing sound failed: ") + SDL_GetError());
        reported = true;
    }
}

}  // namespace engine
