// WallClock: the calendar time the game reads (offline pay, visit times, event times). Live, it is the
// system clock. Stepped, it is a start instant plus the unscaled seconds the frames have advanced, so a
// run with a fixed dt reads the same times every time it is played.
#pragma once
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class WallClock {
public:
    using Clock = std::chrono::system_clock;

    // Reads the system clock on every call (the default).
    void SetLive() { start_.reset(); }
    // From now on the clock reads `start` plus the unscaled seconds passed to Now.
    void SetStepped(Clock::time_point start) { start_ = start; }
    bool stepped() const { return start_.has_value(); }

    // `unscaledSeconds` is the frames' unscaled time since start; a live clock ignores it.
    Clock::time_point Now(double unscaledSeconds) const;

    // Seconds since 1970 ("1767225600", fractions allowed) or ISO 8601 UTC ("2026-01-01T00:00:00Z"; a
    // missing zone reads as UTC, "+01:00" style offsets are honoured). nullopt when it is neither.
    static std::optional<Clock::time_point> ParseStartTime(std::string_view text);

private:
    std::optional<Clock::time_point> start_;
};

}  // namespace engine
