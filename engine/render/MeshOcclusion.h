// MeshOcclusion: the rows of a camera pass that each lit mesh still needs to fill. A closed convex
// mesh that covers whole rows of the viewport from edge to edge (a ground, a wall) hides there every
// mesh that lies wholly farther; the depth test would throw those fragments away, and on a software
// GL driver rasterizing them is most of a frame. Only cuts that cannot change a pixel are made: an
// occluder lies wholly between the near and far planes, is convex and closed, and the faces culling
// keeps are its near side (they then tile its outline, a convex polygon); a row counts only where that
// near side, every sample of the row inside it with a margin, is nearer than the hidden mesh's
// nearest corner, and the hidden mesh lies wholly in front of the camera.
// A mesh wholly outside the viewport, in front of the camera, needs no rows at all.
// Done only for frames that are rasterized; nothing here touches GL. The backends of a software GL
// driver hand it to the renderer (RenderModule::SetMeshRows); a GPU fills hidden rows for less than
// finding them costs.
#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Rect.h"
#include "engine/core/Vec.h"
#include "engine/render/RenderFrame.h"

namespace engine {

class Mesh;

class MeshOcclusion {
public:
    // For each of `meshes`, the rows it needs: the whole viewport when nothing hides any of it.
    void Compute(const std::vector<MeshDraw>& meshes, const Mat4& viewProjection, const Rect& viewport,
                 std::vector<RowSpan>& rows);
    // Compute bound to this object, for RenderModule::SetMeshRows; it must outlive the renderer.
    FindMeshRows Finder();

private:
    // A draw in window space: x and y in pixels, z the normalized depth.
    struct Projected {
        bool inFront = false;  // every vertex in front of the camera
        float minDepth = 0, maxDepth = 0;
        float minX = 0, maxX = 0, minY = 0, maxY = 0;
        // A closed convex occluder: the triangles GL keeps after culling, three corners each in
        // `corners_` from `first`; none when the draw cannot hide anything.
        size_t first = 0, count = 0;
    };
    bool IsConvexClosedShape(const Mesh& mesh);
    Projected Project(const MeshDraw& draw, const Mat4& viewProjection, const Rect& viewport);
    // The rows `occluder` covers from edge to edge of the viewport where it is nearer than `depth`:
    // false when there are none.
    bool BandNearerThan(const Projected& occluder, float depth, const Rect& viewport, double& bottom,
                        double& top);

    struct Shape {
        uint64_t version = 0;
        bool convex = false;
    };
    std::unordered_map<uint64_t, Shape> shapes_;  // by mesh serial
    std::vector<Projected> projected_;
    std::vector<Vec3> window_, corners_, clipped_;
    std::vector<Vec2> points_, hull_;
};

}  // namespace engine
