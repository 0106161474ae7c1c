// INKDUEL_ASSERT(condition, "SUBSYSTEM", "what must hold"): a programmer error, not a bad input (inputs
// are reported at the edges). Checked whenever NDEBUG is not defined, so in every Debug and sanitizer
// build; it prints "SUBSYSTEM: what must hold (file:line: condition)" and aborts. Release builds drop
// the check but still compile the condition, so it cannot rot.
#pragma once

namespace engine::detail {
[[noreturn]] void AssertFailed(const char* subsystem, const char* message, const char* condition,
                               const char* file, int line);
}  // namespace engine::detail

#ifdef NDEBUG
#define INKDUEL_ASSERT(condition, subsystem, message) static_cast<void>(sizeof(static_cast<bool>(condition)))
#else
#define INKDUEL_ASSERT(condition, subsystem, message) \
    (static_cast<bool>(condition)                     \
         ? static_cast<void>(0)                       \
         : ::engine::detail::AssertFailed(subsystem, message, #condition, __FILE__, __LINE__))
#endif
