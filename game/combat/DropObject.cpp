/*
 * Moves falling pieces and turns spinning objects by elapsed time.
 */
#include "game/combat/DropObject.h"

#include "engine/core/Engine.h"
#include "game/core/Const.h"

void DropObject::FixedUpdate() {
    // Tested before the step, so the last one may end slightly past dropTime.
    if (time >= dropTime) return;
    float step = engine::Time::deltaTime();
    time += step;
    transform().SetPosition(transform().position() + engine::Vec3{0, -Const::DROP_SPEED * step, 0});
}

void Rotate::Start() {
    angle = transform().eulerAngles();
}

void Rotate::Update() {
    angle.y += engine::Time::deltaTime() * 100.f;
    transform().SetEulerAngles(angle);
}
