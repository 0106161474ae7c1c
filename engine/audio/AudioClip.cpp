#include "engine/audio/AudioClip.h"

#include <cassert>

namespace engine {

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<float> samples, int channels,
                                             int frequency) {
    return std::make_shared<AudioClip>(std::move(name), std::move(samples), channels, frequency);
}

std::shared_ptr<AudioClip> AudioClip::CreateLazy(std::function<std::shared_ptr<AudioClip>()> make) {
    assert(make && "a lazy clip needs a maker");
    return std::make_shared<AudioClip>(std::move(make));
}

AudioClip::AudioClip(std::string name, std::vector<float> samples, int channels, int frequency)
    : name_(std::move(name)), data_(std::move(samples)), channels_(channels), frequency_(frequency) {
    assert((channels == 1 || channels == 2) && "clips are mono or stereo");
    assert(frequency > 0 && "a clip needs a sample rate");
    assert(data_.size() % static_cast<size_t>(channels) == 0 && "a partial frame at the end");
    frames_ = static_cast<int>(data_.size() / static_cast<size_t>(channels));
}

AudioClip::AudioClip(std::function<std::shared_ptr<AudioClip>()> make) : make_(std::move(make)) {}

void AudioClip::Make() const {
    auto make = std::move(make_);
    make_ = nullptr;
    std::shared_ptr<AudioClip> made = make();
    assert(made && made->ready() && "a lazy clip's maker gives a made clip");
    name_ = made->name_;
    data_ = std::move(made->data_);
    channels_ = made->channels_;
    frequency_ = made->frequency_;
    frames_ = made->frames_;
}

}  // namespace engine
