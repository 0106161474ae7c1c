// RawImage: shows a texture (or a plain colour without one) through a uv rectangle, e.g. the latest
// drawing capture. The texture is shared with its maker.
#pragma once
#include <memory>

#include "engine/ui/Graphic.h"

namespace engine {

class Texture;

class RawImage final : public Graphic {
public:
    INKDUEL_COMPONENT(RawImage)

    std::shared_ptr<Texture> texture;
    Rect uvRect{0, 0, 1, 1};

    void Populate(DrawList2D& out, const GraphicDraw& at) const override;
};

}  // namespace engine
