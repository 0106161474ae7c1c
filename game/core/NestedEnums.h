#pragma once

// Enumerations that belong to one class. They live here so names and dumps can see them without pulling
// in the owning class; each owner aliases its own and nothing else should use them.

#include <cstdint>

#include "game/core/EnumList.h"

// PopupInGame aliases it: using E_STAGE_PROGRESS_TYPE = PopupInGame_Enums::E_STAGE_PROGRESS_TYPE;
struct PopupInGame_Enums {
// Progress-bar layout, picked by the area's stage count; other counts have no layout.
#define E_STAGE_PROGRESS_TYPE_MEMBERS(X) \
    X(STAGE_11, 0)                       \
    X(STAGE_9, 1)                        \
    X(STAGE_8, 2)                        \
    X(STAGE_6, 3)                        \
    X(MAX, 4)
    INKDUEL_NESTED_ENUM(E_STAGE_PROGRESS_TYPE, E_STAGE_PROGRESS_TYPE_MEMBERS)
};

// EnemyActionA aliases it: using E_A_ACTION_TYPE = EnemyActionA_Enums::E_A_ACTION_TYPE;
struct EnemyActionA_Enums {
#define E_A_ACTION_TYPE_MEMBERS(X) \
    X(ATTACK, 0)                   \
    X(BACK, 1)                     \
    X(FORWARD, 2)
    INKDUEL_NESTED_ENUM(E_A_ACTION_TYPE, E_A_ACTION_TYPE_MEMBERS)
};

// EnemyActionB aliases it: using E_B_ACTION_TYPE = EnemyActionB_Enums::E_B_ACTION_TYPE;
struct EnemyActionB_Enums {
// Walked through in this order, then back to ATTACK1.
#define E_B_ACTION_TYPE_MEMBERS(X) \
    X(ATTACK1, 0)                  \
    X(STOP, 1)                     \
    X(ATTACK2, 2)                  \
    X(BACK1, 3)                    \
    X(ATTACK3, 4)                  \
    X(BACK2, 5)                    \
    X(FORWARD, 6)
    INKDUEL_NESTED_ENUM(E_B_ACTION_TYPE, E_B_ACTION_TYPE_MEMBERS)
};

// EnemyActionC aliases it: using E_C_ACTION_TYPE = EnemyActionC_Enums::E_C_ACTION_TYPE;
struct EnemyActionC_Enums {
#define E_C_ACTION_TYPE_MEMBERS(X) \
    X(ATTACK, 0)                   \
    X(MOVE, 1)
    INKDUEL_NESTED_ENUM(E_C_ACTION_TYPE, E_C_ACTION_TYPE_MEMBERS)
};

// EnemyActionD aliases it: using E_D_ACTION_TYPE = EnemyActionD_Enums::E_D_ACTION_TYPE;
struct EnemyActionD_Enums {
#define E_D_ACTION_TYPE_MEMBERS(X) \
    X(ATTACK, 0)                   \
    X(MOVE, 1)
    INKDUEL_NESTED_ENUM(E_D_ACTION_TYPE, E_D_ACTION_TYPE_MEMBERS)
};

// EnemyActionHold2 aliases it: using E_MOVE_DIR_TYPE = EnemyActionHold2_Enums::E_MOVE_DIR_TYPE;
struct EnemyActionHold2_Enums {
#define E_MOVE_DIR_TYPE_MEMBERS(X) \
    X(NONE, 0)                     \
    X(FOWARD, 1)                   \
    X(BACK, 2)
    INKDUEL_NESTED_ENUM(E_MOVE_DIR_TYPE, E_MOVE_DIR_TYPE_MEMBERS)
};
