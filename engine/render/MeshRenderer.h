// MeshRenderer: draws a shared Mesh with the object's transform, sub-mesh i in material i (the last
// material covers any further sub-meshes). Lit materials are flat-shaded by the one directional
// light; meshes carry no texture coordinates, so they are drawn in their materials' colours only
// (a main texture on a mesh material is ignored). SkinnedMeshRenderer is the same drawing under the name
// character models use for their tinted skins; it does not deform the mesh.
#pragma once
#include <memory>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
public:
    INKDUEL_COMPONENT(MeshRenderer)
    std::shared_ptr<Mesh> mesh;
};

class SkinnedMeshRenderer : public MeshRenderer {
public:
    INKDUEL_COMPONENT(SkinnedMeshRenderer)
};

}  // namespace engine
