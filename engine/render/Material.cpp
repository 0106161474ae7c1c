/*
 * Stores a material's colours as a short list searched from the front by name; setting overwrites
 * a match or appends, so a name appears at most once and a read can stop at the first hit.
 */
#include "engine/render/Material.h"

namespace engine {

Material::Material(Color color, std::string n) : name(std::move(n)) {
    // Appended without a search, as the list is still empty; the name matches the default
    // mainColorProperty, so color() finds it.
    colors_.emplace_back("_Color", color);
}

void Material::SetColor(std::string_view property, Color c) {
    for (auto& [key, value] : colors_)
        if (key == property) {
            value = c;
            return;
        }
    colors_.emplace_back(std::string(property), c);
}

Color Material::GetColor(std::string_view property) const {
    for (const auto& [key, value] : colors_)
        if (key == property) return value;
    return Color::Black();
}

bool Material::HasProperty(std::string_view property) const {
    for (const auto& entry : colors_)
        if (entry.first == property) return true;
    return false;
}

}  // namespace engine
