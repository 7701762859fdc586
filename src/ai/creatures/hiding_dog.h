#pragma once

#include <string>
#include <vector>

#include "ai/ai_data.h"
#include "ai/ai_fsm.h"
#include "ai/ai_state.h"
#include "ai/ai_transition.h"
#include "ai/creature_machine.h"
#include "ai/states/progress_fill.h"
#include "core/timers.h"
#include "engine/base/subscriptions.h"

class CFSMPart;
namespace engine {
class Node;
class Slider;
}  // namespace engine

/// The shy dog's tuning: where it hides, the feeding place's story machine and which of its states mean what.
class CAIData_Dog_Hide : public CAIData {
public:
    static void Describe(engine::Schema<CAIData_Dog_Hide>& schema);

    /// The hiding place; the dog faces along its right there.
    engine::Ref<engine::Node> Custom_pFleePoint;
    /// The feeding place's story machine, which stands where the food is.
    engine::Ref<CFSMPart> Custom_pTargetFSM;
    /// Story states that send an eating dog back into hiding.
    std::vector<int> Custom_listHideStateID;
    /// Story states in which a hiding dog comes to eat while the player keeps away.
    std::vector<int> Custom_listEatStateID;
    /// The story state in which the fed dog calls the player from the feeding place.
    int Custom_nEatHappyStateID = 0;
    /// The story state from which the dog follows the player for good.
    int Custom_nFollowStateID = 0;
    /// Shown only while the story is in its follow state.
    engine::Ref<engine::Node> Custom_pOperatePoint;
    /// The player farther than this from the feeding place keeps away.
    float Custom_fDistPlayerFar = 3;
    engine::Ref<engine::Slider> Custom_pProgressBar;
    /// Seconds of eating before the story hears of it.
    float Custom_fEatTime = 10;
};

enum class eAIState_Dog_Hide { Partrol, Eat, Call, FollowCharacter };

/// A shy dog of the feeding place: hides while the player is near, comes to eat when food is put out and the player
/// keeps away, calls the player once fed, and follows the player for good once the story says it is won over.
class CAIFSM_Dog_Hide : public TAIFSM_Creature<eAIState_Dog_Hide> {
public:
    /// Shows the interaction point exactly while the story is in its follow state.
    void CheckOperatePoint();

protected:
    void OnCreate() override;
    void OnCreateState() override;
    void OnRelease() override;

private:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnTargetFSMChangeState(CFSMPart* pFSM, int nOldStateID, int nNewStateID);
    /// What it hears of other objects' signals, from `OnCreate` to `OnRelease`, or until it ends.
    engine::Subscriptions m_subscriptions;
};

/// What the shy dog's three places share: it stands, runs to its place and stands there again; leaving, it stops
/// both behaviours. Without a place it stays standing where it is.
class CAIState_Dog_Hide_GoTo : public CAIState {
public:
    CAIState_Dog_Hide_GoTo(std::string szStandBehaviorName, std::string szMoveBehaviorName);

protected:
    /// Where it runs to, read as it sets off; none: nowhere.
    virtual const engine::Node* Destination() const = 0;
    /// Called on arrival, once it stands again.
    virtual void OnArrived() {}
    /// Called as it leaves, before both behaviours stop.
    virtual void OnLeave() {}

    void OnActive() override;
    void OnBreakOff() override { Leave(); }
    void OnShutDown() override { Leave(); }

private:
    void OnArrive(const std::string& szName);
    void Leave();

    std::string m_szStandBehaviorName;
    std::string m_szMoveBehaviorName;
};

/// Runs to the hiding place and watches the player from there.
class CAIState_Dog_Hide_Partrol : public CAIState_Dog_Hide_GoTo {
public:
    using CAIState_Dog_Hide_GoTo::CAIState_Dog_Hide_GoTo;

protected:
    void OnActive() override;
    void OnUpdate() override;
    const engine::Node* Destination() const override;
    void OnArrived() override;
    void OnLeave() override;

private:
    bool m_bSubLookAt = false;
};

