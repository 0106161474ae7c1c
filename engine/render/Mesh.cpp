/*
 * Holds triangle data and derives bounds and normals from it. Setters that replace geometry run in
 * a fixed order: tell the draw watch, swap the data in, then call Changed to bump the version and
 * refit the bounds. The two Compute methods leave the mesh untouched, and the smooth normals build
 * on the stored ones or, failing that, on the face normals.
 */
#include "engine/render/Mesh.h"

#include <map>
#include <tuple>

#include "engine/core/Assert.h"

namespace engine {

Mesh::Mesh() : submeshes_(1) {}

void Mesh::Changed() {
    ++version_;
    if (vertices_.empty()) {
        bounds_ = {};
        return;
    }
    // Starts from a real vertex rather than zero; otherwise a mesh lying away from the origin
    // would get a box stretched to include it.
    bounds_ = {vertices_[0], vertices_[0]};
    for (const Vec3& v : vertices_) {
        bounds_.min = {std::min(bounds_.min.x, v.x), std::min(bounds_.min.y, v.y),
                       std::min(bounds_.min.z, v.z)};
        bounds_.max = {std::max(bounds_.max.x, v.x), std::max(bounds_.max.y, v.y),
                       std::max(bounds_.max.z, v.z)};
    }
}

void Mesh::SetVertices(std::vector<Vec3> v) {
    INKDUEL_ASSERT(v.size() <= 65535, "RENDER", "16-bit indices");
    // Has to precede the write: a frame already built may still be waiting to draw the old data.
    watch.BeforeChange();
    vertices_ = std::move(v);
    Changed();
}

void Mesh::SetNormals(std::vector<Vec3> n) {
    watch.BeforeChange();
    normals_ = std::move(n);
    Changed();
}

void Mesh::SetTriangles(std::vector<uint16_t> indices, int submesh) {
    INKDUEL_ASSERT(submesh >= 0 && indices.size() % 3 == 0, "RENDER", "a submesh index and whole triangles");
    watch.BeforeChange();
    // Skipped slots become empty sub-meshes: setting index 2 on a new mesh leaves 0 and 1 without
    // triangles.
    if (static_cast<int>(submeshes_.size()) <= submesh) submeshes_.resize(submesh + 1);
    submeshes_[submesh] = std::move(indices);
    Changed();
}

void Mesh::SetClosed(bool closed) {
    watch.BeforeChange();
    closed_ = closed;
}

void Mesh::Clear() {
    watch.BeforeChange();
    vertices_.clear();
    normals_.clear();
    submeshes_.assign(1, {});
    Changed();
}

std::vector<Vec3> Mesh::ComputeFaceNormals() const {
    std::vector<Vec3> out(vertices_.size());
    for (const auto& tris : submeshes_)
        for (size_t i = 0; i + 2 < tris.size(); i += 3) {
            Vec3 a = vertices_[tris[i]], b = vertices_[tris[i + 1]], c = vertices_[tris[i + 2]];
            // Left unnormalized on purpose of the sum: its length is twice the triangle's area, so
            // larger faces weigh more at a shared vertex.
            Vec3 n = Vec3::Cross(b - a, c - a);
            out[tris[i]] += n;
            out[tris[i + 1]] += n;
            out[tris[i + 2]] += n;
        }
    for (Vec3& n : out) n = n.Normalized();
    return out;
}

void Mesh::RecalculateNormals() {
    watch.BeforeChange();
    normals_ = ComputeFaceNormals();
    Changed();
}

std::vector<Vec3> Mesh::ComputeSmoothNormals() const {
    std::vector<Vec3> out(vertices_.size());
    std::vector<Vec3> computed;
    const std::vector<Vec3>* normals = &normals_;
    // Missing or mismatched normals cannot be indexed by vertex, so face normals stand in;
    // `computed` lives outside the branch to keep the pointer valid.
    if (normals_.size() != vertices_.size()) normals = &(computed = ComputeFaceNormals());
    // Vertices within a small grid cell count as one place.
    auto key = [](Vec3 v) {
        // Rounds to steps of 0.0001: 0.50001 and 0.50004 both give 5000, while 0.50006 gives 5001.
        auto q = [](float f) { return static_cast<long>(std::lround(f * 1e4f)); };
        return std::make_tuple(q(v.x), q(v.y), q(v.z));
    };
    // Each distinct face direction counts once, however many triangles bring it.
    std::map<std::tuple<long, long, long>, std::vector<Vec3>> faces;
    for (size_t i = 0; i < vertices_.size(); ++i) {
        auto& list = faces[key(vertices_[i])];
        bool seen = false;
        // For unit normals this means less than about 0.8 degrees apart. A box corner met by two
        // triangles of one face and one of each other sums to (1,1,1), not a lopsided (2,1,1).
        for (const Vec3& n : list) seen |= Vec3::Dot(n, (*normals)[i]) > 0.9999f;
        if (!seen) list.push_back((*normals)[i]);
    }
    for (size_t i = 0; i < vertices_.size(); ++i) {
        Vec3 sum;
        for (const Vec3& n : faces[key(vertices_[i])]) sum += n;
        out[i] = sum.Normalized();
    }
    return out;
}

}  // namespace engine
