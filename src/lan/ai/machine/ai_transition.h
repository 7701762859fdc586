#pragma once

#include <memory>
#include <utility>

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

/// Counts the frame time and tests its condition once per gap; the entry test comes at once, whatever the gap.
class CLanAITransition_Polling : public CLanAITransition {
protected:
    explicit CLanAITransition_Polling(float fTimeGap) : m_fTimeGap(fTimeGap) {}
    void OnActive() override { m_fTimeCount = 0; }
    void OnUpdate() override;

private:
    float m_fTimeGap;
    float m_fTimeCount = 0;
};

/// The frame of the two fight-state transitions: one watched state, and the fight object's notice of it. It listens
/// only while its state is current.
class CLanAITransition_FightObjState : public CLanAITransition {
protected:
    /// bEnter: whether the transition waits for the state to begin (else for it to end).
    CLanAITransition_FightObjState(CLanFightObj::eFightObjState eState, bool bEnter)
        : m_eTargetState(eState), m_bEnter(bEnter) {}
    bool CheckAchieve() override;
    void OnActive() override;
    void OnBreakOff() override { Unsubscribe(); }
    void OnShutDown() override { Unsubscribe(); }
    void OnRelease() override { Unsubscribe(); }

private:
    void OnNotice(CLanFightObj::eFightObjState eState);
    void Unsubscribe();
    engine::Ref<CLanFightObj> m_pListened;
    CLanFightObj::eFightObjState m_eTargetState;
    bool m_bEnter;
};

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

/// The frame of the transitions that hear one signal of the fight object while their state is current, and no
/// longer once the state is left or the transition is released.
template <class... Args>
class CLanAITransition_FightSignal : public CLanAITransition {
protected:
    using Signal = engine::Signal<Args...>;
    using Method = void (CLanAITransition_FightSignal::*)(Args...);
    void OnBreakOff() override { Unsubscribe(); }
    void OnShutDown() override { Unsubscribe(); }
    void OnRelease() override { Unsubscribe(); }
    /// The signal heard, on the fight object given.
    virtual Signal& Heard(CLanFightObj& fightObj) const = 0;
    virtual void OnHeard(Args... args) = 0;
    void Subscribe();
    void Unsubscribe();

private:
    void Relay(Args... args) { OnHeard(args...); }
    engine::Ref<CLanFightObj> m_pListened;
};

/// Fires when the share of hit points compares with a fraction as asked: current over maximum hit points, both when
/// a change is heard and on entry.
class CLanAITransition_HPPercent final : public CLanAITransition_FightSignal<int> {
public:
    enum class eCompareType { Low, LowAndEqual, Equal, Large, LagerAndEqual };
    CLanAITransition_HPPercent(float fTargetPercent, eCompareType eTargetCompareType)
        : m_fTargetPercent(fTargetPercent), m_eTargetCompareType(eTargetCompareType) {}

protected:
    bool CheckAchieve() override;
    void OnActive() override { Subscribe(); }
    Signal& Heard(CLanFightObj& fightObj) const override { return fightObj.onHPChange; }
    void OnHeard(int nChange) override;

private:
    float m_fTargetPercent;
    eCompareType m_eTargetCompareType;
};

/// Fires when the creature has an ally to support and nobody to fight.
class CLanAITransition_HaveSupport final : public CLanAITransition_FightSignal<CLanEntity*> {
protected:
    bool CheckAchieve() override;
    void OnActive() override { Subscribe(); }
    Signal& Heard(CLanFightObj& fightObj) const override { return fightObj.onSupportFirstSet; }
    void OnHeard(CLanEntity* pSupport) override;
};

/// Fires when the creature has a target.
class CLanAITransition_HaveTarget final : public CLanAITransition_FightSignal<CLanEntity*> {
protected:
    bool CheckAchieve() override;
    void OnActive() override { Subscribe(); }
    Signal& Heard(CLanFightObj& fightObj) const override { return fightObj.onTargetFirstSet; }
    void OnHeard(CLanEntity* pTarget) override;
};

/// Fires when the damage taken since entry adds up to a value; buff damage counts too.
class CLanAITransition_HitTotalValue final
    : public CLanAITransition_FightSignal<const sLanFightData&, const sLanFightResultData&> {
public:
    explicit CLanAITransition_HitTotalValue(int nTargetHitValue) : m_nTargetHitValue(nTargetHitValue) {}

protected:
    bool CheckAchieve() override { return m_nHitValueCount >= m_nTargetHitValue; }
    void OnActive() override;
    Signal& Heard(CLanFightObj& fightObj) const override { return fightObj.onHitSucc; }
    void OnHeard(const sLanFightData& pFightData, const sLanFightResultData& pResultData) override;

private:
    int m_nTargetHitValue;
    int m_nHitValueCount = 0;
};

