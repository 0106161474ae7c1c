// A hand's tracing of a path: samples about `step` apart with a slow sideways wander and a small tremble,
// both drawn from the caller's seeded generator, so a traced power drawing repeats for one seed.
#pragma once
#include <random>
#include <vector>

#include "engine/core/Vec.h"

namespace autoplay {

std::vector<engine::Vec2> HandTrace(const std::vector<engine::Vec2>& path, std::mt19937& rng,
                                    float step = 0.1f, float wander = 0.07f, float tremble = 0.02f);

}  // namespace autoplay
