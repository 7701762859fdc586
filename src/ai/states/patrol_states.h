#pragma once

#include <memory>
#include <string>

#include "ai/ai_state.h"
#include "ai/patrol/patrol_behavior.h"

class CAIData;

/// Runs the patrol strategy that the tuning names while nothing else occupies the creature: it stands, waits a few
/// frames so that many creatures do not all start at once, then lets the strategy walk it about, now and then saying a
/// line. Out of every observer's sight its animator is off, and with `Partrol_bPauseBySceneGrid` it pauses there.
/// Leaving stores the creature's position as the point to return to after a fight.
class CAIState_Partrol : public CAIState, public IAIPartrolMaster {
public:
    CAIState_Partrol(std::string szStandBehaviorName, std::string szMoveBehaviorName);

    /// Walks to the point, stopping on it and facing nowhere in particular; `onArrive` runs once when the walk ends.
    /// Nothing happens when the creature has no move behaviour of that name.
    void SetDestination_Move(engine::Vec3 v3Destination, engine::Callback<> onArrive) override;
    void Stand() override;
    CAIState& PartrolState() override { return *this; }
    CEntity* GetEntity() const;

    void OnObserverEnter(CObserver& observer) override;
    void OnObserverExit(CObserver& observer) override;
    void OnInitializeWithoutObserver() override;

protected:
    bool OnCreate() override;
    void OnRelease() override;
    void OnActive() override;
    void OnBreakOff() override;
    void OnShutDown() override;
    void OnLateUpdate() override;
    virtual void OnMoveBehaviorFinish(const std::string& szName);

private:
    void ShowHeadTalk();
    void CheckGrid();
    void SetInsideGrid(bool bInside);
    bool HasAnimationPart() const;
    /// What breaking off and shutting down share, after the strategy's own hook.
    void Leave();
    bool TalksAtRandom() const;

    std::unique_ptr<CAIPartrolBehavior> m_pPartolBehavior;
    engine::Callback<> m_onArriveCallback;
    std::string m_szStandBehaviorName;
    std::string m_szMoveBehaviorName;
    float m_fRandomTalk = 0;
    float m_fRandomTalkTimeCount = 0;
    bool m_bActive = false;
    int m_nInitializeFrameCount = 0;
    int m_nInitializeTargetFrame = 1;
    engine::Ref<CAIData> m_pAIData;
    bool m_bInsideGrid = true;
    bool m_bCheckGrid = false;
};

/// A patrol that also runs the fight object's watching search, its target search, or both, on a fixed period, whether
/// or not the patrol itself is paused.
class CAIState_PartrolTickFindTarget : public CAIState_Partrol {
public:
    CAIState_PartrolTickFindTarget(std::string szStandBehaviorName, std::string szMoveBehaviorName, float fGap,
                                   bool bWatching, bool bTarget);

protected:
    void OnActive() override;
    void OnUpdate() override;

private:
    float m_fGap = 0;
    float m_fTimeCount = 0;
    bool m_bWatching = false;
    bool m_bTarget = false;
};
