/*
 * Creates objects inside a scene that owns them, and keeps their components and active state.
 * Changes settle the object's own data first and only then notify the Engine, which runs Awake,
 * OnEnable or OnDisable, so those callbacks see a consistent object.
 */
#include "engine/core/GameObject.h"

#include <algorithm>
#include <atomic>

#include "engine/core/Assert.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace engine {

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    Engine& engine = Engine::Current();
    // A child joins its parent's scene whatever the creation target is: under a persistent parent
    // it is persistent too.
    Scene* target = parent ? parent->scene() : engine.CreationTarget();
    INKDUEL_ASSERT(target, "CORE", "no scene to create objects in");
    GameObject* o = target->Adopt(std::unique_ptr<GameObject>(new GameObject(std::move(name))));
    if (parent) {
        o->transform_.parent_ = parent;
        parent->transform_.children_.push_back(o);
        o->transform_.MarkWorldDirty();
        // A new object has activeSelf_ true, so its state in the hierarchy is simply the parent's.
        o->activeInHierarchy_ = parent->activeInHierarchy_;
    }
    return o;
}

GameObject::~GameObject() = default;

void GameObject::Attach(std::unique_ptr<Component> c) {
    c->BindTo(this);
    Component* raw = c.get();
    components_.push_back(std::move(c));
    if (scene_ && scene_->KeepsRegistry()) scene_->RegisterComponent(*raw, sceneSeq_);
    // Comes last because it may run Awake at once, and Awake must already find the component
    // bound, listed and registered.
    if (auto* b = raw->As<Behaviour>(); b && Engine::HasCurrent()) Engine::Current().OnBehaviourAttached(*b);
}

void GameObject::RemoveComponent(Component* c) {
    auto it = std::find_if(components_.begin(), components_.end(), [&](auto& p) { return p.get() == c; });
    if (it == components_.end()) return;
    // The registry entry goes first, as the erase below frees the component. No callbacks run
    // here; Engine::Destroy(Component*) calls them beforehand.
    if (scene_ && scene_->KeepsRegistry()) scene_->UnregisterComponent(*c, sceneSeq_);
    components_.erase(it);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    std::vector<GameObject*> changed;
    RefreshActiveInHierarchy(changed);
    // With an inactive parent, SetActive(true) changes only activeSelf_, so the list is empty and
    // nobody is told.
    if (!changed.empty() && Engine::HasCurrent()) Engine::Current().OnActivationChanged(changed);
}

void GameObject::RefreshActiveInHierarchy(std::vector<GameObject*>& changed) {
    GameObject* p = transform_.parent();
    bool now = activeSelf_ && (!p || p->activeInHierarchy_);
    if (now != activeInHierarchy_) {
        activeInHierarchy_ = now;
        changed.push_back(this);
    }
    // Parents settle before children, since each child reads its parent's fresh value. Callbacks
    // wait until the whole tree is done.
    for (GameObject* c : transform_.children()) c->RefreshActiveInHierarchy(changed);
}

void GameObject::SendMessage(std::string_view method) {
    // Copy first: a called method may add components.
    std::vector<Ref<Behaviour>> targets;
    for (auto& c : components_)
        if (auto* b = c->As<Behaviour>()) targets.emplace_back(b);
    for (auto& b : targets)
        if (b) b->CallMethod(method);
}

Transform& Component::transform() const {
    return gameObject_->transform();
}

uint32_t detail::NextComponentTypeIndex() {
    static std::atomic<uint32_t> next{1};
    // Relaxed order is enough: the numbers only have to differ, and they order no other memory.
    return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace engine
