// Names of the math types, for headers that only pass them by reference or declare functions that
// return them; the definitions are in Vec.h, Color.h, Rect.h and Math.h.
#pragma once

namespace engine {

struct Vec2;
struct Vec3;
struct Quat;
struct Mat4;
struct Color;
struct Color32;
struct Rect;
struct Ray;

}  // namespace engine
