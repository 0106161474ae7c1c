// LineRenderer: a thick polyline through its points, with round joins. Points are in the object's
// own space (or the world, with useWorldSpace), so a line moves, turns and scales with its object.
// Alignment View turns the band to face the camera; TransformZ lays it in the object's xy plane.
// Width and colour run from the start values to the end values along the line's length.
// Geometry is rebuilt only when the points or the style change.
#pragma once
#include <cstdint>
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

class LineRenderer : public Renderer {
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

    // The band in the object's own xy plane; cached until points or style change.
    const std::vector<StripVertex>& LocalBand() const;
    PolylineStyle style() const;
    // The band through `model`, tinted; cached while the band, the matrix and the tint stay.
    const std::vector<RenderVertex>& WorldBand(const Mat4& model, Color tint) const;
    // Whether every vertex of the last WorldBand is of full alpha; kept with it.
    bool WorldBandOpaque() const { return worldOpaque_; }

private:
    std::vector<Vec3> positions_;
    uint64_t version_ = 1;
    mutable uint64_t cachedVersion_ = 0;
    mutable PolylineStyle cachedStyle_;
    mutable std::vector<StripVertex> cache_;
    mutable uint64_t bandBuilds_ = 0;
    mutable uint64_t worldBandBuild_ = 0;
    mutable Mat4 worldModel_;
    mutable Color worldTint_;
    mutable std::vector<RenderVertex> world_;
    mutable bool worldOpaque_ = false;
};

}  // namespace engine
