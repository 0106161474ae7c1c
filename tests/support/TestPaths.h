// Where the tests find the source tree and the build folder. The two folders are compiled into one
// source only (TestPaths.cpp), so no test builds its strings from the folder names: how long the
// checkout's path is then changes no test's code (GCC 12 misjudges some concatenations of long literals).
#pragma once
#include <filesystem>

namespace inkduel_test {

// The checkout: the shipped tables, tools and policies.
const std::filesystem::path& SourceDir();
// The build folder: the programs, its copy of the content (BinaryDir() / "content"), test output.
const std::filesystem::path& BinaryDir();

}  // namespace inkduel_test
