// AudioClip: an immutable piece of sound, mono or stereo float samples (interleaved) at a sample rate.
// Clips are shared: sources and the sound lists hold them by shared_ptr, and nothing changes them once
// created. Decoding files is not done here; the game's clips are synthesized. A lazy clip synthesizes
// its samples the first time anything about it is asked (playing it included), so start-up need not
// wait for sounds nobody has played yet; it then plays from its start like any other. A lazy clip
// whose shape (name, channels, rate, length) is given up front answers those without being made and
// makes its samples only when they are read, which is only when someone listens.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// What a clip's timing needs, known before its samples are.
struct ClipShape {
    std::string name;
    int channels = 1;
    int frequency = 1;
    int frames = 0;
};

class AudioClip {
public:
    // `samples` holds channels * frames values, interleaved; channels is 1 or 2.
    static std::shared_ptr<AudioClip> Create(std::string name, std::vector<float> samples, int channels,
                                             int frequency);
    // `make` builds the clip when it is first needed; this clip then takes its name and samples.
    static std::shared_ptr<AudioClip> CreateLazy(std::function<std::shared_ptr<AudioClip>()> make);
    // The same with the shape the maker will give, so playing and timing the clip need not make it.
    static std::shared_ptr<AudioClip> CreateLazy(ClipShape shape,
                                                 std::function<std::shared_ptr<AudioClip>()> make);

    const std::string& name() const { return Shaped().name_; }
    int channels() const { return Shaped().channels_; }
    int frequency() const { return Shaped().frequency_; }
    // Sample frames (one value per channel each).
    int samples() const { return Shaped().frames_; }
    float length() const { return static_cast<float>(samples()) / static_cast<float>(frequency()); }
    const std::vector<float>& data() const { return Built().data_; }
    // One channel of one frame; a mono clip answers its only channel for both.
    float Sample(int frame, int channel) const {
        const AudioClip& c = Built();
        return c.data_[static_cast<size_t>(frame) * c.channels_ + (c.channels_ == 2 ? channel : 0)];
    }
    // False for a lazy clip whose samples are not made yet.
    bool ready() const { return !make_; }
    // Makes a lazy clip's samples now.
    void Prepare() const { Built(); }

    AudioClip(std::string name, std::vector<float> samples, int channels, int frequency);
    explicit AudioClip(std::function<std::shared_ptr<AudioClip>()> make);
    AudioClip(ClipShape shape, std::function<std::shared_ptr<AudioClip>()> make);

private:
    const AudioClip& Built() const {
        if (make_) Make();
        return *this;
    }
    const AudioClip& Shaped() const {
        if (make_ && !shapeKnown_) Make();
        return *this;
    }
    void Make() const;

    mutable std::function<std::shared_ptr<AudioClip>()> make_;
    mutable std::string name_;
    mutable std::vector<float> data_;
    mutable int channels_ = 1;
    mutable int frequency_ = 1;
    mutable int frames_ = 0;
    bool shapeKnown_ = false;
};

}  // namespace engine
