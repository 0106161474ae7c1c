// LayerManager: the parent objects under which the factories place what they create, one per
// E_GAME_LAYER. The scene builder fills gameLayer.
#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "game/core/LayerEnums.h"
#include "game/core/Singleton.h"

class LayerManager : public Singleton<LayerManager> {
public:
    INKDUEL_COMPONENT(LayerManager)

    std::vector<engine::Ref<engine::GameObject>> gameLayer;

    // None when the layer is beyond the array; callers then create the object without a parent.
    engine::GameObject* GetGameLayer(E_GAME_LAYER layer) const;
};
