// Enemy: the fighter of the stage.
#pragma once
#include "game/combat/CharacterBase.h"

class Enemy : public CharacterBase {
public:
    INKDUEL_COMPONENT(Enemy)
};
