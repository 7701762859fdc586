#include "core/clock_listeners.h"

// TODO: pass these on to Systems().clockSystem, when there is one.

int Clock::Now() {
    return 0;
}

void Clock::SubGap(IClockGapHandler*, int, eClockPriority) {}

void Clock::UnSubGap(IClockGapHandler*, int) {}

void Clock::SubChange(IClockChangeHandler*, int, eClockPriority) {}

void Clock::UnSubChange(IClockChangeHandler*, int) {}
