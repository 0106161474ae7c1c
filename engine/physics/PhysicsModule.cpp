/*
 * Finds the touching trigger pairs of one fixed step and tells both sides about them. Step has
 * Gather list the colliders with their primitives, FindTouching reduce them to index pairs, and
 * then compares those with the pairs of the step before to tell enter from stay. Only after that
 * does Deliver run callbacks, working from handles. The working buffers are members that are still
 * being walked while callbacks run, so a callback must not start another Step.
 */
#include "engine/physics/PhysicsModule.h"

#include <algorithm>
#include <numeric>
#include <span>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"

namespace engine {

namespace {
bool HandleLess(Handle x, Handle y) {
    return x.index != y.index ? x.index < y.index : x.generation < y.generation;
}
}  // namespace

bool PhysicsModule::PairKey::operator<(const PairKey& o) const {
    // Pairs compare by a first and by b only when the a handles are equal. Sorting and binary
    // search in Step both rely on this one order.
    if (!(a == o.a)) return HandleLess(a, o.a);
    return HandleLess(b, o.b);
}

void PhysicsModule::Gather() {
    entries_.clear();
    prims_.clear();
    Engine::Current().ForEachLiveComponent<Collider>(ComponentKind::Collider, [&](Collider& col) {
        GameObject& o = col.gameObject();
        if (!o.activeInHierarchy() || !col.IsParticipating()) return;
        // The primitives of all colliders share one vector, so an entry keeps an offset and a
        // count; a pointer would dangle when a later append makes the vector grow.
        size_t first = prims_.size();
        col.AppendWorldPrimitives(prims_);
        size_t count = prims_.size() - first;
        if (count == 0) return;
        RigidBody* rb = col.attachedRigidbody();
        // The pointer serves only as an identity to compare: two colliders under one rigid body
        // get the same value and are never paired.
        const void* body = rb ? static_cast<const void*>(rb) : static_cast<const void*>(&o);
        Bounds b = geometry::BoundsOf(std::span(prims_).subspan(first, count));
        entries_.push_back({&col, body, b, first, count});
    });
}

void PhysicsModule::FindTouching(std::vector<Touch>& out) {
    // Sweep along x over the world boxes; only boxes that meet go to the exact test.
    std::vector<size_t>& order = order_;
    order.resize(entries_.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::sort(order.begin(), order.end(),
              [&](size_t x, size_t y) { return entries_[x].bounds.min().x < entries_[y].bounds.min().x; });
    for (size_t oi = 0; oi < order.size(); ++oi) {
        const Entry& p = entries_[order[oi]];
        const float maxX = p.bounds.max().x;
        for (size_t oj = oi + 1; oj < order.size(); ++oj) {
            const Entry& q = entries_[order[oj]];
            // The boxes are sorted by their left edge, so once one starts past p, all later ones
            // do too. If p spans 0 to 2, boxes starting at 1 and 2 are looked at and one starting
            // at 3 ends the loop.
            if (q.bounds.min().x > maxX) break;
            if (!p.collider->isTrigger && !q.collider->isTrigger) continue;
            if (p.body == q.body || !p.bounds.Intersects(q.bounds)) continue;
            std::span<const geometry::Primitive> sp(prims_.data() + p.first, p.count);
            std::span<const geometry::Primitive> sq(prims_.data() + q.first, q.count);
            if (!geometry::Overlap(sp, sq)) continue;
            // Sweep order differs from scene order, so the smaller entry index is put first: 5 met
            // before 2 is stored as (2, 5).
            out.push_back({std::min(order[oi], order[oj]), std::max(order[oi], order[oj]), false});
        }
    }
    // Scene order, so contacts arrive in the same order on every run.
    std::sort(out.begin(), out.end(),
              [](const Touch& x, const Touch& y) { return x.i != y.i ? x.i < y.i : x.j < y.j; });
}

void PhysicsModule::Step(float) {
    Gather();
    std::vector<Touch>& touching = touching_;
    touching.clear();
    FindTouching(touching);

    std::vector<PairKey>& now = now_;
    now.clear();
    for (Touch& t : touching) {
        Handle a = entries_[t.i].collider->GetHandle(), b = entries_[t.j].collider->GetHandle();
        // The key has to be the same on each step even if the two colliders swap places in the
        // scene order, so the lower handle goes first.
        if (HandleLess(b, a)) std::swap(a, b);
        PairKey key{a, b};
        // contacts_ still holds the previous step here, which is why the swap comes after this
        // loop. A pair that touches on steps 1 and 2, parts on 3 and touches again on 4 gets
        // enter, stay, nothing, enter.
        t.entered = !std::binary_search(contacts_.begin(), contacts_.end(), key);
        now.push_back(key);
    }
    // The next step searches this list with binary_search, which needs it sorted.
    std::sort(now.begin(), now.end());
    contacts_.swap(now);

    // Handles only from here on: a callback may destroy any collider or object.
    std::vector<Delivery>& deliveries = deliveries_;
    deliveries.clear();
    for (const Touch& t : touching)
        deliveries.push_back(
            {entries_[t.i].collider->GetHandle(), entries_[t.j].collider->GetHandle(), t.entered});
    // The entries hold raw collider pointers, which the callbacks below could leave dangling; the
    // handles have already been copied out.
    entries_.clear();
    for (const Delivery& d : deliveries) {
        Deliver(d.a, d.b, d.entered);
        Deliver(d.b, d.a, d.entered);
    }
}

void PhysicsModule::Deliver(Handle self, Handle other, bool enter) {
    auto* mine = static_cast<Collider*>(Object::Resolve(self));
    // An earlier callback of this step may have destroyed either collider, and then this side is
    // told nothing.
    if (!mine || !Object::Resolve(other)) return;
    // The collider's object, then up to its rigid body's object.
    std::vector<Ref<GameObject>>& receivers = receivers_;
    receivers.assign(1, Ref<GameObject>(&mine->gameObject()));
    if (RigidBody* rb = mine->attachedRigidbody()) {
        // The rigid body was found on this object or above it, so climbing by parent reaches it. A
        // collider on a hand, below an arm, below the body's object gives the receivers hand, arm,
        // body.
        for (GameObject* o = &mine->gameObject(); o != &rb->gameObject();) {
            o = o->transform().parent();
            receivers.emplace_back(o);
        }
    }
    for (const Ref<GameObject>& r : receivers) {
        GameObject* o = r.Get();
        if (!o) continue;
        std::vector<Ref<Behaviour>>& behaviours = behaviours_;
        // Behaviours are collected before any is called, because a callback may add or remove
        // components and upset a walk over the live list.
        behaviours.clear();
        for (auto& c : o->components())
            if (auto* b = c->As<Behaviour>()) behaviours.emplace_back(b);
        for (const Ref<Behaviour>& rb : behaviours) {
            Behaviour* b = rb.Get();
            // Resolved again before each call: once the other collider is gone, no remaining
            // behaviour or parent hears of it.
            auto* theirs = static_cast<Collider*>(Object::Resolve(other));
            if (!theirs) return;
            // Checked right before the call, so a behaviour that an earlier callback destroyed,
            // disabled or made inactive is passed over.
            if (!b || !b->enabled() || !b->gameObject().activeInHierarchy()) continue;
            if (enter)
                b->OnTriggerEnter(*theirs);
            else
                b->OnTriggerStay(*theirs);
        }
    }
}

}  // namespace engine
