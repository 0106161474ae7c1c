// Pictures: the flat icons the screens show for sketch rewards and new weapons, painted at start-up from
// a few shapes each (no image files). Each icon comes as a coloured picture and as a one-colour
// silhouette of the same outline.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Color.h"

namespace engine {
class Texture;
}

namespace content::screens {

// A shape in unit coordinates (0..1, y up) with its colour; a hole clears what lies under it.
struct PictureShape {
    std::function<bool(float x, float y)> inside;
    engine::Color color;
    bool hole = false;
};
using Picture = std::vector<PictureShape>;

// 2 x 2 supersampled; `tint` replaces every shape's colour when set (silhouettes).
std::shared_ptr<engine::Texture> Paint(const Picture& picture, int size, const engine::Color* tint = nullptr);

Picture SketchPicture(int sketchType);  // by E_SKETCH_TYPE
Picture WeaponPicture(int index);       // 0 sword, 1 spear, 2 fire stone, 3 thunder stone
Picture UpgradePicture(int type);       // by E_UPGRADE_TYPE: a blade, an ink drop, a heart, a coin and clock

}  // namespace content::screens
