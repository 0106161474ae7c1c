// Thick polylines as triangles: each segment a quad, round fans on the outer side of every turn,
// optional round caps. Works in a plane: x and y of the points span it, z is carried along.
// Pure geometry with no engine state, so it is shared by LineRenderer's drawing and BakeMesh.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vec.h"

namespace engine {

struct StripVertex {
    Vec3 position;
    Color32 color;
};

struct PolylineStyle {
    float startWidth = 1.f;
    float endWidth = 1.f;
    Color startColor = Color::White();
    Color endColor = Color::White();
    int cornerVertices = 4;  // 0: bevelled turns
    int capVertices = 0;     // 0: square ends at the points
    bool loop = false;
};

struct RenderVertex;

// Writes band.size() vertices: positions through the affine part of `m`, colours times `tint`.
void TransformBand(const Mat4& m, const std::vector<StripVertex>& band, Color tint, RenderVertex* out);

// Appends a triangle list; nothing for fewer than two distinct points (a dot with round caps).
void BuildPolyline(const std::vector<Vec3>& points, const PolylineStyle& style,
                   std::vector<StripVertex>& out);

}  // namespace engine
