// CharacterBase: what both fighters share. The duel fills it in; until then it holds the numbers the
// reports read and takes the battle start.
#pragma once
#include "engine/core/Behaviour.h"
#include "game/combat/CharacterData.h"
#include "game/core/Enums.h"

class CharacterBase : public engine::Behaviour {
public:
    CharacterData data;
    int attackCount = 0;
    int counterAttackCount = 0;
    E_WEAPON_BASE_TYPE weaponType = E_WEAPON_BASE_TYPE::HAMMER;
    bool IsPinch = false;

    // hook: starts the attack rhythm, walking or the behaviour pattern; the duel replaces it
    virtual void GameStart() { isGameStart = true; }
    bool isGameStart = false;
};
