// Placeholder until the data layer lands.
#pragma once
#include "game/core/Enums.h"

class RemoteConfigData {
public:
    static inline E_TABLE_STAGE_TYPE stageTableType = E_TABLE_STAGE_TYPE::A;
};
