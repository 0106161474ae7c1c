// The mixer's inner loop for the common case: a clip made at the output's rate, played at pitch 1,
// so every output frame is one clip frame and nothing is interpolated.
#pragma once
#include <cstddef>

namespace engine {

// Adds `frames` frames of `data` (`channels` interleaved; mono feeds both sides) from clip frame
// `from` on into `stereo`, at the given gains of each side.
inline void AddRun(const float* data, size_t channels, int from, int frames, float left, float right,
                   float* stereo) {
    const float* src = data + static_cast<size_t>(from) * channels;
    const size_t n = frames > 0 ? static_cast<size_t>(frames) : 0;
    if (channels == 1) {
        for (size_t i = 0; i < n; ++i) {
            stereo[2 * i] += src[i] * left;
            stereo[2 * i + 1] += src[i] * right;
        }
        return;
    }
    for (size_t i = 0; i < n; ++i) {
        stereo[2 * i] += src[2 * i] * left;
        stereo[2 * i + 1] += src[2 * i + 1] * right;
    }
}

}  // namespace engine
