// RenderFrame: everything one frame draws, built on the CPU from the scene and the UI overlay and
// then handed to the GL renderer (or inspected by tests when there is no GL context). Meshes are
// drawn one call each from their cached buffers; everything else is already in world (or screen)
// space in one vertex stream per pass, cut into batches that share a texture, except the vertices a
// line keeps from frame to frame, which its batches draw where they are.
// Pointers to meshes and textures are valid until the scene next changes.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/core/Vec.h"
#include "engine/render/Camera.h"

namespace engine {

class Mesh;
class Texture;

struct RenderVertex {
    Vec3 position;
    Vec2 uv;
    Color32 color;
};

// One glyph's outline ring as a single quad: its fragments sample the glyph at the ring's offsets and
// take the coverage of all of them, as that many offset copies blended one over another would.
struct RingVertex {
    Vec3 position;
    Vec2 uv;  // the glyph's texture coordinates carried on past its edges
    Color32 color;
    Vec2 boxMin, boxMax;  // the glyph's own part of the atlas; offsets outside it cover nothing
    Vec2 step;            // the texture offset of one outline width along x and y
};

struct MeshDraw {
    const Mesh* mesh = nullptr;
    int submesh = 0;
    Mat4 model;  // the renderer finds the normal matrix from it
    Color color;
    bool lit = true;
    bool cullBack = false;  // a closed lit mesh: faces turned away are never seen
    bool mirrored = false;  // the model turns the winding over
};

struct OutlineDraw {
    const Mesh* mesh = nullptr;
    Mat4 model;
    float widthPixels = 0;
    Color color;
};

struct VertexBatch {
    const Texture* texture = nullptr;  // none: plain colour
    uint32_t first = 0;
    uint32_t count = 0;
    Rect clip;                // screen pixels; width 0: none
    bool overMeshes = false;  // drawn with no depth test
    bool ring = false;        // first and count index the pass's rings
    bool opaque = false;      // untextured and of full alpha: drawn without blending
    // Set: first and count index these vertices, kept by their owner, instead of the pass's stream.
    std::shared_ptr<const std::vector<RenderVertex>> kept;

    const RenderVertex* Vertices(const std::vector<RenderVertex>& stream) const {
        return (kept ? kept->data() : stream.data()) + first;
    }
};

struct CameraPass {
    Rect viewport;  // whole pixels
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color background;
    bool clearWholeScreen = false;
    Color wholeScreenColor;
    Mat4 viewProjection;
    std::vector<OutlineDraw> outlines;
    std::vector<MeshDraw> meshes;
    std::vector<RenderVertex> vertices;  // see-through geometry, back to front
    std::vector<RingVertex> rings;
    std::vector<VertexBatch> batches;
};

struct OverlayPass {
    std::vector<RenderVertex> vertices;
    std::vector<RingVertex> rings;
    std::vector<VertexBatch> batches;
};

struct LightSettings {
    Vec3 direction{0.35f, -0.75f, 0.55f};  // the way the light travels
    Color color{0.6f, 0.6f, 0.6f, 1.f};
    Color ambient{0.5f, 0.5f, 0.52f, 1.f};
};

// Window rows [first, end), counted from the bottom as GL does; empty when first >= end.
struct RowSpan {
    int first = 0;
    int end = 0;
    bool empty() const { return first >= end; }
    bool operator==(const RowSpan&) const = default;
};

// Which rows each lit mesh of a camera pass needs: the meshes, their view-projection and the
// viewport in, a RowSpan per mesh out.
using FindMeshRows =
    std::function<void(const std::vector<MeshDraw>&, const Mat4&, const Rect&, std::vector<RowSpan>&)>;

struct RenderFrame {
    int width = 0;
    int height = 0;
    LightSettings light;
    std::vector<CameraPass> cameras;
    OverlayPass overlay;
};

}  // namespace engine
