// RigidBody: a marker for the object that receives the trigger contacts of the colliders below it.
// It carries no dynamics; the game moves its objects itself. Colliders under one rigid body are one
// body and never report contacts with each other.
#pragma once
#include "engine/core/Component.h"

namespace engine {

class RigidBody final : public Component {
public:
    INKDUEL_COMPONENT(RigidBody)
};

}  // namespace engine