/// Runs to the feeding place, the node of the story machine that the dog follows.
class CAIState_Dog_Hide_ToFeeding : public CAIState_Dog_Hide_GoTo {
public:
    using CAIState_Dog_Hide_GoTo::CAIState_Dog_Hide_GoTo;

protected:
    const engine::Node* Destination() const override;
};

/// Runs to the feeding place and eats there while the bar fills; then tells the story.
class CAIState_Dog_Hide_Eat : public CAIState_Dog_Hide_ToFeeding {
public:
    using CAIState_Dog_Hide_ToFeeding::CAIState_Dog_Hide_ToFeeding;

protected:
    void OnActive() override;
    void OnArrived() override;
    void OnLeave() override;

private:
    void OnEaten();
    engine::Slider* ProgressBar() const;

    CProgressFill m_fill;
};

/// Runs to the feeding place and calls the player from there, facing the player.
class CAIState_Dog_Hide_Call : public CAIState_Dog_Hide_ToFeeding {
public:
    using CAIState_Dog_Hide_ToFeeding::CAIState_Dog_Hide_ToFeeding;

protected:
    void OnActive() override;
    void OnUpdate() override;
    void OnArrived() override;
    void OnLeave() override { m_bNeedRotate = false; }

private:
    bool m_bNeedRotate = false;
};

/// What the shy dog's transitions share: the story machine of its tuning, heard whenever it changes state, and the
/// player's distance from the feeding place, tested every fifth frame.
class CAITransition_Dog_Hide_Base : public CAITransition {
protected:
    /// Whether the story state and the distance (negative: no player) make the transition hold.
    virtual bool Holds(const CAIData_Dog_Hide& data, int nStateID, float fDist) const = 0;
    bool CheckAchieve() override;
    void OnActive() override;
    void OnBreakOff() override { Unsubscribe(); }
    void OnShutDown() override { Unsubscribe(); }
    void OnRelease() override { Unsubscribe(); }
    void OnLateUpdate() override;

private:
    void OnChangeState(CFSMPart* pFSM, int nOldStateID, int nNewStateID);
    void Unsubscribe();
    /// Its listening to the followed machine's state changes, from `OnActive` to `Unsubscribe`.
    engine::Subscriptions m_subscriptions;
    int m_nFrameCount = 0;
};

/// The dog has been fed and the player keeps away: it calls.
class CAITransition_Dog_Hide_2Call final : public CAITransition_Dog_Hide_Base {
protected:
    bool Holds(const CAIData_Dog_Hide& data, int nStateID, float fDist) const override;
};

/// Food is out and the player keeps away: it comes to eat.
class CAITransition_Dog_Hide_Partrol2Eat final : public CAITransition_Dog_Hide_Base {
protected:
    bool Holds(const CAIData_Dog_Hide& data, int nStateID, float fDist) const override;
};

/// The story says hide, or the player came near: an eating dog runs back.
class CAITransition_Dog_Hide_Eat2Partrol final : public CAITransition_Dog_Hide_Base {
protected:
    bool Holds(const CAIData_Dog_Hide& data, int nStateID, float fDist) const override;
};

/// The player came near: a calling dog runs back.
class CAITransition_Dog_Hide_Call2Partrol final : public CAITransition_Dog_Hide_Base {
protected:
    bool Holds(const CAIData_Dog_Hide& data, int nStateID, float fDist) const override;
};

/// The story has reached its follow state: tested on each change of the story and once a second.
class CAITransition_Dog_Hide_FollowCharacter final : public CAITransition_Dog_Hide_Base,
                                                     public BaseCore::ITimerHandler {
public:
    void OnTimer(int nTimerID) override;

protected:
    bool Holds(const CAIData_Dog_Hide& data, int nStateID, float fDist) const override;
    void OnActive() override;
    void OnBreakOff() override;
    void OnShutDown() override;
    void OnRelease() override;
    void OnLateUpdate() override {}
};
