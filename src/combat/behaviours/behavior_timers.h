#pragma once

#include "core/timers.h"

/// The one-shot timers of a behaviour, which may be armed again from inside their own call: the wheel refuses that
/// until the call has returned, so such an arm waits for the next frame.
class CBehaviorTimers : public BaseCore::ITimerHandler, public BaseCore::IFrameHandler {
public:
    void OnTimer(int dwEventID) final;
    void OnFrameCallback(float fDt) final;

protected:
    void ArmTimer(int nID, float fSeconds);
    void CancelTimer(int nID);
    virtual void OnBehaviorTimer(int dwEventID) = 0;

private:
    static constexpr int kNone = -1;

    int m_nRunningTimer = kNone;
    int m_nPendingTimer = kNone;
    float m_fPendingSeconds = 0;
};
