// SpriteRenderer: a textured quad in the object's xy plane, tinted by `color` (times the material's
// main colour when a material is set). Its size is `size` world units, or the texture's pixel size
// divided by pixelsPerUnit when size is zero; `pivot` (0..1) is the point that sits on the object.
// The texture is shared with its creator. A sprite without texture draws a plain coloured quad.
#pragma once
#include <memory>

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/render/Renderer.h"

namespace engine {

class Texture;

class SpriteRenderer final : public Renderer {
public:
    INKDUEL_COMPONENT(SpriteRenderer)

    std::shared_ptr<Texture> sprite;
    Color color = Color::White();
    Vec2 size{0, 0};
    float pixelsPerUnit = 100.f;
    Vec2 pivot{0.5f, 0.5f};
    bool flipX = false;
    bool flipY = false;
    // Drawn over the camera's meshes whatever their depth (a picture that must read over a model
    // in front of it); later loose items still draw over it.
    bool overMeshes = false;

    // The drawn size in the object's own units.
    Vec2 LocalSize() const;
    // World-space box around the drawn quad.
    Rect WorldBoundsXY() const;
};

}  // namespace engine
