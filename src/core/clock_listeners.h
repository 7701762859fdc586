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

/// Hears each gap of the game clock, half a game hour.
class IClockGapHandler {
public:
    virtual ~IClockGapHandler() = default;
    /// Once for each gap boundary that the clock crosses.
    virtual void OnClockGap(int nClockID, int nGapNum, int nGameTimeSecond) = 0;
};

/// Hears every advance of the game clock, a tick a real second while it runs, or a jump.
class IClockChangeHandler {
public:
    virtual ~IClockChangeHandler() = default;
    /// After each advance, with the game seconds before and after it.
    virtual void OnClockChange(int nClockID, int nOldGameTimeSecond, int nNewGameTimeSecond) = 0;
};

/// Hears that a time it set on the clock has passed.
class IClockEndHandler {
public:
    virtual ~IClockEndHandler() = default;
    /// Once, on the first advance past the time; the handler is then off the list, whatever it does in the call.
    virtual void OnClockEnd(int nClockID) = 0;
};

/// The clock system for the folders below it. Outside the game world these do nothing.
namespace Clock {

/// The game seconds counted so far, without the offset of the displayed time.
int Now();
/// A handler is on each list under a clock id, which its calls carry back; higher priorities are called first. Taking
/// off a handler that is not on the list does nothing.
void SubGap(IClockGapHandler* pHandler, int nClockID, eClockPriority eOrder);
void UnSubGap(IClockGapHandler* pHandler, int nClockID);
void SubChange(IClockChangeHandler* pHandler, int nClockID, eClockPriority eOrder);
void UnSubChange(IClockChangeHandler* pHandler, int nClockID);

}  // namespace Clock
