// GlRenderer: draws a RenderFrame with OpenGL ES 2.0 (#version 100 shaders, so the same code runs on
// WebGL 1). It owns its programs, the streaming vertex buffer and the GPU copies of meshes and
// textures, which it uploads lazily, re-uploads when their version changes and frees when unused
// for a while. A GL context must be current for its whole life, from construction to destruction.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RenderFrame.h"

namespace engine {

class GlRenderer {
public:
    GlRenderer();
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // False when the programs did not build (logged once); Draw then does nothing.
    bool IsReady() const;
    void Draw(const RenderFrame& frame, uint32_t framebuffer);
    // Sends the queued commands on, so an offscreen context never piles up unfinished frames.
    void Flush();
    // Rows from the bottom up, 8 bits a channel; the rectangle must lie on the screen.
    void ReadPixels(int x, int y, int width, int height, uint32_t framebuffer, std::vector<Color32>& out);

private:
    struct State;
    std::unique_ptr<State> s_;
};

}  // namespace engine
