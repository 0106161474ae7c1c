// Image: a coloured rectangle, optionally textured with a sprite, that can show only a part of itself
// (fillAmount) growing horizontally, vertically or around its centre. The sprite texture is shared with
// whoever made it; the image only keeps it alive.
#pragma once
#include <memory>

#include "engine/ui/Graphic.h"

namespace engine {

class Texture;

class Image final : public Graphic {
public:
    INKDUEL_COMPONENT(Image)

    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: 0 bottom, 1 right, 2 top, 3 left.
    enum FillOrigin { Left = 0, Right = 1, Bottom = 0, Top = 1 };
    enum Origin360 { Origin360Bottom = 0, Origin360Right = 1, Origin360Top = 2, Origin360Left = 3 };

    std::shared_ptr<Texture> sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1;  // used when type is Filled, clamped to 0..1
    // Vertical fills: the fill runs over the sprite's painted rows only, so a picture with clear
    // margins shows its first colour as soon as the fill starts and is whole at 1.
    bool fillOverPainted = false;

    void Populate(DrawList2D& out, const GraphicDraw& at) const override;

private:
    // The painted rows of `sprite` as fractions from the bottom, found once per sprite.
    Vec2 PaintedRows() const;
    mutable const Texture* paintedOf_ = nullptr;
    mutable Vec2 painted_{0, 1};
};

}  // namespace engine
