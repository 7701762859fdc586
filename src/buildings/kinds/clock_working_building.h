#pragma once

#include "buildings/building_base.h"
#include "core/clock_listeners.h"

/// A building that works through the game clock, and only while it stands at a point. However far the clock moves,
/// the time is handed to the kind in steps of at most one tick, so that a jump gives what the ticks would have given.
class CClockWorkingBuilding : public CBuildingBase, public IClockChangeHandler {
public:
    void OnClockChange(int nClockID, int nOldGameTimeSecond, int nNewGameTimeSecond) final;

protected:
    /// The game clock that buildings follow.
    static constexpr int kBuildingClockID = 0;

    void ListenToClock(eClockPriority ePriority);
    void StopListeningToClock();

    /// One step, from `nPrev` to `nCur` game seconds; false ends the walk through the rest of the change. A change
    /// that moves the clock by nothing still makes one step of length 0.
    virtual bool WorkSubStep(int nPrev, int nCur) = 0;
};

/// (Whole game seconds passed / 30) / the real seconds one result takes, between 0 and 1. A time of 0 gives NaN until
/// the first whole real second has passed, and 1 from then on.
float WorkProgress(float fPassedGameTime, int nRealSecondsPerResult);
