#pragma once

#include <algorithm>
#include <string>

/// Chases the fight target with a move behaviour until it is within the stopping distance, then turns to it and
/// leaves by its exit. A move that something else breaks off sends the owner to the break-off state instead. Both
/// games' creatures chase alike: `TState` is the state base of either, and the state reaches its creature through the
/// helpers of that game (`FightOf`, `BehaviorsOf`, `AimMove`, `RemoveBehaviors`, `AttackRadiusOf`).
template <class TState>
class TAIState_Seek : public TState {
public:
    /// The smallest re-aim period, in seconds.
    static constexpr float SUB_GAP_TIME = 0.1f;

    /// `nBreakOffStateID` -1 stays when the chase is broken off; the state's own id restarts it.
    TAIState_Seek(std::string szMoveBehaviorName, bool bRotateToTarget, int nBreakOffStateID)
        : m_szMoveBehaviorName(std::move(szMoveBehaviorName)),
          m_bRotateToTarget(bRotateToTarget),
          m_nBreakOffStateID(nBreakOffStateID) {}
    /// With its own stopping distance in place of the tuning's `Seek_fExitDist`, even one of 0.
    TAIState_Seek(std::string szMoveBehaviorName, bool bRotateToTarget, int nBreakOffStateID, float fExitDist)
        : TAIState_Seek(std::move(szMoveBehaviorName), bRotateToTarget, nBreakOffStateID) {
        m_fExitDist = fExitDist;
        m_bSetExitDist = true;
    }

    /// How often, in seconds, the chase aims again; never below `SUB_GAP_TIME`.
    void SetGapTime(float fGapTime) { m_fGapTime = std::max(fGapTime, SUB_GAP_TIME); }

protected:
    bool OnCreate() override;
    void OnActive() override;
    void OnBreakOff() override { RemoveMove(); }
    void OnShutDown() override { RemoveMove(); }
    void OnFixedUpdate() override;
    /// The chase's move was broken off: the chase is about to shut down and go to its break-off state.
    virtual void OnChaseBrokenOff() {}

private:
    void SetDestination();
    void OnBehaviorBreakOffCallback(const std::string& szName);
    void OnBehaviorFinishCallback(const std::string& szName);
    void Finish();
    void RemoveMove();

    float m_fTimeCount = 0;
    std::string m_szMoveBehaviorName;
    bool m_bRotateToTarget = false;
    int m_nBreakOffStateID = -1;
    float m_fExitDist = 0;
    bool m_bSetExitDist = false;
    float m_fGapTime = SUB_GAP_TIME;
};
