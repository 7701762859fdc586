/*
 * Turns seconds since 1970 into local wall-clock ticks, and those back into calendar fields; the
 * zone is applied once, on the way in, so reading a time never consults it again.
 */
#include "core/date_time.h"

#include <ctime>

#include "engine/scene/time.h"

namespace {

// 719,162 days of 86,400 seconds.
constexpr std::int64_t kSecondsBefore1970 = 62'135'596'800;

std::tm FieldsOf(sDateTime time) {
    // The ticks already hold local time, hence gmtime_r below: localtime_r would add the zone
    // offset twice.
    const std::time_t nSeconds = time.nTicks / sDateTime::kTicksPerSecond - kSecondsBefore1970;
    std::tm fields{};
    gmtime_r(&nSeconds, &fields);
    return fields;
}

}  // namespace

sDateTime sDateTime::FromCalendar(double fSeconds) {
    const auto nWhole = static_cast<std::time_t>(fSeconds);
    std::tm local{};
    localtime_r(&nWhole, &local);
    const auto nFraction = static_cast<std::int64_t>((fSeconds - static_cast<double>(nWhole)) * kTicksPerSecond);
    // The offset in force at that moment: at UTC+8, tm_gmtoff adds 28,800 seconds.
    return {(kSecondsBefore1970 + nWhole + local.tm_gmtoff) * kTicksPerSecond + nFraction};
}

sDateTime sDateTime::Now() {
    return FromCalendar(engine::Time::Calendar());
}

int sDateTime::Hour() const {
    return FieldsOf(*this).tm_hour;
}

int sDateTime::Minute() const {
    return FieldsOf(*this).tm_min;
}

double sDateTime::SecondsSince(sDateTime earlier) const {
    return static_cast<double>(nTicks - earlier.nTicks) / kTicksPerSecond;
}

std::string sDateTime::ToString() const {
    const std::tm t = FieldsOf(*this);
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour,
                       t.tm_min, t.tm_sec);
}
