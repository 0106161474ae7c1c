// TextMesh: text standing in the world, in the object's xy plane and readable from a camera looking
// along +z. Glyphs are laid out at fontSize pixels and one pixel is characterSize / 10 world units;
// `anchor` says which point of the text block sits on the object. Drawn with the shared font.
#pragma once
#include <string>

#include "engine/core/Color.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/Renderer.h"

namespace engine {

class TextMesh final : public Renderer {
public:
    INKDUEL_COMPONENT(TextMesh)

    std::string text;
    float fontSize = 32.f;
    float characterSize = 0.1f;
    Color color = Color::White();
    TextAlign anchor = TextAlign::MiddleCenter;
    float outlineWidth = 0;  // layout pixels of dark ring under the glyphs
    Color outlineColor{0.1f, 0.07f, 0.05f, 1};
    bool overMeshes = false;  // drawn with no depth test, so no mesh in front hides it
};

}  // namespace engine
