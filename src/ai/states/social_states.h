#pragma once

#include <string>

#include "ai/ai_state.h"
#include "core/timers.h"
#include "engine/base/object.h"

class CNPCAttract;

/// Stays a while at the position that the creature holds in an attraction place: stands facing the place's point,
/// maybe plays one of the place's behaviours and says one of its lines, and when its time is up takes a position in
/// the best other place it may enter before it leaves by its exit. Interrupted, it gives the place up altogether.
class CAIState_Attract : public CAIState, public BaseCore::ITimerHandler {
public:
    explicit CAIState_Attract(std::string szStandBehaviorName);

    void OnTimer(int nTimerID) override;

protected:
    /// A machine released without a shut-down leaves no timer behind.
    void OnRelease() override;
    void OnActive() override;
    void OnBreakOff() override;
    void OnShutDown() override;

private:
    void CancelTimers();
    void RandomBehavior();
    void ExitState();
    void ShowHeadTalk();
    void OnRandomBehaviorTick(const std::string& szName, const std::string& szParam);
    void OnRandomBehaviorFinish(const std::string& szName);
    void FindNextAttractArea();
    /// What leaving in either way shares; the place hears of it through the given event list.
    void Leave(bool bBrokenOff);

    std::string m_szStandBehaviorName;
    engine::Ref<CNPCAttract> m_pAttractArea;
    std::string m_szRandomBehavior;
};

/// Plays a talk behaviour facing the player for a fixed time, then leaves by its exit.
class CAIState_Talk : public CAIState, public BaseCore::ITimerHandler {
public:
    CAIState_Talk(std::string szBehaviorName, float fExitTime);

    void OnTimer(int nTimerID) override;

protected:
    /// A machine released without a shut-down leaves no timer behind.
    void OnRelease() override;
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
