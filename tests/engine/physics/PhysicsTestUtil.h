// Shared set-up for the physics tests: an engine with the physics module installed and small makers of
// objects carrying one collider.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/SphereCollider.h"

namespace physics_test {

using namespace engine;

// The position is in world space even when a parent is given: it is assigned after parenting, so
// the parent's scale does not move the object. Set a parent's pose before creating its children.
inline GameObject* Object(const std::string& name, Vec3 position = {}, GameObject* parent = nullptr) {
    GameObject* o = GameObject::Create(name, parent);
    o->transform().SetPosition(position);
    return o;
}
// Radius and centre are in the object's local space, so its transform scales them.
inline SphereCollider* Sphere(GameObject* o, float radius, Vec3 center = {}) {
    auto* c = o->AddComponent<SphereCollider>();
    c->radius = radius;
    c->center = center;
    return c;
}
inline CapsuleCollider* Capsule(GameObject* o, float radius, float height, int direction) {
    auto* c = o->AddComponent<CapsuleCollider>();
    c->radius = radius;
    c->height = height;
    c->direction = direction;
    return c;
}
inline BoxCollider* Box(GameObject* o, Vec3 size, Vec3 center = {}) {
    auto* c = o->AddComponent<BoxCollider>();
    c->size = size;
    c->center = center;
    return c;
}
// Uses one width for both ends; a tapering line has to be baked by hand.
inline MeshCollider* Line(GameObject* o, std::vector<Vec3> points, float width) {
    auto* c = o->AddComponent<MeshCollider>();
    c->BakeFromPolyline(points, width, width);
    return c;
}

// Each test gets a fresh engine with its own physics module, so no collider carries over from one
// test to the next.
class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest() {
        auto module = std::make_unique<PhysicsModule>();
        // Taken before the move, after which the unique_ptr is null. The engine owns the module
        // and this pointer only borrows it.
        physics = module.get();
        engine.SetPhysicsModule(std::move(module));
    }

    // One frame long enough for exactly `steps` fixed steps.
    void Steps(int steps) { engine.Frame(engine.time().fixedDeltaTime * static_cast<float>(steps)); }

    Engine engine;
    PhysicsModule* physics = nullptr;
};

}  // namespace physics_test
