/*
 * Plays up to 16 clips at once by adding them into the caller's stereo buffer. Play and PlayTail
 * fill a slot with a read position, a step per output frame and a gain that ramps towards a
 * target; MixInto or Skip then advances that state. A held voice depends on the frame order: Feed
 * before the blocks, MixInto for the blocks, then EndFrame, which clears the fed mark. An id pairs
 * a slot with a serial, so reusing a slot invalidates ids handed out earlier.
 */
#include "engine/audio/VoicePool.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/MixRun.h"

namespace engine {

VoicePool::VoicePool(int sampleRate) : sampleRate_(sampleRate) {}

int VoicePool::FreeSlot() const {
    int oldest = 0;
    for (int i = 0; i < kVoices; ++i) {
        if (!voices_[i].active) return i;
        if (voices_[i].serial < voices_[oldest].serial) oldest = i;
    }
    return oldest;
}

void VoicePool::RampTo(Voice& v, float target) {
    v.target = target;
    // At 48000 Hz this is 1200 frames. Going from 0.2 to 0.8 steps by 0.8/1200 and arrives after
    // 900; the 1e-3 floor keeps the ramp above zero when both levels are 0.
    const float frames = kFadeSeconds * static_cast<float>(sampleRate_);
    // The larger of the two levels over the fade time: a quiet sound still takes the whole fade to go,
    // and a ramp does not slow as it nears its target.
    v.ramp = std::max({std::abs(target), std::abs(v.gain), 1e-3f}) / frames;
}

VoiceId VoicePool::Play(const VoiceDesc& desc) {
    if (!desc.clip || desc.clip->samples() == 0) return {};
    const int slot = FreeSlot();
    Voice& v = voices_[slot];
    v = Voice{};
    v.desc = desc;
    // Clip frames per output frame: a 22050 Hz clip at pitch 1 in a 44100 Hz mix steps by 0.5.
    v.step = std::max(0.f, desc.pitch) * static_cast<double>(desc.clip->frequency()) / sampleRate_;
    v.active = true;
    v.serial = nextSerial_++;
    // A one-shot starts at full level (its own attack shapes it); a held or looping one fades in.
    v.gain = desc.held || desc.loop ? 0.f : desc.gain;
    RampTo(v, desc.held ? 0.f : desc.gain);
    // Counts as fed from the start, so MixInto does not end the still silent voice before its
    // first Feed.
    v.fed = desc.held;
    return {slot, v.serial};
}

void VoicePool::PlayTail(const VoiceDesc& desc, double position) {
    if (!desc.clip || desc.clip->samples() == 0 || desc.gain <= 0) return;
    const int slot = FreeSlot();
    Voice& v = voices_[slot];
    v = Voice{};
    v.desc = desc;
    v.position = position;
    v.step = std::max(0.f, desc.pitch) * static_cast<double>(desc.clip->frequency()) / sampleRate_;
    v.active = true;
    v.tail = true;
    v.serial = nextSerial_++;
    v.gain = desc.gain;
    RampTo(v, 0.f);
}

VoicePool::Voice* VoicePool::Find(VoiceId id) {
    if (id.slot < 0 || id.slot >= kVoices) return nullptr;
    Voice& v = voices_[id.slot];
    return v.active && v.serial == id.serial ? &v : nullptr;
}

void VoicePool::Feed(VoiceId id, float gain, float pan) {
    Voice* v = Find(id);
    if (!v || !v->desc.held) return;
    v->fed = true;
    v->desc.pan = pan;
    RampTo(*v, std::clamp(gain, 0.f, 1.f));
}

bool VoicePool::IsSounding(VoiceId id) const {
    return const_cast<VoicePool*>(this)->Find(id) != nullptr;
}

// Ends the tail at once, so the caller can continue from its position without the sound doubling.
// That position can already equal the clip's length, because Settle runs before a read, not after
// it.
std::optional<double> VoicePool::TakeOverTail(const AudioClip& clip) {
    for (Voice& v : voices_) {
        if (!v.active || !v.tail || v.desc.clip.get() != &clip) continue;
        v.active = false;
        return v.position;
    }
    return std::nullopt;
}

int VoicePool::soundingCount() const {
    return static_cast<int>(
        std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.active; }));
}

