#pragma once

#include <memory>
#include <string>

#include "ai/ai_data.h"
#include "ai/ai_fsm.h"
#include "ai/ai_state.h"
#include "ai/creature_machine.h"
#include "ai/states/creature_reach.h"
#include "combat/fight/fight_obj.h"
#include "engine/base/subscriptions.h"

namespace engine {
class AudioClip;
}
struct sFightData;
struct sFightResultData;

/// The distances that a grazing animal keeps from what alarms it; each kind says how its mind reads them.
class CAIData_FleeDistances : public CAIData {
public:
    static void Describe(engine::Schema<CAIData_FleeDistances>& schema);

    /// How near an intruder or attacker in sight may come before the animal walks off.
    float Flee_fDistTriggerWalkAway = 0;
    /// How far it walks off from an intruder it watches.
    CRandomNum Flee_fDistWalkAway;
    /// How far it moves off from an attacker.
    CRandomNum Flee_fDistRunAway;
};

/// The goat's tuning: the distances (it never reads the one that starts a walk off, walking off whenever it is
/// watched), and the buff it gives itself when struck.
class CAIData_ShanYang : public CAIData_FleeDistances {
public:
    static void Describe(engine::Schema<CAIData_ShanYang>& schema);

    /// The buff it puts on itself at every hit that lands on it; 0: none.
    int Custom_nHitBuff = 0;
};

class CAIData_MianYang : public CAIData_ShanYang {};
class CAIData_BianYiLu : public CAIData_ShanYang {};

enum class eAIState_ShanYang { Partrol, WalkAway, Flee_RunAway };

/// The goat: it grazes, walks off from an intruder it watches, runs from an attacker, and keeps its head turned to
/// whichever it is. It never fights back.
class CAIFSM_ShanYang : public TAIFSM_Creature<eAIState_ShanYang> {
protected:
    void OnCreateState() override;
    void OnActive() override;
    void OnShutDown() override;

private:
    void OnHitCallback(const sFightData& pFightData, const sFightResultData& pResultData);
    void OnStateEnter(IFightObj::eFightObjState eState);
    /// What it hears of other objects' signals, from `OnActive` to `OnShutDown`, or until it ends.
    engine::Subscriptions m_subscriptions;
};

/// The sheep: the goat's mind under another name.
class CAIFSM_MianYang : public CAIFSM_ShanYang {};
/// The mutated deer: the goat's mind under another name.
class CAIFSM_BianYiLu : public CAIFSM_ShanYang {};

/// The pheasant's tuning: the distances alone. Its run-away distance is how far it moves, walking or running, once
/// it is in a fight.
class CAIData_YeJi : public CAIData_FleeDistances {};

enum class eAIState_YeJi {
    H_Normal,
    Normal_Partrol,
    Normal_Attract,
    H_Hide,
    Hide_Idle,
    Hide_WalkAway,
    H_Flee,
    Flee_Idle,
    Flee_RunAway,
    Flee_WalkAway,
};

/// The pheasant: it freezes when watched and walks off only from one who comes close in sight; attacked, it stands
/// until it is struck or approached. It calls now and then while it is not in a fight.
class CAIFSM_YeJi : public TAIFSM_Creature<eAIState_YeJi> {
protected:
    void OnCreateState() override;
    void OnRelease() override;
    void OnActive() override;
    void OnShutDown() override;

private:
    void PlaySound_Idle();
    void OnHitCallback(const sFightData& pFightData, const sFightResultData& pResultData);
    void OnDeadCallback(const sFightData& pFightData, const sFightResultData& pResultData);
    void PlayOnEntity(const std::shared_ptr<engine::AudioClip>& pClip) const;

    std::shared_ptr<engine::AudioClip> m_pIdleClip;
    std::shared_ptr<engine::AudioClip> m_pFleeClip;
    std::shared_ptr<engine::AudioClip> m_pDeadClip;
    /// What it hears of other objects' signals, from `OnActive` to `OnShutDown`, or until it ends.
    engine::Subscriptions m_subscriptions;
};

/// What the four ways of moving off share: a move behaviour to a cell of a grid about a centre, as far as a distance
/// drawn from the tuning, inside the creature's territory and clear of the footprints near the threat. The state
/// ends when the move does, or at once without a move behaviour.
class CAIState_GridFlee : public CAIState {
public:
    explicit CAIState_GridFlee(std::string szBehaviorName);

protected:
    void OnActive() override;
    void OnBreakOff() override;
    void OnShutDown() override;

    /// Whom it moves off from; none: it does not move.
    virtual CEntity* Threat() const = 0;
    /// The range its distance is drawn from; none without its tuning record.
    virtual const CRandomNum* Distance() const = 0;
    /// Whether the grid lies about the creature itself rather than about the threat.
    virtual bool CentredOnItself() const { return false; }
    /// Finds the point and starts the move; false when it started nothing.
    bool FindPosFlee(const engine::Node& threat);
    bool IsValidPos(engine::Vec3 v3Pos) const;
    void OnFinishCallback();
    virtual void Leave();

private:
    CArrivingMove m_move;
};

/// The goat running from its attacker. A second into the run nobody keeps it as a target; a hit after that second
/// starts the second again. Without an attacker it waits for one, and ends when the fight is over.
class CAIState_ShanYang_Flee : public CAIState_GridFlee {
public:
    using CAIState_GridFlee::CAIState_GridFlee;

protected:
    void OnActive() override;
    void OnUpdate() override;
    CEntity* Threat() const override;
    const CRandomNum* Distance() const override;
    void Leave() override;

private:
    void OnHit(const sFightData& pFightData, const sFightResultData& pResultData);
    bool Start();

    float m_fQuitFightCount = 0;
    bool m_bStarted = false;
    /// What it hears of other objects' signals, from `OnActive` to `Leave`, or until it ends.
    engine::Subscriptions m_subscriptions;
};

/// The goat walking off from an intruder it watches.
class CAIState_ShanYang_Hide : public CAIState_GridFlee {
public:
    using CAIState_GridFlee::CAIState_GridFlee;

protected:
    CEntity* Threat() const override;
    const CRandomNum* Distance() const override;
};

/// The pheasant walking off from an intruder it watches.
class CAIState_YeJi_Hide : public CAIState_GridFlee {
public:
    using CAIState_GridFlee::CAIState_GridFlee;

protected:
    CEntity* Threat() const override;
    const CRandomNum* Distance() const override;
};

/// The pheasant moving in a fight: to the farthest usable cell about itself, whichever way that lies.
class CAIState_YeJi_Flee : public CAIState_GridFlee {
public:
    using CAIState_GridFlee::CAIState_GridFlee;

protected:
    CEntity* Threat() const override;
    const CRandomNum* Distance() const override;
    bool CentredOnItself() const override { return true; }
};
