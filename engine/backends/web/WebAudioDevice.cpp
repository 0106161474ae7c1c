#include "engine/backends/web/WebAudioDevice.h"

#include <emscripten.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"

// The page side: one context, resumed by the first user gesture; buffers scheduled back to back, and
// dropped while the context is not running. The schedule is kept about two frames ahead: behind the
// clock or too far ahead of it, it starts again one frame ahead.
EM_JS(int, inkduel_audio_open, (int rate), {
    var Ctx = window.AudioContext || window.webkitAudioContext;
    if (!Ctx) return 0;
    var audio = {ctx : null, next : 0};
    try {
        audio.ctx = new Ctx({sampleRate : rate});
    } catch (e) {
        return 0;
    }
    var unlock = function() {
        if (audio.ctx.state != 'running') audio.ctx.resume();
    };
    [ 'touchstart', 'touchend', 'mousedown', 'keydown' ].forEach(
        function(name) { window.addEventListener(name, unlock, {capture : true, passive : true}); });
    Module.inkduelAudio = audio;
    return 1;
});

EM_JS(void, inkduel_audio_play, (const float* samples, int frames, int rate), {
    var audio = Module.inkduelAudio;
    if (!audio || audio.ctx.state != 'running' || frames <= 0) return;
    var ctx = audio.ctx;
    var now = ctx.currentTime;
    if (audio.next < now + 0.005 || audio.next > now + 0.05) audio.next = now + 0.02;
    var buffer = ctx.createBuffer(2, frames, rate);
    var left = buffer.getChannelData(0), right = buffer.getChannelData(1);
    var base = samples >> 2;
    for (var i = 0; i < frames; i++) {
        left[i] = HEAPF32[base + 2 * i];
        right[i] = HEAPF32[base + 2 * i + 1];
    }
    var source = ctx.createBufferSource();
    source.buffer = buffer;
    source.connect(ctx.destination);
    source.start(audio.next);
    audio.next += frames / rate;
});

namespace engine {

bool WebAudioDevice::Open(Engine& engine) {
    auto* mixer = dynamic_cast<AudioMixer*>(engine.audioModule());
    if (!mixer) {
        Log::Warning("AUDIO", "no mixer installed; running without sound");
        return false;
    }
    if (!inkduel_audio_open(mixer->sampleRate())) {
        Log::Warning("AUDIO", "no Web Audio in this browser; running without sound");
        return false;
    }
    mixer->ring().Clear();
    mixer->SetOutput(std::make_unique<WebAudioDevice>(mixer->sampleRate()));
    return true;
}

void WebAudioDevice::Drain(AudioRingBuffer& ring) {
    const size_t frames = ring.bufferedFrames();
    if (frames == 0) return;
    buffer_.resize(2 * frames);
    ring.Read(buffer_.data(), frames);
    inkduel_audio_play(buffer_.data(), static_cast<int>(frames), sampleRate_);
}

}  // namespace engine
