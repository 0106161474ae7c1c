// GameObject: a named node of the scene graph with a Transform, an active flag, a physics layer and
// components. The scene that holds it owns it; everything else observes it through Ref<GameObject>.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

class GameObject final : public Object {
public:
    // Creates an object in the scene currently being built or played (or the template store while
    // templates are built). A parent, when given, keeps the new object's local pose at identity.
    static GameObject* Create(std::string name, GameObject* parent = nullptr);

    std::string name;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene* scene() const { return scene_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        // Its own number, not one inherited from the class it derives from.
        static_assert(std::is_same_v<typename T::InkduelComponentClass, T>,
                      "the class states INKDUEL_COMPONENT");
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = c->template As<T>()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = c->template As<T>()) out.push_back(t);
        return out;
    }
    // This object first, then its descendants depth-first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (GameObject* child : transform_.children())
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->transform_.parent())
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    void RemoveComponent(Component* c);

    // Calls the bound method on every behaviour of this object that has it.
    void SendMessage(std::string_view method);

    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject() override;

private:
    friend class Scene;
    friend class Engine;
    friend class Transform;
    explicit GameObject(std::string n) : name(std::move(n)), transform_(*this) {}

    void Attach(std::unique_ptr<Component> c);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto& c : components_)
            if (auto* t = c->template As<T>()) out.push_back(t);
        for (GameObject* child : transform_.children()) child->CollectInChildren(out, includeInactive);
    }
    void RefreshActiveInHierarchy(std::vector<GameObject*>& changed);

    Transform transform_;
    Scene* scene_ = nullptr;
    uint64_t sceneSeq_ = 0;  // order of adoption into its scene
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    int layer_ = 0;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
