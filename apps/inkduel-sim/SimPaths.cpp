/*
 * Finds the simulator's data folders by testing candidates in order for one known file. Both
 * finders go through FirstHolding, so an empty or half-made folder without that file is passed
 * over.
 */
#include "apps/inkduel-sim/SimPaths.h"

#include <cstdlib>
#include <system_error>

#include "apps/inkduel/ContentDir.h"

#ifndef INKDUEL_SIM_SHARE
#define INKDUEL_SIM_SHARE "../share/inkduel/sim"
#endif
#ifndef INKDUEL_SIM_SOURCE_POLICY_DIR
#define INKDUEL_SIM_SOURCE_POLICY_DIR "policies"
#endif
#ifndef INKDUEL_SIM_SOURCE_CHART_LIB_DIR
#define INKDUEL_SIM_SOURCE_CHART_LIB_DIR "node_modules"
#endif

namespace fs = std::filesystem;

fs::path FirstHolding(const std::vector<fs::path>& candidates, const fs::path& probe) {
    for (const fs::path& dir : candidates) {
        // With an error code, a candidate that does not exist counts as a miss instead of
        // throwing.
        std::error_code ec;
        if (fs::is_regular_file(dir / probe, ec)) return dir.lexically_normal();
    }
    return candidates.empty() ? fs::path() : candidates.front().lexically_normal();
}

fs::path FindPolicyDir() {
    return FirstHolding({ExecutableDir() / INKDUEL_SIM_SHARE / "policies", INKDUEL_SIM_SOURCE_POLICY_DIR},
                        "casual.json");
}

fs::path FindChartLibraryDir() {
    // The variable is taken as it is, without looking for the probe file; an empty value counts as
    // not set.
    if (const char* dir = std::getenv("INKDUEL_CHART_LIBS"); dir && *dir) return dir;
    return FirstHolding({ExecutableDir() / INKDUEL_SIM_SHARE / "chart-lib", INKDUEL_SIM_SOURCE_CHART_LIB_DIR},
                        "vega-lite/build/vega-lite.min.js");
}
