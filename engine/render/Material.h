// Material: how a renderer colours its geometry. Colours are named properties ("_Color", or a content
// name such as a skin tint); `mainColorProperty` names the one the renderer actually draws with.
// An optional main texture is shared with whoever else holds it. Renderers share materials through
// std::shared_ptr; Renderer::material() gives a renderer its own copy before changing it.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Color.h"

namespace engine {

class Texture;

class Material {
public:
    explicit Material(Color color = Color::White(), std::string name = {});

    std::string name;
    // The property whose colour the geometry is drawn in.
    std::string mainColorProperty = "_Color";
    std::shared_ptr<Texture> mainTexture;
    // Unlit: drawn in its colour as it stands (lines, ink); lit: flat shading by the one light.
    bool unlit = false;

    Color color() const { return GetColor(mainColorProperty); }
    void SetMainColor(Color c) { SetColor(mainColorProperty, c); }

    // Setting a property that does not exist yet adds it.
    void SetColor(std::string_view property, Color c);
    // A missing property answers black.
    Color GetColor(std::string_view property) const;
    bool HasProperty(std::string_view property) const;

private:
    std::vector<std::pair<std::string, Color>> colors_;
};

}  // namespace engine