bool VoicePool::Settle(Voice& v) {
    const double n = v.desc.clip->samples();
    if (v.position < n) return true;
    if (v.desc.loop) {
        // Keeps the fraction: 1000.5 in a 1000-frame clip becomes 0.5, so the loop stays in time.
        v.position = std::fmod(v.position, n);
        return true;
    }
    v.active = false;
    return false;
}

void VoicePool::MixInto(float* stereo, int frames) {
    for (Voice& v : voices_) {
        if (!v.active) continue;
        const AudioClip& c = *v.desc.clip;
        const float* data = c.data().data();
        const int n = c.samples();
        const size_t channels = static_cast<size_t>(c.channels());
        const float pan = std::clamp(v.desc.pan, -1.f, 1.f);
        // Centre leaves both sides at full level; pan 0.5 gives left 0.5 and right 1.
        const float left = std::min(1.f, 1.f - pan), right = std::min(1.f, 1.f + pan);
        int i = 0;
        // At the output's rate and at a steady level: whole runs up to the clip's end.
        while (v.step == 1.0 && v.gain == v.target && v.position == std::floor(v.position) && i < frames) {
            if (!Settle(v)) break;
            const int from = static_cast<int>(v.position);
            const int run = std::min(frames - i, n - from);
            AddRun(data, channels, from, run, v.gain * left, v.gain * right,
                   stereo + 2 * static_cast<size_t>(i));
            v.position += run;
            i += run;
        }
        // Handles ramps, resampling and fractional positions frame by frame, and stays here for
        // the rest of the block even once the gain settles.
        for (; v.active && i < frames; ++i) {
            if (!Settle(v)) break;
            const int i0 = static_cast<int>(v.position);
            const float frac = static_cast<float>(v.position - i0);
            // The interpolation partner past the last frame is the first frame in a loop, or the
            // last one repeated in a one-shot.
            const int i1 = i0 + 1 < n ? i0 + 1 : (v.desc.loop ? 0 : i0);
            // Clamping lands exactly on the target, which the equality tests on gain rely on.
            if (v.gain != v.target)
                v.gain = v.gain < v.target ? std::min(v.target, v.gain + v.ramp)
                                           : std::max(v.target, v.gain - v.ramp);
            for (size_t ch = 0; ch < 2; ++ch) {
                const size_t at = channels == 2 ? ch : 0;
                const float a = data[static_cast<size_t>(i0) * channels + at];
                const float b = data[static_cast<size_t>(i1) * channels + at];
                stereo[2 * static_cast<size_t>(i) + ch] +=
                    (a + (b - a) * frac) * v.gain * (ch == 0 ? left : right);
            }
            v.position += v.step;
        }
        // A fade-out that reached silence ends the voice.
        if (v.active && v.target == 0.f && v.gain == 0.f && (v.tail || !v.fed)) v.active = false;
    }
}

void VoicePool::EndFrame() {
    for (Voice& v : voices_) {
        if (!v.active || !v.desc.held) continue;
        // Only a fade not yet begun is started; restarting it every frame from the shrinking gain
        // would slow it down.
        if (!v.fed && v.target != 0.f) RampTo(v, 0.f);
        v.fed = false;
    }
}

void VoicePool::Skip(int64_t frames) {
    for (Voice& v : voices_) {
        if (!v.active) continue;
        v.position += static_cast<double>(frames) * v.step;
        Settle(v);
        // Ramps finish at once here, however few frames are skipped.
        v.gain = v.target;
        if (v.gain == 0.f && (v.tail || !v.fed)) v.active = false;
    }
}

}  // namespace engine
