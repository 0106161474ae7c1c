// The stage table the tables load from. Remote configuration decides it (it may answer on a worker thread,
// hence the atomic); the value is kept here, below the services, so loading a table needs no service.
#pragma once
#include <atomic>

#include "game/data/TableEnums.h"

struct StageTableChoice {
    // B whenever the remote value truncates to non-zero.
    static inline std::atomic<E_TABLE_STAGE_TYPE> stageTableType{E_TABLE_STAGE_TYPE::A};
};
