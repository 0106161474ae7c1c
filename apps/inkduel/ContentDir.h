// Where the program finds its shipped content (tables/, fonts/): nothing of the build is baked in.
#pragma once
#include <filesystem>

// The first of these that holds tables/ and fonts/: <data folder>/content, then beside the executable
// (<exe dir>/content), the installed tree (<exe dir>/../share/inkduel) and the build tree
// (<exe dir>/../content or <exe dir>/../../content: build/content seen from build/tests or
// build/apps/inkduel). None found: <exe dir>/content,
// whose missing tables are then reported by the table loader.
std::filesystem::path FindContentDir(const std::filesystem::path& dataDir);
// This program's folder (from /proc/self/exe), or the working folder when it cannot be read.
std::filesystem::path ExecutableDir();
