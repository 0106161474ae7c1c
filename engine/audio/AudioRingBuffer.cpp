/*
 * Keeps frames in a circular array described by head_, the oldest frame, and count_; the write
 * position is derived from both. Write makes room by moving head_ on, while the two reads consume
 * from head_. Indices count stereo frames, so each is doubled to reach its left and right values.
 */
#include "engine/audio/AudioRingBuffer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Assert.h"

namespace engine {

AudioRingBuffer::AudioRingBuffer(size_t capacityFrames)
    : data_(2 * capacityFrames), capacity_(capacityFrames) {
    INKDUEL_ASSERT(capacityFrames > 0, "AUDIO", "an empty ring holds nothing");
}

void AudioRingBuffer::Write(const float* stereo, size_t frames) {
    if (frames > capacity_) {
        // Only the newest capacity_ frames can survive.
        dropped_ += frames - capacity_;
        stereo += 2 * (frames - capacity_);
        frames = capacity_;
    }
    // Frames is at most capacity_ here, so overflow never exceeds count_. With capacity 4, head 1
    // and count 3, writing 2 overflows by 1: head becomes 2, count 2, and the new frames land in
    // slots 0 and 1.
    size_t overflow = count_ + frames > capacity_ ? count_ + frames - capacity_ : 0;
    if (overflow) {
        head_ = (head_ + overflow) % capacity_;
        count_ -= overflow;
        dropped_ += overflow;
    }
    size_t tail = (head_ + count_) % capacity_;
    for (size_t i = 0; i < frames; ++i) {
        size_t at = (tail + i) % capacity_;
        data_[2 * at] = stereo[2 * i];
        data_[2 * at + 1] = stereo[2 * i + 1];
    }
    count_ += frames;
}

size_t AudioRingBuffer::Read(float* stereo, size_t frames) {
    // A short read leaves the rest of the caller's buffer untouched.
    size_t n = std::min(frames, count_);
    for (size_t i = 0; i < n; ++i) {
        size_t at = (head_ + i) % capacity_;
        stereo[2 * i] = data_[2 * at];
        stereo[2 * i + 1] = data_[2 * at + 1];
    }
    head_ = (head_ + n) % capacity_;
    count_ -= n;
    return n;
}

size_t AudioRingBuffer::ReadInt16(int16_t* stereo, size_t frames) {
    size_t n = std::min(frames, count_);
    for (size_t i = 0; i < n; ++i) {
        size_t at = (head_ + i) % capacity_;
        stereo[2 * i] = ToInt16Sample(data_[2 * at]);
        stereo[2 * i + 1] = ToInt16Sample(data_[2 * at + 1]);
    }
    head_ = (head_ + n) % capacity_;
    count_ -= n;
    return n;
}

void AudioRingBuffer::Clear() {
    head_ = 0;
    count_ = 0;
}

void AudioRingBuffer::KeepNewest(size_t frames) {
    if (count_ <= frames) return;
    // Frames discarded here, as in Clear, are not added to dropped_.
    head_ = (head_ + count_ - frames) % capacity_;
    count_ = frames;
}

int16_t ToInt16Sample(float v) {
    // Clamping would let a NaN through to lround, so it becomes silence first. Scaling by 32767
    // keeps both signs symmetric: -1 gives -32767.
    float c = std::isnan(v) ? 0.f : std::clamp(v, -1.f, 1.f);
    return static_cast<int16_t>(std::lround(c * 32767.f));
}

}  // namespace engine
