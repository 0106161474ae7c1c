// Which multisampling a window asks for. A software GL driver computes every sample on the CPU, which
// more than doubles the first frame under it, so a setting may leave multisampling to hardware GL.
#pragma once
#include <string_view>

namespace engine {

// True for the GL_RENDERER strings of the common software rasterizers (llvmpipe, softpipe,
// SwiftShader), in any letter case.
bool IsSoftwareGlRenderer(std::string_view glRenderer);

// The samples per pixel to draw with: `requested` (0 or 1: none), except none on a software
// renderer when `onSoftwareGl` is false.
int ChooseSamples(int requested, bool onSoftwareGl, std::string_view glRenderer);

}  // namespace engine
