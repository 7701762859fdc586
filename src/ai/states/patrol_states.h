#pragma once

#include <memory>
#include <string>

#include "ai/ai_state.h"
#include "ai/patrol/patrol_behavior.h"
#include "ai/states/patrol_state_base.h"

class CAIData;

/// Runs the patrol strategy that the tuning names while nothing else occupies the creature (see `TAIState_Partrol`): it
/// stands, waits a few frames so that many creatures do not all start at once, then lets the strategy walk it about,
/// now and then saying a line. Out of every observer's sight its animator is off, and with `Partrol_bPauseBySceneGrid`
/// it pauses there. Leaving stores the creature's position as the point to return to after a fight. Its two-player twin
/// is `LAN::CLanAIState_Partrol` (lan/ai/states/patrol_states.h).
class CAIState_Partrol : public TAIState_Partrol<CAIState_Partrol, CAIState, CAIPartrolBehavior>,
                         public IAIPartrolMaster {
public:
    using TAIState_Partrol::TAIState_Partrol;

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
    void OnLateUpdate() override;

private:
    void StopRoutines() override { StopAllRoutines(); }
    /// The animator goes on again.
    void OnLeave() override;
    void ShowHeadTalk();
    void CheckGrid();
    void SetInsideGrid(bool bInside);
    bool HasAnimationPart() const;
    bool TalksAtRandom() const;

    float m_fRandomTalk = 0;
    float m_fRandomTalkTimeCount = 0;
    int m_nInitializeFrameCount = 0;
    int m_nInitializeTargetFrame = 1;
    engine::Ref<CAIData> m_pAIData;
    /// The tuning's `Partrol_bPauseBySceneGrid`, kept at hand: a creature out of sight asks it every frame.
    bool m_bPauseBySceneGrid = false;
    /// Whether the tuning gives it lines to say now and then, kept at hand likewise.
    bool m_bTalksAtRandom = false;
    bool m_bInsideGrid = true;
    bool m_bCheckGrid = false;
};

/// A patrol that also runs the fight object's watching search, its target search, or both, on a fixed period, whether
/// or not the patrol itself is paused.
using CAIState_PartrolTickFindTarget = TAIState_PartrolTickFindTarget<CAIState_Partrol>;

extern template class TAIState_Partrol<CAIState_Partrol, CAIState, CAIPartrolBehavior>;
extern template class TAIState_PartrolTickFindTarget<CAIState_Partrol>;
