#include "content/scenes/Scenes.h"
#include "engine/core/GameObject.h"
#include "game/core/SceneInit.h"

namespace content {

void BuildStartupScene() {
    engine::GameObject::Create("SceneInit")->AddComponent<SceneInit>();
}

}  // namespace content
