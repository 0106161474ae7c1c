/*
 * Reads a sketch's live state: colliders are counted anew per call, and the texture is returned
 * with shared ownership.
 */
#include "game/objects/Sketch.h"

#include "engine/physics/Collider.h"
#include "engine/render/SpriteRenderer.h"

int Sketch::GetColliderCount() const {
    return static_cast<int>(gameObject().GetComponentsInChildren<engine::Collider>().size());
}

std::shared_ptr<engine::Texture> Sketch::GetTex() const {
    return sketchSprite ? sketchSprite->sprite : nullptr;
}
