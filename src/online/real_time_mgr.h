#pragma once

#include "core/date_time.h"
#include "engine/base/globals.h"
#include "engine/scene/time.h"

/// The time of day as anchored at its first use, so that changing the device's clock afterwards does not move it.
class CRealTimeMgr {
public:
    static CRealTimeMgr& Instance() { return engine::Global<CRealTimeMgr>(); }

    /// The wall clock as it stood at the first use, moved on by the real time that has run since.
    sDateTime GetRealTime() const { return sDateTime::FromCalendar(Seconds()); }
    /// Since 1970.
    int GetTimeStamp() const { return static_cast<int>(GetTimeStampMill() / 1000); }
    std::int64_t GetTimeStampMill() const { return static_cast<std::int64_t>(Seconds() * 1000); }

private:
    double Seconds() const { return m_fLoginTime + (engine::Time::Real() - m_fRunTimeAtLogin); }

    double m_fLoginTime = engine::Time::Calendar();
    double m_fRunTimeAtLogin = engine::Time::Real();
};
