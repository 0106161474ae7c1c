// RemoteConfigData: the process-wide results of remote configuration. Only the values live here; the
// service that fetches them is a separate module. They survive scene loads.
#pragma once
#include <atomic>
#include <string>

#include "game/core/Enums.h"

class RemoteConfigData {
public:
    RemoteConfigData() = delete;

    // Key of the remote value that picks the stage table.
    static inline const std::string tableParameter = "table_select";
    // Last answer of the service's dependency check; "unavailable" until one arrives.
    static inline std::string dependencyStatus = "unavailable";
    // The stage table DataManager loads; B whenever the remote value truncates to non-zero.
    // Written by the service's completion, which may run on a worker thread.
    static inline std::atomic<E_TABLE_STAGE_TYPE> stageTableType{E_TABLE_STAGE_TYPE::A};
};
