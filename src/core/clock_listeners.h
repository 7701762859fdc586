#pragma once

// The listeners of the game clock. It holds them weakly, so a listener is also an engine::Object.

/// Higher ones are called first.
enum class eClockPriority { Null, Buff, Effect, Building, BuildingUI, Sleep, LifePart };

/// What one tick, a real second, adds to the clock.
inline constexpr int kGameSecondsPerTick = 30;
/// Half a game hour.
inline constexpr int kGameSecondsPerGap = 1800;
/// The clock's hour and day, in its seconds.
inline constexpr int kSecondsPerHour = 3600;
inline constexpr int kSecondsPerDay = 86400;

class IClockGapHandler {
public:
    virtual ~IClockGapHandler() = default;
    /// Once for each gap boundary that the clock crosses.
    virtual void OnClockGap(int nClockID, int nGapNum, int nGameTimeSecond) = 0;
};

class IClockChangeHandler {
public:
    virtual ~IClockChangeHandler() = default;
    virtual void OnClockChange(int nClockID, int nOldGameTimeSecond, int nNewGameTimeSecond) = 0;
};

class IClockEndHandler {
public:
    virtual ~IClockEndHandler() = default;
    virtual void OnClockEnd(int nClockID) = 0;
};

/// The clock system for the folders below it. Outside the game world these do nothing.
namespace Clock {

/// The game seconds counted so far, without the offset of the displayed time.
int Now();
void SubGap(IClockGapHandler* pHandler, int nClockID, eClockPriority eOrder);
void UnSubGap(IClockGapHandler* pHandler, int nClockID);
void SubChange(IClockChangeHandler* pHandler, int nClockID, eClockPriority eOrder);
void UnSubChange(IClockChangeHandler* pHandler, int nClockID);

}  // namespace Clock
