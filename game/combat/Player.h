// Player: the fighter the player controls.
#pragma once
#include "game/combat/CharacterBase.h"

class Player : public CharacterBase {
public:
    INKDUEL_COMPONENT(Player)
};
