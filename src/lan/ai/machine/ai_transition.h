#pragma once

#include <memory>
#include <utility>

#include "ai/fight_transitions.h"
#include "ai/state_owner.h"
#include "ai/transition_base.h"
#include "engine/base/object.h"
#include "lan/ai/machine/ai_interfaces.h"
#include "lan/combat/fight_obj.h"

namespace LAN {

/// The base of every transition of a networked creature: the machine it switches and the state it switches to, fixed
/// when it is made. The condition looks at the fight object of that machine's entity.
class CLanAITransition : public TAITransition<sLanAISide>, public engine::Object {
public:
    void Update() override { OnUpdate(); }
    void LateUpdate() override { OnLateUpdate(); }
    void FixedUpdate() override { OnFixedUpdate(); }
};

using CLanAITransition_Polling = TAITransition_Polling<CLanAITransition>;
using CLanAITransition_FightObjState = TAITransition_FightObjState<CLanAITransition>;

/// Fires when the fight object enters a state, or on entry when it already is in it.
class CLanAITransition_EnterFightObjState final : public CLanAITransition_FightObjState {
public:
    explicit CLanAITransition_EnterFightObjState(CLanFightObj::eFightObjState eState)
        : CLanAITransition_FightObjState(eState, true) {}
};

/// Fires when the fight object leaves a state, or on entry when it is not in it.
class CLanAITransition_ExitFightObjState final : public CLanAITransition_FightObjState {
public:
    explicit CLanAITransition_ExitFightObjState(CLanFightObj::eFightObjState eState)
        : CLanAITransition_FightObjState(eState, false) {}
};

/// The frame of the transitions that hear one signal of the fight object (see `TAITransition_FightSignal`).
template <class... Args>
using CLanAITransition_FightSignal = TAITransition_FightSignal<CLanAITransition, Args...>;

/// Fires when the share of hit points compares with a fraction as asked: current over maximum hit points, both when
/// a change is heard and on entry.
class CLanAITransition_HPPercent final : public TAITransition_HPPercent<CLanAITransition> {
public:
    using TAITransition_HPPercent::TAITransition_HPPercent;
};

/// Fires when the creature has an ally to support and nobody to fight.
class CLanAITransition_HaveSupport final : public TAITransition_HaveSupport<CLanAITransition> {};

/// Fires when the creature has a target.
class CLanAITransition_HaveTarget final : public TAITransition_HaveTarget<CLanAITransition> {};

/// Fires when the damage taken since entry adds up to a value; buff damage counts too.
class CLanAITransition_HitTotalValue final : public TAITransition_HitTotalValue<CLanAITransition> {
public:
    using TAITransition_HitTotalValue::TAITransition_HitTotalValue;
};

/// Fires on every hit resolved on the creature, except those that a buff dealt. Never on entry.
class CLanAITransition_OnHit final : public TAITransition_HitSignal<CLanAITransition> {
protected:
    bool CheckAchieve() override { return false; }
    Signal& Heard(CLanFightObj& fightObj) const override { return fightObj.onHitSucc; }
    void OnHeard(const sLanFightData& pFightData, const sLanFightResultData& pResultData) override;
};

/// Fires once the time spent in its state reaches a target. Without a reset on entry the count goes on from where it
/// stood, across every state that holds this one transition.
class CLanAITransition_TimeCount final : public TAITransition_TimeCount<CLanAITransition> {
public:
    using TAITransition_TimeCount::TAITransition_TimeCount;
};

/// Fires when the current target is within a distance in the plane and in sight, polled on a gap.
class CLanAITransition_TargetDistLOS final : public TAITransition_TargetDistLOS<CLanAITransition> {
public:
    using TAITransition_TargetDistLOS::TAITransition_TargetDistLOS;
};

/// Fires when the intruder that the fight object watches but does not fight yet is within a distance in the plane and
/// in sight, polled on a gap.
class CLanAITransition_WatchingDistLOS final : public TAITransition_WatchingDistLOS<CLanAITransition> {
public:
    using TAITransition_WatchingDistLOS::TAITransition_WatchingDistLOS;
};

/// Fires when the host's own player character is farther or nearer than a distance, polled on a gap. The other
/// player does not count.
class CLanAITransition_CharacterDist final : public TAITransition_CharacterDist<CLanAITransition> {
public:
    using TAITransition_CharacterDist::TAITransition_CharacterDist;
};

/// Stands in a state's list for a transition that several states hold together (see `TAISharedTransition`).
class CLanAISharedTransition final : public TAISharedTransition<ILanAITransition, ILanAIFSM> {
public:
    using TAISharedTransition::TAISharedTransition;
    void Update() override { shared().Update(); }
    void LateUpdate() override { shared().LateUpdate(); }
    void FixedUpdate() override { shared().FixedUpdate(); }
};

/// Creates a transition toward a state of a machine; attach it with `AddTransition` or `AddAnyStateTransition`.
template <class T, class... Args>
std::unique_ptr<T> NewLanTransition(ILanAIFSM& targetFSM, int nTargetStateID, Args&&... args) {
    return NewTransitionOf<T>(targetFSM, nTargetStateID, std::forward<Args>(args)...);
}

}  // namespace LAN

extern template class TAITransition<LAN::sLanAISide>;
extern template class TAITransition_TimeCount<LAN::CLanAITransition>;
extern template class TAITransition_Polling<LAN::CLanAITransition>;
extern template class TAITransition_FightObjState<LAN::CLanAITransition>;
extern template class TAITransition_FightSignal<LAN::CLanAITransition, int>;
extern template class TAITransition_FightSignal<LAN::CLanAITransition, LAN::CLanEntity*>;
extern template class TAITransition_FightSignal<LAN::CLanAITransition, const LAN::sLanFightData&,
                                                const LAN::sLanFightResultData&>;
extern template class TAITransition_HPPercent<LAN::CLanAITransition>;
extern template class TAITransition_HaveSupport<LAN::CLanAITransition>;
extern template class TAITransition_HaveTarget<LAN::CLanAITransition>;
extern template class TAITransition_HitTotalValue<LAN::CLanAITransition>;
extern template class TAITransition_DistLOSBase<LAN::CLanAITransition>;
extern template class TAITransition_CharacterDist<LAN::CLanAITransition>;
