// Sketch: the picture of a power drawing, traced by the player. It holds the sprite whose texture is
// the matching template (opaque black shape on transparent) and, below it, the collider parts a
// tracing must pass over. The texture is shared with the content that built it; the scene owns the
// object. It does not compare anything (DrawLine scores the capture).
#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "game/data/TableEnums.h"

namespace engine {
class SpriteRenderer;
class Texture;
}  // namespace engine

class Sketch : public engine::Behaviour {
public:
    INKDUEL_COMPONENT(Sketch)

    // Set by the sketch factory.
    E_SKETCH_TYPE SketchType = E_SKETCH_TYPE::NONE;
    // Set in the template: the sprite whose texture is the comparison template.
    engine::Ref<engine::SpriteRenderer> sketchSprite;

    // Colliders on this object and its active descendants (the parts).
    int GetColliderCount() const;
    // The template picture, or null when the sprite has none.
    std::shared_ptr<engine::Texture> GetTex() const;
};
