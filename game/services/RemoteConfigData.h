// RemoteConfigData: the process-wide results of remote configuration. Only the values live here; the
// service that fetches them is a separate module. They survive scene loads.
#pragma once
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
    static inline E_TABLE_STAGE_TYPE stageTableType = E_TABLE_STAGE_TYPE::A;
};
