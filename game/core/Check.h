// INKDUEL_CHECK(condition, "SUBSYSTEM", "what must exist"): where an object must exist by the rules, its
// absence is a programmer's error. The first miss at a site is logged with its subsystem ("DRAW: ...") and
// a Debug build stops there (INKDUEL_ASSERT); a Release build goes on, and the caller does nothing, as
// before. The value is the condition's, so a caller writes `if (!INKDUEL_CHECK(gm, ...)) return;`.
// Where a missing object does nothing by the rules (optional widgets, parts a template may leave out), a
// quiet `if (!x) return;` stays, with a word saying why.
#pragma once

namespace game_check {
// Logs once for the site whose flag is `logged`, then asserts; false.
bool Missing(bool& logged, const char* subsystem, const char* message, const char* condition,
             const char* file, int line);
}  // namespace game_check

// The lambda gives each site a flag of its own.
#define INKDUEL_CHECK(condition, subsystem, message)                                      \
    (static_cast<bool>(condition) || [](const char* file, int line) {                     \
        static bool logged = false;                                                       \
        return ::game_check::Missing(logged, subsystem, message, #condition, file, line); \
    }(__FILE__, __LINE__))
