// MeshBuilder: flat-shaded low-poly primitives (box, sphere, cylinder, capsule, cone) for content code.
// Primitives are centred on the origin with their long axis along +y; Add* calls place one with a
// pose and into a sub-mesh, so one mesh can hold a whole figure. Every face gets its own vertices
// and its face normal. Faces wind clockwise seen from outside (the renderer's front faces).
// The builder owns nothing once Build has handed the mesh over.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Vec.h"
#include "engine/render/Mesh.h"

namespace engine {

struct PrimitivePose {
    Vec3 position{};
    Quat rotation{};
    Vec3 scale{1, 1, 1};
};

class MeshBuilder {
public:
    // Sizes are full extents; segments go round the y axis, rings from pole to pole.
    MeshBuilder& AddBox(Vec3 size, PrimitivePose pose = {}, int submesh = 0);
    MeshBuilder& AddSphere(float radius, int segments = 12, int rings = 8, PrimitivePose pose = {},
                           int submesh = 0);
    MeshBuilder& AddCylinder(float radius, float height, int segments = 12, PrimitivePose pose = {},
                             int submesh = 0);
    // Height is end to end, caps included.
    MeshBuilder& AddCapsule(float radius, float height, int segments = 12, int capRings = 3,
                            PrimitivePose pose = {}, int submesh = 0);
    // Base at -height/2, tip at +height/2.
    MeshBuilder& AddCone(float radius, float height, int segments = 12, PrimitivePose pose = {},
                         int submesh = 0);
    // One triangle, wound so that it faces along `outward`. The mesh is then no longer closed.
    MeshBuilder& AddTriangle(Vec3 a, Vec3 b, Vec3 c, Vec3 outward, int submesh = 0);

    int vertexCount() const { return static_cast<int>(vertices_.size()); }
    // Closed (see Mesh::closed) when made only of primitives.
    std::shared_ptr<Mesh> Build() const;

    static std::shared_ptr<Mesh> Box(Vec3 size = {1, 1, 1});
    static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 12, int rings = 8);
    static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 2.f, int segments = 12);
    static std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.f, int segments = 12);
    static std::shared_ptr<Mesh> Cone(float radius = 0.5f, float height = 1.f, int segments = 12);

private:
    void PushTriangle(Vec3 a, Vec3 b, Vec3 c, Vec3 outward, int submesh);
    void AddFace(const Mat4& m, Vec3 centre, Vec3 a, Vec3 b, Vec3 c, int submesh);
    // A surface of revolution around y through the profile points (radius, y), top to bottom.
    void AddLathe(const std::vector<Vec2>& profile, int segments, const PrimitivePose& pose, int submesh);

    std::vector<Vec3> vertices_;
    std::vector<Vec3> normals_;
    std::vector<std::vector<uint16_t>> submeshes_;
    bool open_ = false;  // a loose triangle was added
};

}  // namespace engine
