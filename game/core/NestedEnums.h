#pragma once

// Enumerations that belong to one class. They live here so names and dumps can see them without pulling
// in the owning class; each owner aliases its own and nothing else should use them.

#include <cstdint>

// PopupInGame aliases it: using E_STAGE_PROGRESS_TYPE = PopupInGame_Enums::E_STAGE_PROGRESS_TYPE;
struct PopupInGame_Enums {
    // Progress-bar layout, picked by the area's stage count; other counts have no layout.
    enum class E_STAGE_PROGRESS_TYPE : int32_t {
        STAGE_11 = 0,
        STAGE_9 = 1,
        STAGE_8 = 2,
        STAGE_6 = 3,
        MAX = 4,
    };
};

// EnemyActionA aliases it: using E_A_ACTION_TYPE = EnemyActionA_Enums::E_A_ACTION_TYPE;
struct EnemyActionA_Enums {
    enum class E_A_ACTION_TYPE : int32_t {
        ATTACK = 0,
        BACK = 1,
        FORWARD = 2,
    };
};

// EnemyActionB aliases it: using E_B_ACTION_TYPE = EnemyActionB_Enums::E_B_ACTION_TYPE;
struct EnemyActionB_Enums {
    // Walked through in this order, then back to ATTACK1.
    enum class E_B_ACTION_TYPE : int32_t {
        ATTACK1 = 0,
        STOP = 1,
        ATTACK2 = 2,
        BACK1 = 3,
        ATTACK3 = 4,
        BACK2 = 5,
        FORWARD = 6,
    };
};

// EnemyActionC aliases it: using E_C_ACTION_TYPE = EnemyActionC_Enums::E_C_ACTION_TYPE;
struct EnemyActionC_Enums {
    enum class E_C_ACTION_TYPE : int32_t {
        ATTACK = 0,
        MOVE = 1,
    };
};

// EnemyActionD aliases it: using E_D_ACTION_TYPE = EnemyActionD_Enums::E_D_ACTION_TYPE;
struct EnemyActionD_Enums {
    enum class E_D_ACTION_TYPE : int32_t {
        ATTACK = 0,
        MOVE = 1,
    };
};

// EnemyActionHold2 aliases it: using E_MOVE_DIR_TYPE = EnemyActionHold2_Enums::E_MOVE_DIR_TYPE;
struct EnemyActionHold2_Enums {
    enum class E_MOVE_DIR_TYPE : int32_t {
        NONE = 0,
        FOWARD = 1,
        BACK = 2,
    };
};
