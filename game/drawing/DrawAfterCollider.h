// DrawAfterCollider: the follow-up collider of a finished stroke. It walks along the stroke's points at a
// fixed distance per frame (not per second), resting one frame on every point, and hands what its
// trigger touches on the weapon and prop layers to the scene's DrawLine. It destroys itself at the end.
// It owns only its copy of the points.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Vec.h"

class DrawAfterCollider : public engine::Behaviour {
public:
    INKDUEL_COMPONENT(DrawAfterCollider)

    const std::string weaponMask = "Weapon";
    const std::string weaponMaskProp = "WeaponProp";
    int positionCount = 0;
    bool isMove = false;
    float moveSpeed = 0.1f;
    std::vector<engine::Vec2> position;

    void SearchPosition(const std::vector<engine::Vec2>& touchPosition);
    void Update() override { ColliderUpdate(); }
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void ColliderUpdate();
    void DrawAfterWeaponProp(engine::GameObject& prop);
};
