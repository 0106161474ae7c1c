/*
 * Finds a layer's parent object by number, answering null outside the bounds of gameLayer.
 */
#include "game/core/LayerManager.h"

engine::GameObject* LayerManager::GetGameLayer(E_GAME_LAYER layer) const {
    auto index = static_cast<size_t>(layer);
    if (static_cast<int32_t>(layer) < 0 || index >= gameLayer.size()) return nullptr;
    return gameLayer[index].Get();
}
