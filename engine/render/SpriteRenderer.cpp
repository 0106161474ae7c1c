/*
 * Works out the drawn size of a sprite and the world box around it, transforming all four corners
 * because rotation can make any of them the extreme.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/Texture.h"

namespace engine {

Vec2 SpriteRenderer::LocalSize() const {
    if (size.x > 0 && size.y > 0) return size;
    // Also keeps a zero pixelsPerUnit out of the division below.
    if (!sprite || pixelsPerUnit <= 0) return {1, 1};
    return {static_cast<float>(sprite->width()) / pixelsPerUnit,
            static_cast<float>(sprite->height()) / pixelsPerUnit};
}

Rect SpriteRenderer::WorldBoundsXY() const {
    Vec2 s = LocalSize();
    Mat4 m = transform().LocalToWorld();
    // With pivot 0.5 and width 2 the quad runs from x = -1 to 1.
    float x0 = -pivot.x * s.x, y0 = -pivot.y * s.y;
    Vec3 c[4] = {m.MultiplyPoint({x0, y0, 0}), m.MultiplyPoint({x0 + s.x, y0, 0}),
                 m.MultiplyPoint({x0, y0 + s.y, 0}), m.MultiplyPoint({x0 + s.x, y0 + s.y, 0})};
    float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
    for (const Vec3& p : c) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace engine
