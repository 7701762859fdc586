/*
 * Cuts each change of the game clock into steps of at most one tick for WorkSubStep, and turns
 * gathered game time into a share of one result.
 */
#include "buildings/kinds/clock_working_building.h"

#include <algorithm>

#include "engine/base/math.h"

void CClockWorkingBuilding::OnClockChange(int /*nClockID*/, int nOldGameTimeSecond, int nNewGameTimeSecond) {
    if (!IsBinded()) return;
    int nPrev = nOldGameTimeSecond;
    do {
        // With ticks of 30, a change from 100 to 175 gives steps ending at 130, 160 and 175.
        const int nCur =
            nNewGameTimeSecond - nPrev > kGameSecondsPerTick ? nPrev + kGameSecondsPerTick : nNewGameTimeSecond;
        if (!WorkSubStep(nPrev, nCur)) return;
        nPrev = nCur;
    } while (nPrev != nNewGameTimeSecond);
}

void CClockWorkingBuilding::ListenToClock(eClockPriority ePriority) {
    Clock::SubChange(this, kBuildingClockID, ePriority);
}

void CClockWorkingBuilding::StopListeningToClock() {
    Clock::UnSubChange(this, kBuildingClockID);
}

float WorkProgress(float fPassedGameTime, int nRealSecondsPerResult) {
    // 59 game seconds count as one real second, so at 4 per result the progress stays at 0.25
    // until 60.
    const int nRealSeconds = engine::FloorToInt(fPassedGameTime) / kGameSecondsPerTick;
    const float fProgress = static_cast<float>(nRealSeconds) / static_cast<float>(nRealSecondsPerResult);
    // NaN passes through the clamp.
    return std::clamp(fProgress, 0.0f, 1.0f);
}
