#include "engine/audio/AudioClip.h"

#include "engine/core/Assert.h"
namespace engine {

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<float> samples, int channels,
                                             int frequency) {
    return std::make_shared<AudioClip>(std::move(name), std::move(samples), channels, frequency);
}

AudioClip::AudioClip(std::string name, std::vector<float> samples, int channels, int frequency)
    : name_(std::move(name)), data_(std::move(samples)), channels_(channels), frequency_(frequency) {
    INKDUEL_ASSERT(channels == 1 || channels == 2, "AUDIO", "clips are mono or stereo");
    INKDUEL_ASSERT(frequency > 0, "AUDIO", "a clip needs a sample rate");
    INKDUEL_ASSERT(data_.size() % static_cast<size_t>(channels) == 0, "AUDIO", "a partial frame at the end");
    frames_ = static_cast<int>(data_.size() / static_cast<size_t>(channels));
}

}  // namespace engine
