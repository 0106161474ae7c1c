// AudioRingBuffer: interleaved stereo float frames between the mixer (writer) and an audio device
// (reader). Both sides run on the main thread, so there is no locking. When the reader falls behind,
// the oldest frames are dropped: late sound is worse than a skipped one.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class AudioRingBuffer {
public:
    explicit AudioRingBuffer(size_t capacityFrames);

    size_t capacityFrames() const { return capacity_; }
    size_t bufferedFrames() const { return count_; }
    // Frames lost to overflow since creation.
    uint64_t droppedFrames() const { return dropped_; }

    void Write(const float* stereo, size_t frames);
    // Up to `frames` frames into `stereo`; answers how many were read.
    size_t Read(float* stereo, size_t frames);
    // The same as 16-bit samples, clamped.
    size_t ReadInt16(int16_t* stereo, size_t frames);
    void Clear();
    // Drops the oldest frames so that at most `frames` stay.
    void KeepNewest(size_t frames);

private:
    std::vector<float> data_;  // 2 * capacity_ values
    size_t capacity_;
    size_t head_ = 0;  // oldest frame
    size_t count_ = 0;
    uint64_t dropped_ = 0;
};

// Float sample (-1..1, clamped) to a 16-bit sample.
int16_t ToInt16Sample(float v);

}  // namespace engine
