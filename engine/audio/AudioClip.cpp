/*
 * Builds sound clips either from finished samples or around a maker function that runs later. The
 * eager constructor checks the samples and derives the frame count; the lazy ones store the maker,
 * whose presence is what marks a clip as not made yet. The header's accessors call Make on first
 * need, and Make fills this same object from the maker's result, so shared pointers handed out
 * earlier see the finished sound.
 */
#include "engine/audio/AudioClip.h"

#include "engine/core/Assert.h"
namespace engine {

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<float> samples, int channels,
                                             int frequency) {
    return std::make_shared<AudioClip>(std::move(name), std::move(samples), channels, frequency);
}

std::shared_ptr<AudioClip> AudioClip::CreateLazy(std::function<std::shared_ptr<AudioClip>()> make) {
    INKDUEL_ASSERT(make, "AUDIO", "a lazy clip needs a maker");
    return std::make_shared<AudioClip>(std::move(make));
}

std::shared_ptr<AudioClip> AudioClip::CreateLazy(ClipShape shape,
                                                 std::function<std::shared_ptr<AudioClip>()> make) {
    INKDUEL_ASSERT(make, "AUDIO", "a lazy clip needs a maker");
    INKDUEL_ASSERT(shape.channels == 1 || shape.channels == 2, "AUDIO", "clips are mono or stereo");
    INKDUEL_ASSERT(shape.frequency > 0 && shape.frames >= 0, "AUDIO", "a clip needs a rate and a length");
    return std::make_shared<AudioClip>(std::move(shape), std::move(make));
}

AudioClip::AudioClip(std::string name, std::vector<float> samples, int channels, int frequency)
    : name_(std::move(name)), data_(std::move(samples)), channels_(channels), frequency_(frequency) {
    INKDUEL_ASSERT(channels == 1 || channels == 2, "AUDIO", "clips are mono or stereo");
    INKDUEL_ASSERT(frequency > 0, "AUDIO", "a clip needs a sample rate");
    INKDUEL_ASSERT(data_.size() % static_cast<size_t>(channels) == 0, "AUDIO", "a partial frame at the end");
    // Frames, not values: 96000 interleaved stereo values give 48000 frames.
    frames_ = static_cast<int>(data_.size() / static_cast<size_t>(channels));
}

AudioClip::AudioClip(std::function<std::shared_ptr<AudioClip>()> make) : make_(std::move(make)) {}

AudioClip::AudioClip(ClipShape shape, std::function<std::shared_ptr<AudioClip>()> make)
    : make_(std::move(make)),
      name_(std::move(shape.name)),
      channels_(shape.channels),
      frequency_(shape.frequency),
      frames_(shape.frames),
      shapeKnown_(true) {}

void AudioClip::Make() const {
    // Emptying the member before the call makes the clip count as ready, so a question asked of it
    // during the making does not start a second one.
    auto make = std::move(make_);
    make_ = nullptr;
    std::shared_ptr<AudioClip> made = make();
    // The fields are read straight from the result below, so one that is itself still lazy would
    // hand over no samples.
    INKDUEL_ASSERT(made && made->ready(), "AUDIO", "a lazy clip's maker gives a made clip");
    // Whoever timed the clip by its promised shape must hear that very clip.
    INKDUEL_ASSERT(!shapeKnown_ || (made->name_ == name_ && made->channels_ == channels_ &&
                                    made->frequency_ == frequency_ && made->frames_ == frames_),
                   "AUDIO", "a lazy clip's maker gives the shape it promised");
    name_ = made->name_;
    // The result gives up its samples here, so a maker has to return a clip that nobody else
    // plays.
    data_ = std::move(made->data_);
    channels_ = made->channels_;
    frequency_ = made->frequency_;
    frames_ = made->frames_;
}

}  // namespace engine
