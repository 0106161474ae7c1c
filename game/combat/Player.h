// Player: the fighter the player controls. The duel fills it in; until then it only marks the player
// character and takes the battle start.
#pragma once
#include "engine/core/Behaviour.h"

class Player : public engine::Behaviour {
public:
    INKDUEL_COMPONENT(Player)
    // hook: starts the attack rhythm and walking; the duel replaces it
    virtual void GameStart() { isGameStart = true; }
    bool isGameStart = false;
};
