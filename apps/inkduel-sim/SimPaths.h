// Where the simulator finds what ships beside it: the shipped policies and the chart library of its
// reports. First the installed tree relative to the executable (<exe dir>/../share/inkduel/sim), then
// the source tree it was built from, so a developer can run it from the build folder.
#pragma once
#include <filesystem>
#include <vector>

// The first folder of `candidates` that holds `probe` (a file inside it); none: the first candidate.
std::filesystem::path FirstHolding(const std::vector<std::filesystem::path>& candidates,
                                   const std::filesystem::path& probe);

// <share>/policies beside the executable, then the source tree's apps/inkduel-sim/policies.
std::filesystem::path FindPolicyDir();
// INKDUEL_CHART_LIBS when set; else <share>/chart-lib beside the executable, then the source tree's
// tools/report/node_modules (filled by scripts/setup.sh).
std::filesystem::path FindChartLibraryDir();