/// Fires on every hit resolved on the creature, except those that a buff dealt. Never on entry.
class CLanAITransition_OnHit final
    : public CLanAITransition_FightSignal<const sLanFightData&, const sLanFightResultData&> {
protected:
    bool CheckAchieve() override { return false; }
    void OnActive() override { Subscribe(); }
    Signal& Heard(CLanFightObj& fightObj) const override { return fightObj.onHitSucc; }
    void OnHeard(const sLanFightData& pFightData, const sLanFightResultData& pResultData) override;
};

/// Fires once the time spent in its state reaches a target. Without a reset on entry the count goes on from where it
/// stood, across every state that holds this one transition.
class CLanAITransition_TimeCount final : public TAITransition_TimeCount<CLanAITransition> {
public:
    using TAITransition_TimeCount::TAITransition_TimeCount;
};

/// Fires when an entity of the fight object is within a distance in the plane and in sight, polled on a gap.
class CLanAITransition_DistLOSBase : public CLanAITransition_Polling {
protected:
    CLanAITransition_DistLOSBase(float fDist, float fTime) : CLanAITransition_Polling(fTime), m_fDist(fDist) {}
    virtual CLanEntity* Watched(const CLanFightObj& fightObj) const = 0;
    bool CheckAchieve() override;

private:
    float m_fDist;
};

/// The current target.
class CLanAITransition_TargetDistLOS final : public CLanAITransition_DistLOSBase {
public:
    CLanAITransition_TargetDistLOS(float fDist, float fTime) : CLanAITransition_DistLOSBase(fDist, fTime) {}

protected:
    CLanEntity* Watched(const CLanFightObj& fightObj) const override { return fightObj.GetCurTarget(); }
};

/// The intruder that the fight object watches but does not fight yet.
class CLanAITransition_WatchingDistLOS final : public CLanAITransition_DistLOSBase {
public:
    CLanAITransition_WatchingDistLOS(float fDist, float fTime) : CLanAITransition_DistLOSBase(fDist, fTime) {}

protected:
    CLanEntity* Watched(const CLanFightObj& fightObj) const override { return fightObj.GetCurWatching(); }
};

/// Fires when the host's own player character is farther or nearer than a distance, polled on a gap. The other
/// player does not count.
class CLanAITransition_CharacterDist final : public CLanAITransition_Polling {
public:
    enum class eCompareType { Greater, Less };
    CLanAITransition_CharacterDist(float fDist, float fTickGapTime, eCompareType eType)
        : CLanAITransition_Polling(fTickGapTime), m_fDist(fDist), m_eType(eType) {}

protected:
    bool CheckAchieve() override;

private:
    float m_fDist;
    eCompareType m_eType;
};

/// Stands in a state's list for a transition that several states hold together. The machine keeps the one object
/// (`CLanAIFSM::KeepSharedTransition`), so that what it counts runs on across those states.
class CLanAISharedTransition final : public ILanAITransition {
public:
    explicit CLanAISharedTransition(ILanAITransition& shared) : m_shared(shared) {}

    bool Create(ILanAIFSM*, int) override { return true; }
    void Release() override {}
    void Active() override { m_shared.Active(); }
    void BreakOff() override { m_shared.BreakOff(); }
    void ShutDown() override { m_shared.ShutDown(); }
    bool Tick() override { return m_shared.Tick(); }
    void Trigger() override { m_shared.Trigger(); }
    void Update() override { m_shared.Update(); }
    void LateUpdate() override { m_shared.LateUpdate(); }
    void FixedUpdate() override { m_shared.FixedUpdate(); }
    engine::Node* transform() const override { return m_shared.transform(); }

private:
    ILanAITransition& m_shared;
};

/// Creates a transition toward a state of a machine; attach it with `AddTransition` or `AddAnyStateTransition`.
template <class T, class... Args>
std::unique_ptr<T> NewLanTransition(ILanAIFSM& targetFSM, int nTargetStateID, Args&&... args) {
    auto pTransition = std::make_unique<T>(std::forward<Args>(args)...);
    if (!pTransition->Create(&targetFSM, nTargetStateID)) return nullptr;
    return pTransition;
}

}  // namespace LAN

extern template class TAITransition<LAN::sLanAISide>;
extern template class TAITransition_TimeCount<LAN::CLanAITransition>;
