#pragma once

#include <compare>
#include <cstdint>
#include <string>

/// A date and time on the local wall clock, in 100-nanosecond ticks since the start of year 1.
struct sDateTime {
    static constexpr std::int64_t kTicksPerSecond = 10'000'000;

    /// From seconds since 1970.
    static sDateTime FromCalendar(double fSeconds);
    static sDateTime Now();

    /// The hour (0 to 23) and the minute of the time, as the wall clock showed it.
    int Hour() const;
    int Minute() const;
    /// Negative when `earlier` is in fact later.
    double SecondsSince(sDateTime earlier) const;
    /// "2024-03-09 20:55:07"
    std::string ToString() const;
    auto operator<=>(const sDateTime&) const = default;

    std::int64_t nTicks = 0;
};
