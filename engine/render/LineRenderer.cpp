#include "engine/render/LineRenderer.h"

#include <algorithm>

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"

namespace engine {

namespace {
bool SameStyle(const PolylineStyle& a, const PolylineStyle& b) {
    return a.startWidth == b.startWidth && a.endWidth == b.endWidth && a.startColor == b.startColor &&
           a.endColor == b.endColor && a.cornerVertices == b.cornerVertices &&
           a.capVertices == b.capVertices && a.loop == b.loop;
}
}  // namespace

void LineRenderer::SetPositionCount(int count) {
    positions_.resize(static_cast<size_t>(std::max(0, count)));
    ++version_;
}

void LineRenderer::SetPosition(int index, Vec3 p) {
    INKDUEL_ASSERT(index >= 0 && index < positionCount(), "RENDER", "a point of the line");
    positions_[index] = p;
    ++version_;
}

Vec3 LineRenderer::GetPosition(int index) const {
    INKDUEL_ASSERT(index >= 0 && index < positionCount(), "RENDER", "a point of the line");
    return positions_[index];
}

void LineRenderer::SetPositions(std::vector<Vec3> points) {
    positions_ = std::move(points);
    ++version_;
}

PolylineStyle LineRenderer::style() const {
    return {startWidth, endWidth, startColor, endColor, numCornerVertices, numCapVertices, loop};
}

const std::vector<StripVertex>& LineRenderer::LocalBand() const {
    PolylineStyle s = style();
    if (cachedVersion_ == version_ && SameStyle(s, cachedStyle_)) return cache_;
    cache_.clear();
    ++bandBuilds_;
    if (useWorldSpace) {
        // World points are brought into the object's plane first.
        Mat4 toLocal = transform().WorldToLocal();
        std::vector<Vec3> local;
        local.reserve(positions_.size());
        for (const Vec3& p : positions_) local.push_back(toLocal.MultiplyPoint(p));
        BuildPolyline(local, s, cache_);
        cachedVersion_ = 0;  // depends on the pose too; rebuilt every time
    } else {
        BuildPolyline(positions_, s, cache_);
        cachedVersion_ = version_;
    }
    cachedStyle_ = s;
    return cache_;
}

const std::vector<RenderVertex>& LineRenderer::WorldBand(const Mat4& model, Color tint) const {
    const auto& band = LocalBand();
    bool same = worldBandBuild_ == bandBuilds_ && worldTint_ == tint;
    for (int i = 0; same && i < 16; ++i) same = worldModel_.m[i] == model.m[i];
    if (same) return world_;
    world_.resize(band.size());
    TransformBand(model, band, tint, world_.data());
    worldOpaque_ =
        std::all_of(world_.begin(), world_.end(), [](const RenderVertex& v) { return v.color.a == 255; });
    worldBandBuild_ = bandBuilds_;
    worldModel_ = model;
    worldTint_ = tint;
    return world_;
}

void LineRenderer::BakeMesh(Mesh& mesh, const Camera* camera, bool useTransform) const {
    std::vector<StripVertex> band;
    if (alignment == LineAlignment::View && !camera) camera = Camera::main();
    Mat4 localToWorld = transform().LocalToWorld();
    Mat4 worldToLocal = localToWorld.Inverse();
    if (alignment == LineAlignment::View && camera) {
        Mat4 toView = camera->worldToCameraMatrix() * (useWorldSpace ? Mat4{} : localToWorld);
        std::vector<Vec3> viewPoints;
        for (const Vec3& p : positions_) viewPoints.push_back(toView.MultiplyPoint(p));
        BuildPolyline(viewPoints, style(), band);
        Mat4 back = worldToLocal * camera->worldToCameraMatrix().Inverse();
        for (auto& v : band) v.position = back.MultiplyPoint(v.position);
    } else {
        band = LocalBand();
    }
    if (useTransform) {
        // Rotation and scale of the object, not its position.
        Transform& t = transform();
        Mat4 rs = Mat4::TRS({}, t.rotation(), t.lossyScale());
        for (auto& v : band) v.position = rs.MultiplyPoint(v.position);
    }
    std::vector<Vec3> verts;
    std::vector<uint16_t> tris;
    verts.reserve(band.size());
    for (size_t i = 0; i < band.size() && i < 65535; ++i) {
        verts.push_back(band[i].position);
        tris.push_back(static_cast<uint16_t>(i));
    }
    tris.resize(tris.size() / 3 * 3);
    mesh.Clear();
    mesh.SetVertices(std::move(verts));
    mesh.SetTriangles(std::move(tris));
    mesh.RecalculateNormals();
}

}  // namespace engine
