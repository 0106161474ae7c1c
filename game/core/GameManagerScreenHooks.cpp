// hooks: the screens' calls into battle set-up and the power drawing; each does only what the screens
// rely on until the battle set-up lands and replaces this file.
#include "engine/core/Engine.h"
#include "game/core/GameManager.h"

// hook: destroys the player and rebuilds it with the equipped skin
void GameManager::RefreshPlayerSkin() {
    if (playerObject) engine::Destroy(playerObject.Get());
    playerObject = nullptr;
    player = nullptr;
    InitPlayerSetting();
}

// hook: shows the sketch template to trace; remembers its kind
void GameManager::CreatePreviewSketch(E_SKETCH_TYPE type) {
    sketchType = type;
}

// hook: removes the sketch template
void GameManager::PreviewSketchDestroy() {
    if (previewSketch) engine::Destroy(previewSketch.Get());
}
