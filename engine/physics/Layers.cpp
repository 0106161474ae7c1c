/*
 * Translates between layer names and numbers through one fixed table and builds bit masks from
 * names.
 */
#include "engine/physics/Layers.h"

#include <array>

namespace engine::LayerMask {

namespace {
// An entry's position is its layer number and must agree with the constants in the header. The
// entries after the sixteen listed are empty.
constexpr std::array<std::string_view, 32> kNames = {
    "Default", "TransparentFX", "Ignore Raycast", "",          "Water", "UI", "", "",
    "Weapon",  "WeaponProp",    "SketchCollider", "Character", "Line",  "",   "", "",
};
}  // namespace

int NameToLayer(std::string_view name) {
    // Without this check an empty name would match an unnamed slot.
    if (name.empty()) return -1;
    for (int i = 0; i < static_cast<int>(kNames.size()); ++i)
        if (kNames[static_cast<size_t>(i)] == name) return i;
    return -1;
}

std::string_view LayerToName(int layer) {
    if (layer < 0 || layer >= static_cast<int>(kNames.size())) return {};
    return kNames[static_cast<size_t>(layer)];
}

int GetMask(std::initializer_list<std::string_view> names) {
    // Unsigned, so that bit 31 can be set as well. "Weapon" and "Line" give 256 + 4096 = 4352.
    unsigned mask = 0;
    for (std::string_view n : names)
        if (int layer = NameToLayer(n); layer >= 0) mask |= 1u << layer;
    return static_cast<int>(mask);
}

}  // namespace engine::LayerMask
