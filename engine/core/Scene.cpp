/*
 * Holds a scene's objects and, per component kind, a list sorted by object number, then component
 * number. Adopt numbers an object and registers the components it already has; Release undoes the
 * registration and hands ownership back. The emptied slot stays null until Compact, so walks over
 * objects_ must skip nulls.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

Scene::Scene(Kind kind, int buildIndex) : kind_(kind), buildIndex_(buildIndex) {}

Scene::~Scene() {
    // Children before parents is not needed: objects only observe each other.
    for (auto& o : objects_)
        if (o) o->transform_.children_.clear();
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    for (auto& o : objects_)
        if (o && !o->transform().parent() && !o->IsDestroyPending()) roots.push_back(o.get());
    return roots;
}

GameObject* Scene::Adopt(std::unique_ptr<GameObject> o) {
    o->scene_ = this;
    // Numbered before registration, which sorts by it. An object moved from another scene counts
    // as the newest here.
    o->sceneSeq_ = nextObjectSeq_++;
    if (KeepsRegistry())
        for (auto& c : o->components_) RegisterComponent(*c, o->sceneSeq_);
    objects_.push_back(std::move(o));
    return objects_.back().get();
}

std::unique_ptr<GameObject> Scene::Release(GameObject* o) {
    for (auto& slot : objects_)
        if (slot.get() == o) {
            // Must run while the object still has this scene's number; a later Adopt overwrites it
            // and the search would miss.
            if (KeepsRegistry())
                for (auto& c : o->components_) UnregisterComponent(*c, o->sceneSeq_);
            return std::move(slot);  // slot left null until Compact
        }
    return nullptr;
}

namespace {
// Pairs compare by object first: (3, 9) comes before (5, 2), and (5, 2) before (5, 4).
bool Before(const Scene::Registered& a, uint64_t objectSeq, uint64_t componentSeq) {
    return a.objectSeq != objectSeq ? a.objectSeq < objectSeq : a.componentSeq < componentSeq;
}
}  // namespace

void Scene::RegisterComponent(Component& c, uint64_t objectSeq) {
    c.registrySeq_ = nextComponentSeq_++;
    ComponentKind kind = c.registryKind();
    if (kind == ComponentKind::None) return;
    auto& list = registries_[static_cast<size_t>(kind)];
    // Nearly always the newest object: the end of the list.
    auto at = list.end();
    while (at != list.begin() && !Before(*(at - 1), objectSeq, c.registrySeq_)) --at;
    // A component added to an older object lands mid-list: (1, 3) steps back over (4, 2) and
    // settles after (1, 1).
    list.insert(at, {objectSeq, c.registrySeq_, &c});
}

void Scene::UnregisterComponent(const Component& c, uint64_t objectSeq) {
    ComponentKind kind = c.registryKind();
    if (kind == ComponentKind::None) return;
    auto& list = registries_[static_cast<size_t>(kind)];
    auto at = std::lower_bound(list.begin(), list.end(), c.registrySeq_,
                               [&](const Registered& r, uint64_t seq) { return Before(r, objectSeq, seq); });
    if (at != list.end() && at->component == &c) list.erase(at);
}

void Scene::Compact() {
    objects_.erase(std::remove(objects_.begin(), objects_.end(), nullptr), objects_.end());
}

}  // namespace engine
