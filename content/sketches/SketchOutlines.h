// SketchOutlines: the vector outline of every sketch picture, as the strokes a person would trace, in
// world units around the drawing area's centre (x right, y up). The sketch pictures, their collider
// parts and the summoned weapons' shapes are all made from these, so they always agree.
#pragma once
#include <vector>

#include "engine/core/Vec.h"
#include "game/data/TableEnums.h"

namespace content::sketches {

using Stroke = std::vector<engine::Vec2>;

struct SketchOutline {
    std::vector<Stroke> strokes;
};

// Half the width of the picture's black band, world units: about four ink lines wide in all.
constexpr float kBandHalfWidth = 0.3f;

const SketchOutline& GetSketchOutline(E_SKETCH_TYPE type);
// Total length of the strokes, world units.
float OutlineLength(const SketchOutline& outline);
// `count` points spread evenly along the strokes, half a spacing in from the ends.
std::vector<engine::Vec2> PointsAlong(const SketchOutline& outline, int count);

}  // namespace content::sketches
