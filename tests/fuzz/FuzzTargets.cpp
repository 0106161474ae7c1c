/*
 * Lists the entries for FuzzReplayTest, which uses each name as test suffix and input folder, so
 * names stay unique.
 */
#include "tests/fuzz/FuzzTargets.h"

namespace fuzz {

const std::vector<Target>& Targets() {
    static const std::vector<Target> all = {
        {"csv", Csv},
        {"tables", Tables},
        {"save", Save},
        {"script", Script},
        {"remote_config", RemoteConfig},
        {"config", ConfigFile},
        {"settings", SettingsFile},
    };
    return all;
}

}  // namespace fuzz
