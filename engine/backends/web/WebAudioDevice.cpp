#include "engine/backends/web/WebAudioDevice.h"

#include <emscripten.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"

// The page side: one context, resumed by the first user gesture; buffers scheduled back to back, and
// dropped while the context is not running. The schedule runs `lead` ahead of the clock: a touch's sound
// waits that long, and a frame later than that leaves a gap. It starts short (10 ms) and grows by 5 ms
// up to 30 ms each time the clock overtakes it, so a steady page answers fast and a jerky one stays
// gap-free; far ahead of the clock, it starts again one lead ahead.
EM_JS(int, inkduel_audio_open, (int rate), {
    var Ctx = window.AudioContext || window.webkitAudioContext;
    if (!Ctx) return 0;
    var audio = {ctx : null, next : 0, lead : 0.01, gaps : 0};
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
    if (!audio || frames <= 0) return;
    if (audio.ctx.state != 'running') {
        audio.next = 0;  // no gap of ours: the schedule starts afresh once the clock runs
        return;
    }
    var ctx = audio.ctx;
    // One render quantum: a buffer started closer to the clock than this may start late.
    var now = ctx.currentTime + 128 / ctx.sampleRate;
    if (audio.next < now) {
        // A frame came late; a longer wait than 100 ms is a pause (a hidden tab), not jerkiness.
        if (audio.next > 0 && now - audio.next < 0.1) {
            audio.gaps++;
            audio.lead = Math.min(0.03, audio.lead + 0.005);
        }
        audio.next = now + audio.lead;
    } else if (audio.next > now + audio.lead + 0.05) {
        audio.next = now + audio.lead;
    }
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
    // Sound mixed before the output existed is thrown away, so playback starts with current
    // frames.
    mixer->ring().Clear();
    mixer->SetOutput(std::make_unique<WebAudioDevice>(mixer->sampleRate()));
    return true;
}

void WebAudioDevice::Drain(AudioRingBuffer& ring) {
    const size_t frames = ring.bufferedFrames();
    if (frames == 0) return;
    buffer_.resize(2 * frames);
    ring.Read(buffer_.data(), frames);
    // The page copies the samples before this call returns, so buffer_ can be reused by the next
    // Drain.
    inkduel_audio_play(buffer_.data(), static_cast<int>(frames), sampleRate_);
}

}  // namespace engine
