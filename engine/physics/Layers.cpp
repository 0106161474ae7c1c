#include "engine/physics/Layers.h"

#include <array>

namespace engine::LayerMask {

namespace {
constexpr std::array<std::string_view, 32> kNames = {
    "Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI", "", "",
    "Weapon", "WeaponProp", "SketchCollider", "Character", "Line", "", "", "",
};
}  // namespace

int NameToLayer(std::string_view name) {
    if (name.empty()) return -1;
    for (int i = 0; i < static_cast<int>(kNames.size()); ++i)
        if (kNames[static_cast<size_t>(i)] == name) return i;
    return -1;
}

std::string_view LayerToName(int layer) {
    if (layer < 0 || layer >= static_cast<int>(kNames.size())) return {};
    return kNames[static_cast<size_t>(layer)];
}

}  // namespace engine::LayerMask
