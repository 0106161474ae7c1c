/*
 * Supplies the game's time either from the system clock or from a stored start instant plus the
 * seconds the caller passes in. The start instant can come from text, which is tried first as a
 * plain number of seconds and then as an ISO date. The ISO path checks fixed character positions,
 * validates the ranges, and turns the date into a day count before the zone offset is removed.
 */
#include "engine/time/WallClock.h"

#include <charconv>
#include <cmath>
#include <cstdint>

#include "engine/core/Compat.h"

namespace engine {

namespace {

// Accepts digits only, so a sign or space fails; `out` is left untouched on failure.
bool ReadDigits(std::string_view text, size_t at, size_t count, int& out) {
    if (at + count > text.size()) return false;
    int v = 0;
    for (size_t i = at; i < at + count; ++i) {
        char c = text[i];
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    out = v;
    return true;
}

// Days from 1970-01-01 to a proleptic Gregorian date (valid for any year).
int64_t DaysFromCivil(int64_t y, int m, int d) {
    // Years are counted from March, which puts the leap day last; January and February belong to
    // the year before.
    y -= m <= 2;
    // Rounds down for negative years too, keeping yoe in 0..399.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719468 is the day count from 0000-03-01 to 1970-01-01. For 1970-01-01: era 4, yoe 369, doy
    // 306, doe 135080, and 584388 + 135080 - 719468 = 0.
    return era * 146097 + doe - 719468;
}

std::optional<int64_t> ParseIsoSeconds(std::string_view text) {
    // YYYY-MM-DDTHH:MM:SS then nothing, "Z" or +HH:MM / -HH:MM.
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (text.size() < 19 || text[4] != '-' || text[7] != '-' || (text[10] != 'T' && text[10] != ' ') ||
        text[13] != ':' || text[16] != ':')
        return std::nullopt;
    if (!ReadDigits(text, 0, 4, year) || !ReadDigits(text, 5, 2, month) || !ReadDigits(text, 8, 2, day) ||
        !ReadDigits(text, 11, 2, hour) || !ReadDigits(text, 14, 2, minute) ||
        !ReadDigits(text, 17, 2, second))
        return std::nullopt;
    // February allows 29 here; the leap test below refuses it in common years.
    static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    if (month < 1 || month > 12 || day < 1 || day > kDays[month - 1] || (month == 2 && day == 29 && !leap) ||
        hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    int64_t offsetSeconds = 0;
    std::string_view zone = text.substr(19);
    if (zone == "Z") {
    } else if (zone.size() == 6 && (zone[0] == '+' || zone[0] == '-') && zone[3] == ':') {
        int oh = 0, om = 0;
        if (!ReadDigits(zone, 1, 2, oh) || !ReadDigits(zone, 4, 2, om) || oh > 23 || om > 59)
            return std::nullopt;
        // East of UTC is positive and gets subtracted: 01:00:00+01:00 is 00:00:00 UTC.
        offsetSeconds = (zone[0] == '+' ? 1 : -1) * (int64_t{oh} * 3600 + int64_t{om} * 60);
    } else if (!zone.empty()) {
        return std::nullopt;
    }
    return DaysFromCivil(year, month, day) * 86400 + int64_t{hour} * 3600 + int64_t{minute} * 60 + second -
           offsetSeconds;
}

}  // namespace

WallClock::Clock::time_point WallClock::Now(double unscaledSeconds) const {
    if (!start_) return Clock::now();
    // Expects the total since the start, not one frame's step.
    auto passed = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(unscaledSeconds));
    return *start_ + passed;
}

std::optional<WallClock::Clock::time_point> WallClock::ParseStartTime(std::string_view text) {
    if (text.empty()) return std::nullopt;
    double epoch = 0;
    auto [end, ec] = FromChars(text.data(), text.data() + text.size(), epoch);
    // The number must use up the whole text; "2026-01-01..." stops at the first dash and goes on
    // to the ISO parser.
    if (ec == std::errc() && end == text.data() + text.size()) {
        if (!std::isfinite(epoch) || epoch < 0 || epoch > 32503680000.0) return std::nullopt;  // 1970..3000
        return Clock::time_point(
            std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(epoch)));
    }
    std::optional<int64_t> seconds = ParseIsoSeconds(text);
    // An offset can push a 1970 date below zero: 1970-01-01T00:00:00+01:00 gives -3600 and is
    // refused.
    if (!seconds || *seconds < 0) return std::nullopt;
    return Clock::time_point(std::chrono::seconds(*seconds));
}

}  // namespace engine
