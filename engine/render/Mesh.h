// Mesh: triangles in an object's own space, split into sub-meshes (one material each). Content code
// builds meshes (see MeshBuilder) and renderers share them through std::shared_ptr. The renderer
// uploads a mesh lazily and again whenever its version changes; the mesh itself never touches GL.
// Indices are 16-bit, as GL ES 2 guarantees, so a mesh holds at most 65535 vertices.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Vec.h"
#include "engine/render/DrawWatch.h"
#include "engine/render/Serial.h"

namespace engine {

struct MeshBounds {
    Vec3 min, max;
    Vec3 center() const { return (min + max) * 0.5f; }
    Vec3 size() const { return max - min; }
};

class Mesh {
public:
    Mesh();
    ~Mesh() { watch.BeforeChange(); }
    Mesh(const Mesh&) = default;
    Mesh& operator=(const Mesh&) = default;

    void SetVertices(std::vector<Vec3> v);
    void SetNormals(std::vector<Vec3> n);
    void SetTriangles(std::vector<uint16_t> indices, int submesh = 0);
    void Clear();
    // Face normals on every vertex; right for flat-shaded meshes whose faces do not share vertices.
    void RecalculateNormals();
    // What RecalculateNormals would set, leaving the mesh as it is.
    std::vector<Vec3> ComputeFaceNormals() const;

    const std::vector<Vec3>& vertices() const { return vertices_; }
    const std::vector<Vec3>& normals() const { return normals_; }
    const std::vector<uint16_t>& GetTriangles(int submesh) const { return submeshes_.at(submesh); }
    int subMeshCount() const { return static_cast<int>(submeshes_.size()); }
    int vertexCount() const { return static_cast<int>(vertices_.size()); }
    MeshBounds bounds() const { return bounds_; }
    // Closed: every face wound clockwise seen from outside and no inside ever shows, so a lit
    // draw may skip the faces turned away from the camera.
    bool closed() const { return closed_; }
    void SetClosed(bool closed);

    // Per vertex, the average of the normals of every vertex at the same place, so an outline
    // pushed out along it stays closed over hard edges.
    std::vector<Vec3> ComputeSmoothNormals() const;

    // Bumped by every change; the renderer re-uploads when it differs from what it holds.
    uint64_t version() const { return version_; }
    // Unique for the life of the process, so GPU caches never mistake a new mesh for a freed one.
    uint64_t serial() const { return serial_.value(); }

    // Set while a built frame that draws this mesh waits to be rasterized.
    mutable DrawWatch watch;

private:
    void Changed();

    std::vector<Vec3> vertices_;
    std::vector<Vec3> normals_;
    std::vector<std::vector<uint16_t>> submeshes_;
    MeshBounds bounds_;
    bool closed_ = false;
    uint64_t version_ = 1;
    UniqueSerial serial_;
};

}  // namespace engine
