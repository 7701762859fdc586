#pragma once

#include <string>

#include "ai/ai_state.h"
#include "core/timers.h"

/// Plays a talk behaviour facing the player for a fixed time, then leaves by its exit.
class CAIState_Talk : public CAIState, public BaseCore::ITimerHandler {
public:
    CAIState_Talk(std::string szBehaviorName, float fExitTime);

    void OnTimer(int nTimerID) override;

protected:
    void OnActive() override;
    void OnBreakOff() override;
    void OnShutDown() override;

private:
    void Leave();

    std::string m_szBehaviorName;
    float m_fExitTime = 0;
};

/// Plays one behaviour, such as a creature's arrival, and leaves by its exit when it ends if asked to; otherwise it
/// stays with nothing playing.
class CAIState_SetBehavior : public CAIState {
public:
    CAIState_SetBehavior(std::string szBehaviorName, bool bExitStateWhenFinish);

protected:
    void OnActive() override;
    void OnBreakOff() override;
    void OnShutDown() override;

private:
    void OnBehaviorFinishCallback(const std::string& szName);

    std::string m_szBehaviorName;
    bool m_bExitStateWhenFinish = false;
};
