// PhysicsModule: the trigger contacts of the fixed step. After every FixedUpdate it finds the touching
// pairs of participating colliders of the live scenes where at least one is a trigger, and tells both
// sides: OnTriggerEnter on the first step a pair touches, OnTriggerStay on every later step while it
// still does. Colliders of one body (the same rigid body, or the same object when there is none) never
// pair. A side's contacts go to the enabled behaviours of its collider's object and of each parent up
// to its rigid body's object; a collider with no rigid body above it tells only its own object.
// The module remembers only the pairs that touched on the last step; pairs whose collider is gone drop.
#pragma once
#include <vector>

#include "engine/core/Modules.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/physics/Shapes.h"

namespace engine {

class Collider;
class GameObject;
class Behaviour;

class PhysicsModule final : public IPhysicsModule {
public:
    void Step(float fixedDeltaTime) override;

    // Pairs that touched on the last step.
    size_t ContactCount() const { return contacts_.size(); }

private:
    struct Entry {
        Collider* collider;
        const void* body;  // the rigid body, or the object when there is none
        Bounds bounds;
        size_t first, count;  // the collider's primitives in prims_
    };
    struct PairKey {
        Handle a, b;  // ordered by index, then generation
        bool operator==(const PairKey&) const = default;
        bool operator<(const PairKey& o) const;
    };
    struct Touch {
        size_t i, j;  // entries, i < j
        bool entered;
    };

    void Gather();
    void FindTouching(std::vector<Touch>& out);
    void Deliver(Handle self, Handle other, bool enter);

    std::vector<Entry> entries_;
    std::vector<geometry::Primitive> prims_;
    std::vector<PairKey> contacts_;  // sorted
    // Kept between steps so a step allocates nothing once the scene has settled.
    struct Delivery {
        Handle a, b;
        bool entered;
    };
    std::vector<size_t> order_;
    std::vector<Touch> touching_;
    std::vector<PairKey> now_;
    std::vector<Delivery> deliveries_;
    std::vector<Ref<GameObject>> receivers_;
    std::vector<Ref<Behaviour>> behaviours_;
};

}  // namespace engine
