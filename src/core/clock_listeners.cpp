/*
 * Passes each call on to the game world's clock system, which is looked up afresh every time, so
 * no pointer to it is kept between calls.
 */
#include "core/clock_listeners.h"

#include "core/game_system.h"
#include "world/clock/clock_system.h"

int Clock::Now() {
    const auto pClock = Systems().clockSystem;
    // Zero also stands for a missing clock system, so it does not prove that the clock has just
    // started.
    return pClock ? pClock->GetGameTimeReal().seconds() : 0;
}

void Clock::SubGap(IClockGapHandler* pHandler, int nClockID, eClockPriority eOrder) {
    if (const auto pClock = Systems().clockSystem) pClock->SubClockGap(pHandler, nClockID, eOrder);
}

void Clock::UnSubGap(IClockGapHandler* pHandler, int nClockID) {
    if (const auto pClock = Systems().clockSystem) pClock->UnSubClockGap(pHandler, nClockID);
}

void Clock::SubChange(IClockChangeHandler* pHandler, int nClockID, eClockPriority eOrder) {
    if (const auto pClock = Systems().clockSystem) pClock->SubClockChange(pHandler, nClockID, eOrder);
}

void Clock::UnSubChange(IClockChangeHandler* pHandler, int nClockID) {
    if (const auto pClock = Systems().clockSystem) pClock->UnSubClockChange(pHandler, nClockID);
}
