// Thick polylines as triangles: each segment a quad, round fans on the outer side of every turn,
// optional round caps. Works in a plane: x and y of the points span it, z is carried along.
// Pure geometry with no engine state, so it is shared by LineRenderer's drawing and BakeMesh.
#pragma once
#include <cstddef>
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

// A band in the three parts it is drawn in: the segments' quads, then the fans at the turns, then the
// round ends. A line that only grows adds to the first two and remakes the small third.
struct PolylineBand {
    std::vector<StripVertex> segments;
    std::vector<StripVertex> joins;
    std::vector<StripVertex> caps;

    // The band's end, as extending it needs it.
    size_t distinctPoints = 0;
    Vec3 firstPoint, lastPoint;
    Vec2 firstDirection, lastDirection;
    float length = 0;

    void Clear();
    size_t size() const { return segments.size() + joins.size() + caps.size(); }
    // All three parts in drawing order, after what `out` holds.
    void AppendInOrder(std::vector<StripVertex>& out) const;
};

struct RenderVertex;

// Writes `count` vertices: positions through the affine part of `m`, colours times `tint`.
void TransformBand(const Mat4& m, const StripVertex* band, size_t count, Color tint, RenderVertex* out);

// The band of `points`; nothing for fewer than two distinct points (a dot with round caps).
void BuildPolyline(const std::vector<Vec3>& points, const PolylineStyle& style, PolylineBand& band);
// The same triangles as one list, after what `out` holds.
void BuildPolyline(const std::vector<Vec3>& points, const PolylineStyle& style,
                   std::vector<StripVertex>& out);

// Grows a band built from points[0, from) with `style` by the points after them, giving the band a
// whole build of `points` gives. False, and the band untouched, where only a whole build can: width or
// colour changing along the line (every point's share moves), a loop, fewer than two distinct points.
bool ExtendPolyline(const std::vector<Vec3>& points, size_t from, const PolylineStyle& style,
                    PolylineBand& band);

}  // namespace engine
