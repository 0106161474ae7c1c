// AudioClip: an immutable piece of sound, mono or stereo float samples (interleaved) at a sample rate.
// Clips are shared: sources and the sound lists hold them by shared_ptr, and nothing changes them once
// created. Decoding files is not done here; the game's clips are synthesized.
#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    // `samples` holds channels * frames values, interleaved; channels is 1 or 2.
    static std::shared_ptr<AudioClip> Create(std::string name, std::vector<float> samples, int channels,
                                             int frequency);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    // Sample frames (one value per channel each).
    int samples() const { return frames_; }
    float length() const { return static_cast<float>(frames_) / static_cast<float>(frequency_); }
    const std::vector<float>& data() const { return data_; }
    // One channel of one frame; a mono clip answers its only channel for both.
    float Sample(int frame, int channel) const {
        return data_[static_cast<size_t>(frame) * channels_ + (channels_ == 2 ? channel : 0)];
    }

    AudioClip(std::string name, std::vector<float> samples, int channels, int frequency);

private:
    std::string name_;
    std::vector<float> data_;
    int channels_;
    int frequency_;
    int frames_;
};

}  // namespace engine
