// CharacterData: the per-fighter numbers, filled when a fighter is set up and read by reports.
#pragma once

struct CharacterData {
    int hp = 0;
    int maxHp = 0;
    int attack = 0;
    float attackSpeed = 0;
    float moveSpeed = 0;
    float attackAfterDelay = 0;
    float decisitonDelay = 0;
    float aggressiveness = 0;
};
