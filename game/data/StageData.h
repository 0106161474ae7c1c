// Placeholder until the data layer lands: the stage record fields the spine reads.
#pragma once
#include "game/core/Enums.h"

struct StageData {
    int stageNo = 1;
    int stageId = 101;
    E_STAGE_TYPE stageType = E_STAGE_TYPE::NORMAL;
    E_ENVIRONMENT_TYPE environment = static_cast<E_ENVIRONMENT_TYPE>(0);
    E_SKY_TYPE skyType = static_cast<E_SKY_TYPE>(0);
};
