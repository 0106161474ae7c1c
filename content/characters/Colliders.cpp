/*
 * Gives templates their collision shapes, all of them triggers, which report overlaps without
 * pushing objects apart.
 */
#include "content/characters/Colliders.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/RigidBody.h"

namespace content {

void AddBody(engine::GameObject& root) {
    root.AddComponent<engine::RigidBody>();
    // Narrow: bodies 1.5 apart never touch, so only weapons land hits.
    auto* body = root.AddComponent<engine::CapsuleCollider>();
    body->isTrigger = true;
    body->center = {0, 1.1f, 0};
    // Two such capsules meet only when their centres are 0.6 apart, well inside the 1.5 above.
    body->radius = 0.3f;
    body->height = 2.1f;
}

void AddTriggerBox(engine::GameObject& o, engine::Vec3 size) {
    auto* c = o.AddComponent<engine::BoxCollider>();
    c->size = size;
    c->isTrigger = true;
}

}  // namespace content
