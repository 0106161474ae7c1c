/*
 * Keeps a line's points and two cached forms of its band: LocalBand in the object's plane and
 * WorldBand as render vertices. The setters raise version_ and lower unchangedPoints_ to the first
 * point touched; LocalBand reads both to choose between returning, growing and rebuilding its
 * band. It counts builds and growths, and WorldBand compares those counters to decide what to
 * transform again. The caches are mutable and filled from const methods, so even reading a line
 * changes its state. BakeMesh uses the local band too, except for a line facing a camera.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>
#include <cstddef>
#include <memory>

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"

namespace engine {

namespace {
// The style fields are public and change without raising version_, so the caches can notice a new
// width or colour only by comparing values.
bool SameStyle(const PolylineStyle& a, const PolylineStyle& b) {
    return a.startWidth == b.startWidth && a.endWidth == b.endWidth && a.startColor == b.startColor &&
           a.endColor == b.endColor && a.cornerVertices == b.cornerVertices &&
           a.capVertices == b.capVertices && a.loop == b.loop;
}
}  // namespace

void LineRenderer::SetPositionCount(int count) {
    positions_.resize(static_cast<size_t>(std::max(0, count)));
    // Shrinking below the built points forces a rebuild, even if the count grows back before the
    // next LocalBand; growing leaves the mark alone.
    unchangedPoints_ = std::min(unchangedPoints_, positions_.size());
    ++version_;
}

void LineRenderer::SetPosition(int index, Vec3 p) {
    INKDUEL_ASSERT(index >= 0 && index < positionCount(), "RENDER", "a point of the line");
    positions_[index] = p;
    // With 10 points built, adding an eleventh and setting index 10 leaves the mark at 10, so the
    // band can grow. Setting index 9 lowers it to 9 and forces a rebuild.
    unchangedPoints_ = std::min(unchangedPoints_, static_cast<size_t>(index));
    ++version_;
}

Vec3 LineRenderer::GetPosition(int index) const {
    INKDUEL_ASSERT(index >= 0 && index < positionCount(), "RENDER", "a point of the line");
    return positions_[index];
}

void LineRenderer::SetPositions(std::vector<Vec3> points) {
    positions_ = std::move(points);
    unchangedPoints_ = 0;
    ++version_;
}

PolylineStyle LineRenderer::style() const {
    return {startWidth, endWidth, startColor, endColor, numCornerVertices, numCapVertices, loop};
}

const PolylineBand& LineRenderer::LocalBand() const {
    PolylineStyle s = style();
    bool sameStyle = SameStyle(s, cachedStyle_);
    if (cachedVersion_ == version_ && sameStyle) return band_;
    if (useWorldSpace) {
        // World points are brought into the object's plane first.
        Mat4 toLocal = transform().WorldToLocal();
        std::vector<Vec3> local;
        local.reserve(positions_.size());
        for (const Vec3& p : positions_) local.push_back(toLocal.MultiplyPoint(p));
        BuildPolyline(local, s, band_);
        ++bandBuilds_;
        // version_ starts at 1 and only rises, so 0 never matches it.
        cachedVersion_ = 0;  // depends on the pose too; rebuilt every time
    } else {
        // A stroke being drawn only gains points at its end: its band grows instead of being rebuilt.
        bool grown = sameStyle && bandBuilds_ > 0 && !builtInWorld_ && unchangedPoints_ == builtPoints_ &&
                     ExtendPolyline(positions_, builtPoints_, s, band_);
        if (grown) {
            ++bandGrowths_;
        } else {
            BuildPolyline(positions_, s, band_);
            ++bandBuilds_;
        }
        cachedVersion_ = version_;
    }
    builtInWorld_ = useWorldSpace;
    // Both marks restart at the full count; from here a setter touching a built point makes them
    // differ.
    builtPoints_ = unchangedPoints_ = positions_.size();
    cachedStyle_ = s;
    return band_;
}

void LineRenderer::RemakeWorldPart(int k, const std::vector<StripVertex>& local, const Mat4& model,
                                   Color tint) const {
    auto& part = world_.band.parts[k];
    auto& spare = world_.spares[k];
    // A count above one means a frame holds this vector too, and overwriting it would change what
    // that frame draws. Part and spare trade places, so steady redrawing reuses their memory.
    if (!part || part.use_count() > 1) {
        // A frame still draws this one: the spare, once no frame holds it either, or a new vector.
        if (spare && spare.use_count() == 1) {
            std::swap(part, spare);
        } else {
            spare = std::move(part);
            part = std::make_shared<std::vector<RenderVertex>>();
        }
    }
    part->resize(local.size());
    TransformBand(model, local.data(), local.size(), tint, part->data());
    // An empty part counts as opaque, so a line without caps is not taken for a translucent one.
    world_.partOpaque[k] =
        std::all_of(part->begin(), part->end(), [](const RenderVertex& v) { return v.color.a == 255; });
}

const WorldLineBand& LineRenderer::WorldBand(const Mat4& model, Color tint) const {
    if (world_.owner != this) {
        // A copied line arrives with pointers to the original's vectors; dropping them keeps two
        // lines from growing the same one.
        world_ = WorldCache{};
        world_.owner = this;
    }
    // This must come before the counters are read, as it may raise them. It also leaves at least
    // one build counted, so a fresh cache with bandBuild 0 never passes as current.
    const PolylineBand& band = LocalBand();
    bool samePose = world_.bandBuild == bandBuilds_ && world_.tint == tint;
    for (int i = 0; samePose && i < 16; ++i) samePose = world_.model.m[i] == model.m[i];
    if (samePose && world_.bandGrowth == bandGrowths_) return world_.band;
    const std::vector<StripVertex>* local[3] = {&band.segments, &band.joins, &band.caps};
    for (int k = 0; k < 3; ++k) {
        // The caps, k = 2, are always remade here because growth replaces them instead of adding
        // to them.
        auto& part = world_.band.parts[k];
        // Segments and turns only grow: a frame holding them keeps drawing its own first vertices.
        bool grows = samePose && k < 2 && part && part->size() <= local[k]->size();
        if (!grows) {
            RemakeWorldPart(k, *local[k], model, tint);
            continue;
        }
        size_t at = part->size(), added = local[k]->size() - at;
        part->resize(at + added);
        TransformBand(model, local[k]->data() + at, added, tint, part->data() + at);
        // The old vertices were checked when written, so only the new tail needs looking at.
        world_.partOpaque[k] =
            world_.partOpaque[k] && std::all_of(part->begin() + static_cast<std::ptrdiff_t>(at), part->end(),
                                                [](const RenderVertex& v) { return v.color.a == 255; });
    }
    world_.band.opaque = world_.partOpaque[0] && world_.partOpaque[1] && world_.partOpaque[2];
    world_.bandBuild = bandBuilds_;
    world_.bandGrowth = bandGrowths_;
    world_.model = model;
    world_.tint = tint;
    return world_.band;
}

void LineRenderer::BakeMesh(Mesh& mesh, const Camera* camera, bool useTransform) const {
    std::vector<StripVertex> band;
    if (alignment == LineAlignment::View && !camera) camera = Camera::main();
    Mat4 localToWorld = transform().LocalToWorld();
    Mat4 worldToLocal = localToWorld.Inverse();
    if (alignment == LineAlignment::View && camera) {
        // The band is laid out in the camera's xy plane, which makes it face the camera, then
        // carried back into object space. World points skip the object's matrix. The result
        // depends on the camera, so it bypasses the cache.
        Mat4 toView = camera->worldToCameraMatrix() * (useWorldSpace ? Mat4{} : localToWorld);
        std::vector<Vec3> viewPoints;
        for (const Vec3& p : positions_) viewPoints.push_back(toView.MultiplyPoint(p));
        BuildPolyline(viewPoints, style(), band);
        Mat4 back = worldToLocal * camera->worldToCameraMatrix().Inverse();
        for (auto& v : band) v.position = back.MultiplyPoint(v.position);
    } else {
        LocalBand().AppendInOrder(band);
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
    // Indices are 16 bits wide. The limit of 65535 vertices is exactly 21845 triangles, so no
    // triangle is split. A longer band is cut at its tail, which holds the caps, then the turns.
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
