/*
 * Moves an object along a stroke's points and passes on what it touches. SearchPosition must run
 * first: it stores the path and sets isMove, without which ColliderUpdate does nothing. Trigger
 * hits go to the host's DrawLine, and a prop hit also links the player's matching prop.
 */
#include "game/drawing/DrawAfterCollider.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "game/core/Check.h"
#include "game/drawing/DrawHost.h"
#include "game/drawing/DrawLine.h"
#include "game/objects/WeaponParts.h"

void DrawAfterCollider::SearchPosition(const std::vector<engine::Vec2>& touchPosition) {
    // A path needs a start and a target; with two points or more, index 1 is valid for the first
    // update.
    if (touchPosition.size() < 2) {
        engine::Destroy(&gameObject());
        return;
    }
    isMove = true;
    position = touchPosition;
    positionCount = 0;
    transform().SetPosition(engine::Vec3{position[static_cast<size_t>(positionCount)].x,
                                         position[static_cast<size_t>(positionCount)].y, 0});
    positionCount = 1;
}

void DrawAfterCollider::ColliderUpdate() {
    if (!isMove) return;
    engine::Vec2 target = position[static_cast<size_t>(positionCount)];
    engine::Vec3 now = transform().position();
    engine::Vec2 offset{target.x - now.x, target.y - now.y};
    // Compares squared distance, so arrival means within 0.00001 units. The offset still refers to
    // the old target, which makes this frame the rest on that point.
    if (offset.x * offset.x + offset.y * offset.y < 1e-10f) ++positionCount;
    if (positionCount < static_cast<int>(position.size())) {
        float length = offset.Length();
        // Snapping to the target prevents overshoot and avoids dividing by a zero length. From
        // (0,0) to (0.25,0) at speed 0.1, x goes 0.1, 0.2, 0.25; the fourth update ends the walk
        // if that was the last point.
        engine::Vec3 next = length <= moveSpeed ? engine::Vec3{target.x, target.y, 0}
                                                : engine::Vec3{now.x + offset.x / length * moveSpeed,
                                                               now.y + offset.y / length * moveSpeed, 0};
        transform().SetPosition(next);
        transform().SetLocalEulerAngles({0, 0, 0});
    } else {
        // Cleared so that a further update returns before indexing past the last point.
        isMove = false;
        engine::Destroy(&gameObject());
    }
}

void DrawAfterCollider::OnTriggerEnter(engine::Collider& other) {
    IDrawHost* host = IDrawHost::Current();
    if (!host) return;  // a follower outliving the game scene touches nothing
    DrawLine* drawLine = host->drawLine();
    if (!drawLine) return;  // the drawing area is gone with its scene
    std::string_view layer = engine::LayerMask::LayerToName(other.gameObject().layer());
    if (layer == weaponMask) {
        drawLine->DrawAfterColliderWeapon(other);
    } else if (layer == weaponMaskProp) {
        drawLine->DrawAfterColliderWeaponProp(other);
        DrawAfterWeaponProp(other.gameObject());
    }
}

void DrawAfterCollider::DrawAfterWeaponProp(engine::GameObject& prop) {
    auto* source = prop.GetComponent<WeaponProp>();
    IDrawHost* host = IDrawHost::Current();
    if (!INKDUEL_CHECK(host, "DRAW", "a prop is linked only while the hub runs the drawing")) return;
    engine::GameObject* player = host->GetPlayerObject();
    if (!source || !player) return;  // only a prop copies over, and only onto a player
    for (WeaponProp* copy : player->GetComponentsInChildren<WeaponProp>(true)) {
        // Copies are matched by number, and the first match ends the search; without one, nothing
        // changes.
        if (copy->number != source->number) continue;
        copy->IsLink = true;
        copy->ShowEffect(true);
        return;
    }
}
