#include "engine/render/MeshOcclusion.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Mesh.h"

namespace engine {

namespace {

// Bigger meshes are not worth the test; the shapes that hide most are boxes.
constexpr size_t kMaxOccluderTriangles = 64;
// Window pixels and normalized depth kept between a cut and what the GPU computes in floats; the
// rows keep half a pixel more, as multisampling samples off the pixel's centre.
constexpr double kRowMargin = 0.6;
constexpr double kDepthMargin = 1e-4;
// Meshes shorter on the screen than this share of the viewport are not tested.
constexpr float kLeastHiddenHeight = 0.125f;
constexpr size_t kMostShapes = 4096;

// Twice the signed area of the triangle o, a, b: positive when it turns counter-clockwise.
double Turn(Vec2 o, Vec2 a, Vec2 b) {
    return (static_cast<double>(a.x) - o.x) * (static_cast<double>(b.y) - o.y) -
           (static_cast<double>(a.y) - o.y) * (static_cast<double>(b.x) - o.x);
}

// Counter-clockwise convex hull of `points` (Andrew's monotone chain); `points` is reordered.
void ConvexHull(std::vector<Vec2>& points, std::vector<Vec2>& hull) {
    std::sort(points.begin(), points.end(),
              [](const Vec2& a, const Vec2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    hull.assign(points.size() * 2, {});
    size_t k = 0;
    for (const Vec2& p : points) {
        while (k >= 2 && Turn(hull[k - 2], hull[k - 1], p) <= 0) --k;
        hull[k++] = p;
    }
    for (size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && Turn(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
        hull[k++] = points[i];
    }
    hull.resize(k > 1 ? k - 1 : k);
}

// The lowest and highest y of the convex polygon `hull` on the vertical line at `x`; false when the
// line misses it.
bool SpanAt(const std::vector<Vec2>& hull, double x, double& low, double& high) {
    low = INFINITY;
    high = -INFINITY;
    for (size_t i = 0; i < hull.size(); ++i) {
        const Vec2& p = hull[i];
        const Vec2& q = hull[(i + 1) % hull.size()];
        double x0 = std::min(p.x, q.x), x1 = std::max(p.x, q.x);
        if (x < x0 || x > x1 || x0 == x1) continue;
        double y = p.y + (x - p.x) * (static_cast<double>(q.y) - p.y) / (static_cast<double>(q.x) - p.x);
        low = std::min(low, y);
        high = std::max(high, y);
    }
    return low <= high;
}

}  // namespace

bool MeshOcclusion::IsConvexClosedShape(const Mesh& mesh) {
    Shape& shape = shapes_[mesh.serial()];
    if (shape.version == mesh.version() && shape.version != 0) return shape.convex;
    shape.version = mesh.version();
    shape.convex = false;
    if (mesh.subMeshCount() != 1) return false;
    const std::vector<uint16_t>& tris = mesh.GetTriangles(0);
    const std::vector<Vec3>& verts = mesh.vertices();
    if (tris.size() < 12 || tris.size() > kMaxOccluderTriangles * 3) return false;
    for (uint16_t i : tris)
        if (i >= verts.size()) return false;
    Vec3 lo = verts[tris[0]], hi = lo, centre{};
    for (uint16_t i : tris) {
        lo = {std::min(lo.x, verts[i].x), std::min(lo.y, verts[i].y), std::min(lo.z, verts[i].z)};
        hi = {std::max(hi.x, verts[i].x), std::max(hi.y, verts[i].y), std::max(hi.z, verts[i].z)};
        centre = centre + verts[i];
    }
    centre = centre * (1.f / static_cast<float>(tris.size()));
    const float tolerance = 1e-5f * (hi - lo).Length();
    // Closed: every edge, by vertex position (flat shading repeats vertices), is shared by exactly
    // two triangles, once each way round as consistent winding makes it.
    auto edge = [&](size_t t, int e) {
        return std::pair<Vec3, Vec3>{verts[tris[t * 3 + e]], verts[tris[t * 3 + (e + 1) % 3]]};
    };
    const size_t count = tris.size() / 3;
    for (size_t t = 0; t < count; ++t) {
        for (int e = 0; e < 3; ++e) {
            auto [a, b] = edge(t, e);
            int reversed = 0, same = 0;
            for (size_t u = 0; u < count; ++u) {
                for (int f = 0; f < 3; ++f) {
                    auto [c, d] = edge(u, f);
                    if (c == b && d == a) ++reversed;
                    if (c == a && d == b) ++same;
                }
            }
            if (reversed != 1 || same != 1) return false;
        }
    }
    // Convex, wound one way: every vertex on the centre's side of every face's plane.
    int side = 0;
    for (size_t t = 0; t < count; ++t) {
        Vec3 a = verts[tris[t * 3]], b = verts[tris[t * 3 + 1]], c = verts[tris[t * 3 + 2]];
        Vec3 n = Vec3::Cross(b - a, c - a);
        float length = n.Length();
        if (length <= 0) return false;
        n = n * (1.f / length);
        float centreSide = Vec3::Dot(n, centre - a);
        if (std::abs(centreSide) <= tolerance) return false;
        int s = centreSide < 0 ? -1 : 1;
        if (side != 0 && s != side) return false;
        side = s;
        for (uint16_t i : tris)
            if (static_cast<float>(s) * Vec3::Dot(n, verts[i] - a) < -tolerance) return false;
    }
    shape.convex = true;
    return true;
}

MeshOcclusion::Projected MeshOcclusion::Project(const MeshDraw& draw, const Mat4& viewProjection,
                                                const Rect& viewport) {
    Projected p;
    const Mesh& mesh = *draw.mesh;
    const std::vector<Vec3>& verts = mesh.vertices();
    if (verts.empty()) return p;
    const Mat4 mvp = viewProjection * draw.model;
    window_.clear();
    bool withinDepth = true;
    p.minDepth = p.minX = p.minY = INFINITY;
    p.maxDepth = p.maxX = p.maxY = -INFINITY;
    auto project = [&](const Vec3& v) {
        double c[4];
        for (int r = 0; r < 4; ++r)
            c[r] = static_cast<double>(mvp(r, 0)) * v.x + static_cast<double>(mvp(r, 1)) * v.y +
                   static_cast<double>(mvp(r, 2)) * v.z + mvp(r, 3);
        if (!(c[3] > 1e-6)) return false;  // at or behind the eye: projected corners mean nothing
        double x = viewport.x + (c[0] / c[3] + 1) * 0.5 * viewport.width;
        double y = viewport.y + (c[1] / c[3] + 1) * 0.5 * viewport.height;
        double z = c[2] / c[3];
        withinDepth = withinDepth && z > -1 + kDepthMargin && z < 1 - kDepthMargin;
        p.minDepth = std::min(p.minDepth, static_cast<float>(z));
        p.maxDepth = std::max(p.maxDepth, static_cast<float>(z));
        p.minX = std::min(p.minX, static_cast<float>(x));
        p.maxX = std::max(p.maxX, static_cast<float>(x));
        p.minY = std::min(p.minY, static_cast<float>(y));
        p.maxY = std::max(p.maxY, static_cast<float>(y));
        window_.push_back({static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)});
        return true;
    };
    if (!draw.cullBack || !IsConvexClosedShape(mesh)) {
        // What it may hide behind: its box's corners bound its rows and its nearest depth, since the
        // depth and the projected outline of a box are extreme at corners.
        const MeshBounds b = mesh.bounds();
        for (int k = 0; k < 8; ++k)
            if (!project({k & 1 ? b.max.x : b.min.x, k & 2 ? b.max.y : b.min.y, k & 4 ? b.max.z : b.min.z}))
                return p;
        p.inFront = true;
        return p;
    }
    for (const Vec3& v : verts)
        if (!project(v)) return p;
    p.inFront = true;
    if (!withinDepth) return p;
    // The triangles culling keeps must be the near side, with the body behind each of them; a mesh
    // wound inside out keeps its far side, whose depth the cut below cannot bound.
    const std::vector<uint16_t>& tris = mesh.GetTriangles(0);
    Vec3 centre{};
    for (uint16_t i : tris) centre = centre + window_[i];
    centre = centre * (1.f / static_cast<float>(tris.size()));
    p.first = corners_.size();
    for (size_t t = 0; t + 2 < tris.size(); t += 3) {
        const Vec3 &a = window_[tris[t]], &b = window_[tris[t + 1]], &c = window_[tris[t + 2]];
        double area = Turn(a.xy(), b.xy(), c.xy());
        // Window rows count up, so clockwise (GL's front here) has a negative area; a mirrored
        // model's front is counter-clockwise.
        if (!(draw.mirrored ? area > 0 : area < 0)) continue;
        // The depth of the triangle's plane under the centre, from the centre's barycentric weights.
        auto weight = [&](const Vec3& p0, const Vec3& p1) {
            return Turn(centre.xy(), p0.xy(), p1.xy()) / area;
        };
        double planeDepth = weight(b, c) * a.z + weight(c, a) * b.z + weight(a, b) * c.z;
        if (!(centre.z > planeDepth + 1e-7)) {
            corners_.resize(p.first);
            return p;
        }
        corners_.insert(corners_.end(), {a, b, c});
    }
    p.count = (corners_.size() - p.first) / 3;
    return p;
}

bool MeshOcclusion::BandNearerThan(const Projected& occluder, float depth, const Rect& viewport,
                                   double& bottom, double& top) {
    // The part of the near side nearer than `depth`: convex, as the near side's depth is a convex
    // function of the pixel for a convex body.
    const double limit = static_cast<double>(depth) - kDepthMargin;
    points_.clear();
    for (size_t t = 0; t < occluder.count; ++t) {
        const Vec3* tri = &corners_[occluder.first + t * 3];
        for (int e = 0; e < 3; ++e) {
            const Vec3 &p = tri[e], &q = tri[(e + 1) % 3];
            bool pIn = p.z <= limit, qIn = q.z <= limit;
            if (pIn) points_.push_back(p.xy());
            if (pIn != qIn) {
                double f = (limit - p.z) / (static_cast<double>(q.z) - p.z);
                points_.push_back(
                    {static_cast<float>(p.x + (q.x - p.x) * f), static_cast<float>(p.y + (q.y - p.y) * f)});
            }
        }
    }
    if (points_.size() < 3) return false;
    // The rows it spans at both edges of the viewport it spans everywhere between.
    ConvexHull(points_, hull_);
    double lowLeft, highLeft, lowRight, highRight;
    if (hull_.size() < 3 || !SpanAt(hull_, viewport.x, lowLeft, highLeft) ||
        !SpanAt(hull_, viewport.x + viewport.width, lowRight, highRight))
        return false;
    bottom = std::max(lowLeft, lowRight) + kRowMargin;
    top = std::min(highLeft, highRight) - kRowMargin;
    return top > bottom;
}

FindMeshRows MeshOcclusion::Finder() {
    return [this](const std::vector<MeshDraw>& meshes, const Mat4& viewProjection, const Rect& viewport,
                  std::vector<RowSpan>& rows) { Compute(meshes, viewProjection, viewport, rows); };
}

void MeshOcclusion::Compute(const std::vector<MeshDraw>& meshes, const Mat4& viewProjection,
                            const Rect& viewport, std::vector<RowSpan>& rows) {
    const RowSpan whole{static_cast<int>(viewport.y), static_cast<int>(viewport.y + viewport.height)};
    rows.assign(meshes.size(), whole);
    // Meshes come and go over a long run; the shapes are cheap to look at again.
    if (shapes_.size() > kMostShapes) shapes_.clear();
    projected_.resize(meshes.size());
    corners_.clear();
    bool anyOccluder = false;
    for (size_t i = 0; i < meshes.size(); ++i) {
        const Projected& p = projected_[i] =
            meshes[i].mesh ? Project(meshes[i], viewProjection, viewport) : Projected{};
        anyOccluder = anyOccluder || p.count > 0;
        if (p.inFront && (p.maxX < viewport.x || p.minX > viewport.x + viewport.width ||
                          p.maxY < viewport.y || p.minY > viewport.y + viewport.height))
            rows[i] = {};
    }
    if (!anyOccluder) return;
    for (size_t j = 0; j < meshes.size(); ++j) {
        const Projected& hidden = projected_[j];
        // Small meshes cost little to fill: only tall ones are worth the test.
        if (!hidden.inFront || rows[j].empty() ||
            hidden.maxY - hidden.minY < viewport.height * kLeastHiddenHeight)
            continue;
        RowSpan need{std::max(whole.first, static_cast<int>(std::floor(hidden.minY)) - 1),
                     std::min(whole.end, static_cast<int>(std::ceil(hidden.maxY)) + 1)};
        bool anyCut = false;
        for (bool cut = true; cut && !need.empty();) {
            cut = false;
            for (size_t i = 0; i < meshes.size(); ++i) {
                const Projected& o = projected_[i];
                if (i == j || o.count == 0 || !(o.minDepth + kDepthMargin < hidden.minDepth)) continue;
                if (o.maxY < static_cast<float>(need.first) || o.minY > static_cast<float>(need.end))
                    continue;
                double bottom, top;
                if (!BandNearerThan(o, hidden.minDepth, viewport, bottom, top)) continue;
                // Rows whose pixel centres lie inside the band.
                int first = static_cast<int>(std::ceil(bottom - 0.5));
                int end = static_cast<int>(std::floor(top - 0.5)) + 1;
                if (first >= end) continue;
                if (first <= need.first && end > need.first) {
                    need.first = end;
                    cut = true;
                } else if (end >= need.end && first < need.end) {
                    need.end = first;
                    cut = true;
                }
            }
            anyCut = anyCut || cut;
        }
        if (anyCut) rows[j] = need;
    }
}

}  // namespace engine
