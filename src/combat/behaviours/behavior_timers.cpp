/*
 * Arms one-shot timers directly, except one re-armed during its own call, which is parked until
 * the next frame callback.
 */
#include "combat/behaviours/behavior_timers.h"

#include <utility>

void CBehaviorTimers::OnTimer(int dwEventID) {
    // The outer id is restored afterwards, so nested timer calls unwind correctly.
    const int nOuter = std::exchange(m_nRunningTimer, dwEventID);
    OnBehaviorTimer(dwEventID);
    m_nRunningTimer = nOuter;
}

void CBehaviorTimers::OnFrameCallback(float /*fDt*/) {
    const int nID = std::exchange(m_nPendingTimer, kNone);
    if (nID != kNone) Timers::Once(this, nID, m_fPendingSeconds);
}

void CBehaviorTimers::ArmTimer(int nID, float fSeconds) {
    if (nID != m_nRunningTimer) {
        Timers::Once(this, nID, fSeconds);
        return;
    }
    // There is one slot: a later parked arm replaces an earlier one.
    m_nPendingTimer = nID;
    m_fPendingSeconds = fSeconds;
    Frames::Sub(this, 1);
}

void CBehaviorTimers::CancelTimer(int nID) {
    if (nID == m_nPendingTimer) {
        m_nPendingTimer = kNone;
        Frames::UnSub(this);
    }
    Timers::Cancel(this, nID);
}
