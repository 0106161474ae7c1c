/*
 * Walks the path segment by segment and pushes each sample sideways along the segment's normal. A
 * path of fewer than two points gives nothing.
 */
#include "apps/autoplay/HandTrace.h"

#include <algorithm>
#include <cmath>

namespace autoplay {

std::vector<engine::Vec2> HandTrace(const std::vector<engine::Vec2>& path, std::mt19937& rng, float step,
                                    float wander, float tremble) {
    using engine::Vec2;
    std::uniform_real_distribution<float> unit(-1.f, 1.f);
    float phase1 = unit(rng) * 3.14f, phase2 = unit(rng) * 3.14f;
    float f1 = 0.8f + 0.4f * unit(rng), f2 = 2.1f + 0.6f * unit(rng);
    std::vector<Vec2> out;
    float walked = 0;
    for (size_t i = 1; i < path.size(); ++i) {
        Vec2 a = path[i - 1], b = path[i];
        float len = Vec2::Distance(a, b);
        // Repeated points have no direction, and the normal below divides by the length.
        if (len <= 0) continue;
        Vec2 n{-(b.y - a.y) / len, (b.x - a.x) / len};
        // Rounds to the nearest count, at least one: 0.26 long with step 0.1 gives 3 pieces.
        int pieces = std::max(1, static_cast<int>(std::floor(len / step + 0.5f)));
        // Later segments skip k = 0, which the segment before already sampled as its end.
        for (int k = (out.empty() ? 0 : 1); k <= pieces; ++k) {
            float t = static_cast<float>(k) / static_cast<float>(pieces);
            // Distance along the whole path, so the wander runs on smoothly past corners.
            float s = walked + len * t;
            float off = wander * (0.6f * std::sin(f1 * s + phase1) + 0.4f * std::sin(f2 * s + phase2)) +
                        tremble * unit(rng);
            out.push_back({a.x + (b.x - a.x) * t + n.x * off, a.y + (b.y - a.y) * t + n.y * off});
        }
        walked += len;
    }
    return out;
}

}  // namespace autoplay
