// DropObject: added at run time to weapon pieces that fall off the player's weapon. It moves its
// object down at the drop speed for five seconds of physics time, then leaves it where it is.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Vec.h"

class DropObject : public engine::Behaviour {
public:
    INKDUEL_COMPONENT(DropObject)
    void FixedUpdate() override;

    const float dropTime = 5.f;
    float time = 0;
};

// Rotate: spins its object about the vertical axis at 100 degrees a second.
class Rotate : public engine::Behaviour {
public:
    INKDUEL_COMPONENT(Rotate)
    void Start() override;
    void Update() override;

private:
    engine::Vec3 angle{};
};

// GravityController: a marker some templates carry; it has no behaviour.
class GravityController : public engine::Behaviour {
public:
    INKDUEL_COMPONENT(GravityController)
};
