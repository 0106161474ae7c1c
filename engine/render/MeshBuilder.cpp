/*
 * Turns primitives and loose triangles into flat-shaded vertex, normal and index arrays, then
 * copies them into a Mesh. Boxes emit their faces directly, while the round shapes describe a
 * profile that AddLathe spins around y. Both go through AddFace, which applies the pose and works
 * out the outward side, and everything ends in PushTriangle, which settles winding and normal.
 * Callers may therefore list corners in either direction.
 */
#include "engine/render/MeshBuilder.h"

#include "engine/core/Assert.h"

namespace engine {

namespace {
Mat4 PoseMatrix(const PrimitivePose& p) {
    return Mat4::TRS(p.position, p.rotation, p.scale);
}
}  // namespace

MeshBuilder& MeshBuilder::AddTriangle(Vec3 a, Vec3 b, Vec3 c, Vec3 outward, int submesh) {
    // Set here and not in PushTriangle, which primitives also use; it stays set even if the
    // triangle is degenerate and gets dropped.
    open_ = true;
    PushTriangle(a, b, c, outward, submesh);
    return *this;
}

void MeshBuilder::PushTriangle(Vec3 a, Vec3 b, Vec3 c, Vec3 outward, int submesh) {
    Vec3 n = Vec3::Cross(b - a, c - a);
    // Swapping two corners reverses the winding, but n still belongs to the old order and is
    // flipped separately below. With a=(0,0,0), b=(1,0,0), c=(0,1,0) and outward (0,0,-1), n
    // starts as (0,0,1), b and c trade places, and n ends as (0,0,-1).
    if (Vec3::Dot(n, outward) < 0) std::swap(b, c);
    n = n.Normalized();
    if (Vec3::Dot(n, outward) < 0) n = -n;
    if (n.SqrLength() == 0) return;  // degenerate: nothing to see
    // The limit covers all sub-meshes together: with three vertices per triangle, 21845 triangles
    // fill the mesh.
    INKDUEL_ASSERT(vertices_.size() + 3 <= 65535, "RENDER", "16-bit indices");
    if (static_cast<int>(submeshes_.size()) <= submesh) submeshes_.resize(submesh + 1);
    for (Vec3 v : {a, b, c}) {
        // The index is read before the vertex is pushed, so the current size is exactly the slot
        // it will take.
        submeshes_[submesh].push_back(static_cast<uint16_t>(vertices_.size()));
        vertices_.push_back(v);
        normals_.push_back(n);
    }
}

void MeshBuilder::AddFace(const Mat4& m, Vec3 centre, Vec3 a, Vec3 b, Vec3 c, int submesh) {
    // Primitives are convex, so away from the centre is outward.
    Vec3 wa = m.MultiplyPoint(a), wb = m.MultiplyPoint(b), wc = m.MultiplyPoint(c);
    // Measured after the pose is applied, so uneven scales still give true face normals and a
    // mirroring scale cannot turn faces inward.
    Vec3 outward = (wa + wb + wc) / 3.f - m.MultiplyPoint(centre);
    PushTriangle(wa, wb, wc, outward, submesh);
}

MeshBuilder& MeshBuilder::AddBox(Vec3 size, PrimitivePose pose, int submesh) {
    Mat4 m = PoseMatrix(pose);
    Vec3 h = size * 0.5f;
    // Bits 0, 1 and 2 of the index choose the positive side in x, y and z: corner 5 is (+x, -y,
    // +z).
    auto corner = [&](int i) { return Vec3{i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z}; };
    // Each face as its four corner indices in order around it.
    const int faces[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4},
                             {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
    for (const auto& f : faces) {
        // Splits the quad along the diagonal from its first to its third corner, which works only
        // while the table lists corners around the face.
        AddFace(m, {}, corner(f[0]), corner(f[1]), corner(f[2]), submesh);
        AddFace(m, {}, corner(f[0]), corner(f[2]), corner(f[3]), submesh);
    }
    return *this;
}

void MeshBuilder::AddLathe(const std::vector<Vec2>& profile, int segments, const PrimitivePose& pose,
                           int submesh) {
    // Fewer than three segments enclose no volume, and zero would break the modulo below.
    segments = std::max(3, segments);
    Mat4 m = PoseMatrix(pose);
    auto at = [&](Vec2 p, int s) {
        // The modulo brings the last column back to angle 0 exactly, so the seam reuses the first
        // column's coordinates instead of a rounded full turn.
        float a = 2.f * kPi * static_cast<float>(s % segments) / static_cast<float>(segments);
        return Vec3{p.x * std::cos(a), p.y, p.x * std::sin(a)};
    };
    // Every lathe here is convex, so any inner point tells outward from inward.
    Vec3 centre{0, (profile.front().y + profile.back().y) * 0.5f, 0};
    for (size_t r = 0; r + 1 < profile.size(); ++r) {
        Vec2 p0 = profile[r], p1 = profile[r + 1];
        for (int s = 0; s < segments; ++s) {
            Vec3 a = at(p0, s), b = at(p0, s + 1), c = at(p1, s + 1), d = at(p1, s);
            // On the axis a quad shrinks to a triangle: a and b coincide when p0 is there, c and d
            // when p1 is. A cone thus gets one side triangle per segment.
            if (p0.x > 1e-6f) AddFace(m, centre, a, b, c, submesh);
            if (p1.x > 1e-6f) AddFace(m, centre, a, c, d, submesh);
        }
    }
    // Flat caps where the profile ends off the axis.
    for (Vec2 end : {profile.front(), profile.back()}) {
        // A cylinder gets two caps, a cone only its base, and spheres and capsules none.
        if (end.x <= 1e-6f) continue;
        Vec3 hub{0, end.y, 0};
        for (int s = 0; s < segments; ++s) AddFace(m, centre, hub, at(end, s), at(end, s + 1), submesh);
    }
}

MeshBuilder& MeshBuilder::AddSphere(float radius, int segments, int rings, PrimitivePose pose, int submesh) {
    // One ring would leave just the two poles; two give pole, equator, pole.
    rings = std::max(2, rings);
    std::vector<Vec2> profile;
    for (int r = 0; r <= rings; ++r) {
        float a = kPi * static_cast<float>(r) / static_cast<float>(rings);
        profile.push_back({radius * std::sin(a), radius * std::cos(a)});
    }
    // The sine of a float pi is not exactly zero, so the poles are pinned to the axis for all
    // segments to meet in one point.
    profile.front().x = profile.back().x = 0;
    AddLathe(profile, segments, pose, submesh);
    return *this;
}

MeshBuilder& MeshBuilder::AddCylinder(float radius, float height, int segments, PrimitivePose pose,
                                      int submesh) {
    AddLathe({{radius, height * 0.5f}, {radius, -height * 0.5f}}, segments, pose, submesh);
    return *this;
}

MeshBuilder& MeshBuilder::AddCapsule(float radius, float height, int segments, int capRings,
                                     PrimitivePose pose, int submesh) {
    capRings = std::max(1, capRings);
    // Half the straight part: radius 0.5 and height 2 give 0.5, so the caps reach y = 1 and -1. A
    // height below twice the radius gives 0, and the result is a full sphere taller than asked.
    float half = std::max(0.f, height * 0.5f - radius);
    std::vector<Vec2> profile;
    for (int r = 0; r <= capRings; ++r) {
        float a = 0.5f * kPi * static_cast<float>(r) / static_cast<float>(capRings);
        profile.push_back({radius * std::sin(a), half + radius * std::cos(a)});
    }
    // Repeats the equator angle at -half, so the step between the two loops forms the straight
    // wall. When half is 0 the points coincide and PushTriangle drops the empty faces.
    for (int r = 0; r <= capRings; ++r) {
        float a = 0.5f * kPi + 0.5f * kPi * static_cast<float>(r) / static_cast<float>(capRings);
        profile.push_back({radius * std::sin(a), -half + radius * std::cos(a)});
    }
    profile.front().x = profile.back().x = 0;
    AddLathe(profile, segments, pose, submesh);
    return *this;
}

MeshBuilder& MeshBuilder::AddCone(float radius, float height, int segments, PrimitivePose pose, int submesh) {
    AddLathe({{0, height * 0.5f}, {radius, -height * 0.5f}}, segments, pose, submesh);
    return *this;
}

std::shared_ptr<Mesh> MeshBuilder::Build() const {
    auto mesh = std::make_shared<Mesh>();
    // The arrays are copied, so the builder can go on adding and build again without touching this
    // mesh.
    mesh->SetVertices(vertices_);
    mesh->SetNormals(normals_);
    for (size_t i = 0; i < submeshes_.size(); ++i) mesh->SetTriangles(submeshes_[i], static_cast<int>(i));
    // An empty mesh is not reported as closed, even though no loose triangle was added.
    mesh->SetClosed(!open_ && !vertices_.empty());
    return mesh;
}

std::shared_ptr<Mesh> MeshBuilder::Box(Vec3 size) {
    // The temporary builder lives until the whole expression ends, so the reference AddBox returns
    // is still valid for Build.
    return MeshBuilder().AddBox(size).Build();
}
std::shared_ptr<Mesh> MeshBuilder::Sphere(float radius, int segments, int rings) {
    return MeshBuilder().AddSphere(radius, segments, rings).Build();
}
std::shared_ptr<Mesh> MeshBuilder::Cylinder(float radius, float height, int segments) {
    return MeshBuilder().AddCylinder(radius, height, segments).Build();
}
std::shared_ptr<Mesh> MeshBuilder::Capsule(float radius, float height, int segments) {
    return MeshBuilder().AddCapsule(radius, height, segments).Build();
}
std::shared_ptr<Mesh> MeshBuilder::Cone(float radius, float height, int segments) {
    return MeshBuilder().AddCone(radius, height, segments).Build();
}

}  // namespace engine
