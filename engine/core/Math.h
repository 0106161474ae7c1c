// The engine's math in one include: the pose types (Vec.h), colours (Color.h), rectangles (Rect.h), plus
// rays and the scalar helpers. Headers include the narrow one they use, so that editing one of them
// rebuilds only what uses it.
#pragma once
#include <algorithm>

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/core/Vec.h"

namespace engine {

// A half-line for ray casts and screen picking.
struct Ray {
    Vec3 origin;
    Vec3 direction;  // unit length
    // distance is a true length only because direction has unit length; nothing here normalizes
    // it.
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

inline float Clamp01(float v) {
    return std::clamp(v, 0.f, 1.f);
}
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

}  // namespace engine
