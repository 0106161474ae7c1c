/*
 * Keeps one process-wide table of slots that tells whether the object behind a handle still
 * exists. Constructing an Object takes a slot, destroying it empties the slot and raises its
 * generation, and Resolve accepts a handle only if the generations agree. Freed slots are reused,
 * latest first.
 */
#include "engine/core/Object.h"

#include "engine/core/Assert.h"
namespace engine {
namespace {

struct Slot {
    Object* object = nullptr;
    // Starts at 1, so it differs from the generation 0 of a default handle.
    uint32_t generation = 1;
};

// Slot 0 stays empty so a zero handle always means none.
std::vector<Slot>& Slots() {
    // Built on first use, so even an Object constructed during static initialization finds the
    // table ready.
    static std::vector<Slot> slots(1);
    return slots;
}
std::vector<uint32_t>& FreeSlots() {
    static std::vector<uint32_t> free;
    return free;
}

Handle Register(Object* o) {
    auto& slots = Slots();
    auto& free = FreeSlots();
    uint32_t index;
    if (!free.empty()) {
        index = free.back();
        free.pop_back();
    } else {
        index = static_cast<uint32_t>(slots.size());
        slots.push_back({});
    }
    slots[index].object = o;
    return {index, slots[index].generation};
}

void Unregister(Handle h) {
    auto& slots = Slots();
    INKDUEL_ASSERT(h.index < slots.size() && slots[h.index].generation == h.generation, "CORE",
                   "a handle to a live object");
    slots[h.index].object = nullptr;
    ++slots[h.index].generation;  // every Ref to the old object now misses
    FreeSlots().push_back(h.index);
}

}  // namespace

Object::Object() : handle_(Register(this)) {}
Object::Object(const Object&) : handle_(Register(this)) {}
Object::~Object() {
    Unregister(handle_);
}

Object* Object::Resolve(Handle h) {
    if (!h) return nullptr;
    auto& slots = Slots();
    if (h.index >= slots.size()) return nullptr;
    const Slot& s = slots[h.index];
    // If the object with handle {5, 1} dies, the next one in that slot gets {5, 2}, and the old
    // handle gives nullptr.
    return s.generation == h.generation ? s.object : nullptr;
}

}  // namespace engine
