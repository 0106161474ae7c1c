// DrawPreviewWeapon: marks a preview of a drawn weapon; it only counts the colliders it holds.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

class DrawPreviewWeapon : public engine::Behaviour {
public:
    INKDUEL_COMPONENT(DrawPreviewWeapon)
    int GetColliderCount() const {
        return static_cast<int>(gameObject().GetComponentsInChildren<engine::Collider>().size());
    }
};
