// Scene: owns its game objects in creation order. The engine keeps three: the scene being played,
// the objects kept across loads (DontDestroyOnLoad) and the template store, which never updates.
// A played or persistent scene also keeps, by kind, the components of its objects in the order a
// walk over its objects and their components meets them; components come and go with their objects.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class GameObject;

class Scene {
public:
    enum class Kind { Play, Persistent, Templates };
    // Both out of line: the objects' type is only declared here.
    Scene(Kind kind, int buildIndex);
    ~Scene();

    Kind kind() const { return kind_; }
    int buildIndex() const { return buildIndex_; }
    bool IsTemplateStore() const { return kind_ == Kind::Templates; }
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    std::vector<GameObject*> GetRootGameObjects() const;

    struct Registered {
        uint64_t objectSeq;
        uint64_t componentSeq;
        Component* component;
    };
    const std::vector<Registered>& Registry(ComponentKind kind) const {
        return registries_[static_cast<size_t>(kind)];
    }

private:
    friend class Engine;
    friend class GameObject;
    GameObject* Adopt(std::unique_ptr<GameObject> o);
    std::unique_ptr<GameObject> Release(GameObject* o);
    void Compact();
    bool KeepsRegistry() const { return kind_ != Kind::Templates; }
    void RegisterComponent(Component& c, uint64_t objectSeq);
    void UnregisterComponent(const Component& c, uint64_t objectSeq);

    Kind kind_;
    int buildIndex_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::array<std::vector<Registered>, static_cast<size_t>(ComponentKind::Count)> registries_;
    uint64_t nextObjectSeq_ = 1;
    uint64_t nextComponentSeq_ = 1;
};

}  // namespace engine
