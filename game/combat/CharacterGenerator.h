// CharacterGenerator: creates the fighters from the scene's character templates, under the character
// layer root. A missing template yields none.
#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "game/core/Enums.h"
#include "game/core/Singleton.h"

class CharacterGenerator : public Singleton<CharacterGenerator> {
public:
    INKDUEL_COMPONENT(CharacterGenerator)

    std::vector<engine::Ref<engine::GameObject>> playerObjects;  // by E_PLAYER_TYPE

    engine::GameObject* CreatePlayer(E_PLAYER_TYPE type);
    // hook: the skin shop's preview character; a plain copy of the fighter until the UI figures land
    engine::GameObject* CreatePlayerUI(E_PLAYER_TYPE type) { return CreatePlayer(type); }
};
