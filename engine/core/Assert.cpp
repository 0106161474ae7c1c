/*
 * Prints a failed assertion to stderr and flushes it before aborting, because abort need not flush
 * open streams.
 */
#include "engine/core/Assert.h"

#include <cstdio>
#include <cstdlib>

namespace engine::detail {

void AssertFailed(const char* subsystem, const char* message, const char* condition, const char* file,
                  int line) {
    std::fprintf(stderr, "%s: %s (%s:%d: %s)\n", subsystem, message, file, line, condition);
    std::fflush(stderr);
    std::abort();
}

}  // namespace engine::detail
