// The game's calendar clock: live, or stepped by the frames from a given start.
#include <chrono>

#include "EngineFixture.h"
#include "engine/time/WallClock.h"

using namespace engine;
using std::chrono::system_clock;

namespace {

// The cast is required because chrono does not implicitly convert floating-point seconds to an
// integer tick count; fractions finer than a tick are cut off.
system_clock::time_point At(double seconds) {
    return system_clock::time_point(
        std::chrono::duration_cast<system_clock::duration>(std::chrono::duration<double>(seconds)));
}

// The inverse of At, used to compare time points as plain epoch seconds.
double Seconds(system_clock::time_point t) {
    return std::chrono::duration<double>(t.time_since_epoch()).count();
}

}  // namespace

// 120 frames of 1/60 s add 2 s, where scaled time would add only 0.5 s. Sixty frames of 0.5 s then
// add 30 s, giving 32 s past the start.
TEST_F(EngineTest, SteppedWallClockAdvancesByTheFramesUnscaledTime) {
    engine.wallClock().SetStepped(At(1767225600));
    EXPECT_DOUBLE_EQ(Seconds(engine.WallNow()), 1767225600);
    Time::SetTimeScale(0.25f);  // slow motion does not slow the calendar
    Frames(120);
    EXPECT_NEAR(Seconds(Time::wallNow()), 1767225602, 1e-3);
    Frames(60, 0.5f);  // long frames count in full, beyond the capped scaled delta
    EXPECT_NEAR(Seconds(Time::wallNow()), 1767225632, 1e-3);
}

// Stepping from the epoch first means SetLive has a wrong time to undo. The 5 s tolerance covers
// the delay between the two readings.
TEST_F(EngineTest, LiveWallClockIsTheSystemClock) {
    engine.wallClock().SetStepped(At(0));
    engine.wallClock().SetLive();
    Frames(3);
    double system = Seconds(system_clock::now());
    EXPECT_NEAR(Seconds(engine.WallNow()), system, 5);
}

struct StartTimeCase {
    const char* text;
    double seconds;  // < 0: rejected
};

// Offsets are subtracted to reach UTC: 01:30 at +01:30 is midnight, and 19:00 at -05:00 is
// midnight of the next day. The rejected texts cover impossible dates, hour 24, short fields and
// trailing letters.
TEST(WallClockParseTest, StartTimesAreEpochSecondsOrIsoTimes) {
    const StartTimeCase cases[] = {
        {"1767225600", 1767225600},
        {"1767225600.5", 1767225600.5},
        {"0", 0},
        {"2026-01-01T00:00:00Z", 1767225600},
        {"2026-01-01T00:00:00", 1767225600},  // no zone: UTC
        {"2026-01-01 00:00:00Z", 1767225600},
        {"2026-01-01T01:30:00+01:30", 1767225600},
        {"2025-12-31T19:00:00-05:00", 1767225600},
        {"2024-02-29T12:00:00Z", 1709208000},
        {"2000-03-01T00:00:00Z", 951868800},
        {"", -1},
        {"soon", -1},
        {"-5", -1},
        {"1e300", -1},
        {"2026-13-01T00:00:00Z", -1},
        {"2025-02-29T00:00:00Z", -1},
        {"2026-01-01T24:00:00Z", -1},
        {"2026-01-01T00:00:00+1:00", -1},
        {"2026-01-01T00:00:00Zulu", -1},
        {"2026-1-01T00:00:00Z", -1},
    };
    for (const StartTimeCase& c : cases) {
        auto parsed = WallClock::ParseStartTime(c.text);
        if (c.seconds < 0) {
            EXPECT_FALSE(parsed.has_value()) << c.text;
        } else {
            // Must be an ASSERT, since the next line dereferences the optional.
            ASSERT_TRUE(parsed.has_value()) << c.text;
            EXPECT_DOUBLE_EQ(Seconds(*parsed), c.seconds) << c.text;
        }
    }
}
