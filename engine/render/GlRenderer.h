// GlRenderer: draws a RenderFrame with OpenGL ES 2.0 (#version 100 shaders, so the same code runs on
// WebGL 1). It owns its programs, the streaming vertex buffer and the GPU copies of meshes and
// textures, which it uploads lazily, re-uploads when their version changes and frees when unused
// for a while. A GL context must be current for its whole life, from construction to destruction.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/render/RenderFrame.h"

namespace engine {

class GlRenderer {
public:
    GlRenderer();
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // False when the plain program did not build (logged once); Draw then does nothing. The other
    // programs are built on their first use; one that fails is logged once and its draws skipped.
    bool IsReady() const;
    // Builds the next program not built yet, so a backend can compile them behind the start-up picture
    // rather than in the first frames that draw with them; true once every program is built.
    bool BuildNextProgram();
    // What finds the rows of lit meshes that others hide. Without one, or while the cut is off,
    // every mesh is rasterized whole; the picture is the same either way.
    void SetMeshRows(FindMeshRows rows);
    void SetCutHiddenMeshRows(bool on);
    // Rows left out so far, summed over mesh draws.
    int64_t hiddenMeshRows() const;
    // With `onlyPixels` (whole pixels) only that part of the screen is drawn, the same there as a whole
    // draw; the rest keeps what it had.
    void Draw(const RenderFrame& frame, uint32_t framebuffer, const Rect* onlyPixels = nullptr);
    // Sends the queued commands on, so an offscreen context never piles up unfinished frames.
    void Flush();
    // Rows from the bottom up, 8 bits a channel; the rectangle must lie on the screen.
    void ReadPixels(int x, int y, int width, int height, uint32_t framebuffer, std::vector<Color32>& out);

private:
    struct State;
    std::unique_ptr<State> s_;
};

}  // namespace engine
