// Enemy: the fighter of the stage. The duel fills it in; until then it only takes the battle start.
#pragma once
#include "engine/core/Behaviour.h"

class Enemy : public engine::Behaviour {
public:
    INKDUEL_COMPONENT(Enemy)
    // hook: starts the behaviour pattern; the duel replaces it
    virtual void GameStart() { isGameStart = true; }
    bool isGameStart = false;
};
