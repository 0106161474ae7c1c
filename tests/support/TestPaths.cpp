/*
 * Turns two build-supplied macros into paths, each built once on its first call.
 */
#include "tests/support/TestPaths.h"

namespace inkduel_test {

const std::filesystem::path& SourceDir() {
    // Static, so the returned reference stays valid after the call.
    static const std::filesystem::path dir(INKDUEL_SOURCE_DIR);
    return dir;
}

const std::filesystem::path& BinaryDir() {
    static const std::filesystem::path dir(INKDUEL_BINARY_DIR);
    return dir;
}

}  // namespace inkduel_test
