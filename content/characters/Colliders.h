// Collider set-up for character and weapon templates. Kept in its own unit: the physics and mesh
// headers both declare a Bounds type, so one file cannot include both.
#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Vec.h"

namespace content {

// The fighter's rigid body and its narrow trigger capsule, on the root.
void AddBody(engine::GameObject& root);
// A trigger box in the object's own space.
void AddTriggerBox(engine::GameObject& o, engine::Vec3 size);

}  // namespace content
