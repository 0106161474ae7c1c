// LineRenderer: a thick polyline through its points, with round joins. Points are in the object's
// own space (or the world, with useWorldSpace), so a line moves, turns and scales with its object.
// Alignment View turns the band to face the camera; TransformZ lays it in the object's xy plane.
// Width and colour run from the start values to the end values along the line's length.
// Geometry is rebuilt only when the points or the style change, and only grown when points are added.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vec.h"
#include "engine/render/LineGeometry.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/Renderer.h"

namespace engine {

class Camera;
class Mesh;

enum class LineAlignment { View, TransformZ };

// A line's band in world space, kept from frame to frame in the parts it is drawn in (segments, turns,
// ends). Frames share the parts they draw: a part a frame holds only grows, or is replaced.
struct WorldLineBand {
    std::array<std::shared_ptr<std::vector<RenderVertex>>, 3> parts;
    bool opaque = true;  // every vertex of full alpha
};

class LineRenderer final : public Renderer {
public:
    INKDUEL_COMPONENT(LineRenderer)

    float startWidth = 1.f;
    float endWidth = 1.f;
    Color startColor = Color::White();
    Color endColor = Color::White();
    LineAlignment alignment = LineAlignment::View;
    bool useWorldSpace = false;
    bool loop = false;
    int numCornerVertices = 4;
    int numCapVertices = 0;

    int positionCount() const { return static_cast<int>(positions_.size()); }
    // New points start at the origin; fewer points drop the last ones.
    void SetPositionCount(int count);
    void SetPosition(int index, Vec3 p);
    Vec3 GetPosition(int index) const;
    void SetPositions(std::vector<Vec3> points);
    const std::vector<Vec3>& positions() const { return positions_; }
    void SetColor(Color c) { startColor = endColor = c; }
    void SetWidth(float w) { startWidth = endWidth = w; }

    // The drawn band as a mesh in the object's own space (rotation and scale baked in with
    // useTransform). A View line faces `camera` (or the main camera; the xy plane without one).
    void BakeMesh(Mesh& mesh, const Camera* camera = nullptr, bool useTransform = false) const;

    // The band in the object's own xy plane; cached until points or style change, grown when points
    // are only added.
    const PolylineBand& LocalBand() const;
    PolylineStyle style() const;
    // The band through `model`, tinted; kept while the band, the matrix and the tint stay, and only the
    // new part transformed while the band grows.
    const WorldLineBand& WorldBand(const Mat4& model, Color tint) const;

private:
    // The world part `k` made anew from the local one, in a vector no frame holds.
    void RemakeWorldPart(int k, const std::vector<StripVertex>& local, const Mat4& model, Color tint) const;

    std::vector<Vec3> positions_;
    uint64_t version_ = 1;
    mutable size_t unchangedPoints_ = 0;  // leading points the band was built from and not changed since
    mutable uint64_t cachedVersion_ = 0;
    mutable PolylineStyle cachedStyle_;
    mutable PolylineBand band_;
    mutable size_t builtPoints_ = 0;
    mutable bool builtInWorld_ = false;
    mutable uint64_t bandBuilds_ = 0;
    mutable uint64_t bandGrowths_ = 0;
    // The world parts grow in place, so they belong to one line: a copy of the line, which finds
    // another owner here, starts without them.
    struct WorldCache {
        const LineRenderer* owner = nullptr;
        uint64_t bandBuild = 0;
        uint64_t bandGrowth = 0;
        Mat4 model;
        Color tint;
        WorldLineBand band;
        std::array<std::shared_ptr<std::vector<RenderVertex>>, 3> spares;
        std::array<bool, 3> partOpaque = {true, true, true};
    };
    mutable WorldCache world_;
};

}  // namespace engine
