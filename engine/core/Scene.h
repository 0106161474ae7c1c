// Scene: owns its game objects in creation order. The engine keeps three: the scene being played,
// the objects kept across loads (DontDestroyOnLoad) and the template store, which never updates.
#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
    enum class Kind { Play, Persistent, Templates };
    Scene(Kind kind, int buildIndex) : kind_(kind), buildIndex_(buildIndex) {}
    ~Scene();

    Kind kind() const { return kind_; }
    int buildIndex() const { return buildIndex_; }
    bool IsTemplateStore() const { return kind_ == Kind::Templates; }
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    std::vector<GameObject*> GetRootGameObjects() const;

private:
    friend class Engine;
    friend class GameObject;
    GameObject* Adopt(std::unique_ptr<GameObject> o);
    std::unique_ptr<GameObject> Release(GameObject* o);
    void Compact();

    Kind kind_;
    int buildIndex_;
    std::vector<std::unique_ptr<GameObject>> objects_;
};

}  // namespace engine
