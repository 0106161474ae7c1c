// Physics layers: 32 object layers, some with names. The name table is the engine's; the game refers to
// layers by name ("Weapon", "WeaponProp", "SketchCollider") and turns them into masks.
#pragma once
#include <initializer_list>
#include <string_view>

namespace engine {

namespace LayerMask {
constexpr int kDefault = 0;
constexpr int kUI = 5;
constexpr int kWeapon = 8;
constexpr int kWeaponProp = 9;
constexpr int kSketchCollider = 10;
constexpr int kCharacter = 11;
constexpr int kLine = 12;

// -1 when no layer has that name.
int NameToLayer(std::string_view name);
// Empty for an unnamed layer.
std::string_view LayerToName(int layer);
// The bits of the named layers; names no layer has are left out.
int GetMask(std::initializer_list<std::string_view> names);
template <class... Names>
int GetMask(Names... names) {
    return GetMask({std::string_view(names)...});
}
// Every layer included: the default of ray casts.
constexpr int kAllLayers = ~0;
}  // namespace LayerMask

}  // namespace engine
