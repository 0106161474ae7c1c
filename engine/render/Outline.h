// Outline: a dark rim around the meshes of its object and of its descendants (the nearest outline
// above a mesh wins). Width is in pixels of the 1280-pixel-high reference screen; 0 draws none.
// The rim is never pure black, so it cannot pass for drawn ink on a screen capture.
#pragma once
#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {

class Outline final : public Component {
public:
    INKDUEL_COMPONENT(Outline)
    float width = 0.f;
    Color color{0.08f, 0.07f, 0.10f, 1.f};
    bool enabled = true;
};

}  // namespace engine
