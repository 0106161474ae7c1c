#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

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
    objects_.push_back(std::move(o));
    return objects_.back().get();
}

std::unique_ptr<GameObject> Scene::Release(GameObject* o) {
    for (auto& slot : objects_)
        if (slot.get() == o) return std::move(slot);  // slot left null until Compact
    return nullptr;
}

void Scene::Compact() {
    objects_.erase(std::remove(objects_.begin(), objects_.end(), nullptr), objects_.end());
}

}  // namespace engine
