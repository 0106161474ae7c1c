// MasterBus: the last stage of the mix, on interleaved stereo frames. It removes any steady offset (a
// gentle high-pass far below hearing) and then limits: the gain drops at once to keep every sample
// under the ceiling and recovers slowly, so loud moments are turned down instead of clipped. It keeps
// only its filter and envelope state between blocks.
#pragma once

namespace engine {

class MasterBus {
public:
    explicit MasterBus(int sampleRate);

    // Below -1 dBFS with room for the peaks between samples.
    static constexpr float kCeiling = 0.84f;

    void Process(float* stereo, int frames);
    // The gain the limiter applies now (1 while nothing is loud).
    float limiterGain() const;

private:
    float dcPole_;
    float release_;
    float lastIn_[2] = {0, 0};
    float lastOut_[2] = {0, 0};
    float envelope_ = 0;
};

}  // namespace engine
