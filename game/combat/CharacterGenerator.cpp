#include "game/combat/CharacterGenerator.h"

#include "engine/core/Engine.h"
#include "game/core/LayerManager.h"

engine::GameObject* CharacterGenerator::CreatePlayer(E_PLAYER_TYPE type) {
    auto index = static_cast<size_t>(type);
    if (index >= playerObjects.size() || !playerObjects[index]) return nullptr;
    engine::GameObject* parent = LayerManager::Instance()->GetGameLayer(E_GAME_LAYER::CHARACTER);
    engine::GameObject* player = engine::Instantiate(*playerObjects[index], parent);
    player->name = "Player";
    return player;
}
