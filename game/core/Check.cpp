/*
 * Reports a failed check as "message (file:line: condition)", setting the site's flag so that
 * later misses there log nothing.
 */
#include "game/core/Check.h"

#include <string>

#include "engine/core/Assert.h"
#include "engine/platform/Log.h"

namespace game_check {

bool Missing(bool& logged, const char* subsystem, const char* message, const char* condition,
             const char* file, int line) {
    if (!logged) {
        logged = true;
        engine::Log::Error(subsystem, std::string(message) + " (" + file + ":" + std::to_string(line) + ": " +
                                          condition + ")");
    }
    // Outside the `logged` test, so a repeated miss reaches the assert too.
    INKDUEL_ASSERT(false, subsystem, message);
    return false;
}

}  // namespace game_check
