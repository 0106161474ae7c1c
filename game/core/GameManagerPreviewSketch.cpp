// The sketch template the main screen shows while fever mode is armed: the picture to trace.
#include "engine/physics/Collider.h"
#include "game/core/GameManager.h"
#include "game/objects/Generators.h"

void GameManager::CreatePreviewSketch(E_SKETCH_TYPE type) {
    ObjectDestroy(previewSketch.Get());
    sketchType = type;
    previewSketch = SketchGenerator::Instance()->CreateSketch(type);
    if (!previewSketch) return;
    // The template only shows the outline; it must not count as drawn on.
    for (engine::Collider* c : previewSketch->GetComponentsInChildren<engine::Collider>(true))
        c->SetEnabled(false);
}

void GameManager::PreviewSketchDestroy() {
    ObjectDestroy(previewSketch.Get());
}
