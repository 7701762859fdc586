#pragma once

#include "engine/base/object.h"
#include "engine/base/signal.h"

// The general transitions that both games' creatures combine, over a game's transition base `TBase` (`CAITransition`,
// `LAN::CLanAITransition`), which names the creature's entity and fight object. Each game derives its named kinds
// from these and instantiates the bodies (fight_transitions_impl.h) in its own source file.

/// Counts the frame time and tests its condition once per gap; the entry test comes at once, whatever the gap.
template <class TBase>
class TAITransition_Polling : public TBase {
protected:
    explicit TAITransition_Polling(float fTimeGap) : m_fTimeGap(fTimeGap) {}
    void OnActive() override { m_fTimeCount = 0; }
    void OnUpdate() override;

private:
    float m_fTimeGap;
    float m_fTimeCount = 0;
};

/// The frame of the two fight-state transitions: one watched state, and the fight object's notice of it. It listens
/// only while its state is current.
template <class TBase>
class TAITransition_FightObjState : public TBase {
public:
    using FightObj = typename TBase::FightObj;
    using eFightObjState = typename FightObj::eFightObjState;

protected:
    /// bEnter: whether the transition waits for the state to begin (else for it to end).
    TAITransition_FightObjState(eFightObjState eState, bool bEnter) : m_eTargetState(eState), m_bEnter(bEnter) {}
    bool CheckAchieve() override;
    void OnActive() override;
    void OnBreakOff() override { Unsubscribe(); }
    void OnShutDown() override { Unsubscribe(); }
    void OnRelease() override { Unsubscribe(); }

private:
    void OnNotice(eFightObjState eState);
    void Unsubscribe();
    engine::Ref<FightObj> m_pListened;
    eFightObjState m_eTargetState;
    bool m_bEnter;
};

/// The frame of the transitions that hear one signal of the fight object while their state is current, and no longer
/// once the state is left or the transition is released. The fight object heard is kept, so that a creature that
/// has lost it, or is destroyed without being shut down, leaves no handler behind.
template <class TBase, class... Args>
class TAITransition_FightSignal : public TBase {
public:
    using FightObj = typename TBase::FightObj;

protected:
    using Signal = engine::Signal<Args...>;
    void OnActive() override { Subscribe(); }
    void OnBreakOff() override { Unsubscribe(); }
    void OnShutDown() override { Unsubscribe(); }
    void OnRelease() override { Unsubscribe(); }
    /// The signal heard, on the fight object given.
    virtual Signal& Heard(FightObj& fightObj) const = 0;
    virtual void OnHeard(Args... args) = 0;
    void Subscribe();
    void Unsubscribe();

private:
    void Relay(Args... args) { OnHeard(args...); }
    engine::Ref<FightObj> m_pListened;
};

/// Fires when the share of hit points compares with a fraction as asked: current over maximum hit points, both when a
/// change is heard and on entry.
template <class TBase>
class TAITransition_HPPercent : public TAITransition_FightSignal<TBase, int> {
public:
    enum class eCompareType { Low, LowAndEqual, Equal, Large, LagerAndEqual };
    TAITransition_HPPercent(float fTargetPercent, eCompareType eTargetCompareType)
        : m_fTargetPercent(fTargetPercent), m_eTargetCompareType(eTargetCompareType) {}

protected:
    using typename TAITransition_FightSignal<TBase, int>::FightObj;
    using typename TAITransition_FightSignal<TBase, int>::Signal;
    bool CheckAchieve() override;
    Signal& Heard(FightObj& fightObj) const override { return fightObj.onHPChange; }
    void OnHeard(int nChange) override;

private:
    float m_fTargetPercent;
    eCompareType m_eTargetCompareType = eCompareType::Equal;
};

/// Fires when the creature has an ally to support and nobody to fight.
template <class TBase>
class TAITransition_HaveSupport : public TAITransition_FightSignal<TBase, typename TBase::Entity*> {
    using Frame = TAITransition_FightSignal<TBase, typename TBase::Entity*>;

protected:
    bool CheckAchieve() override;
    typename Frame::Signal& Heard(typename Frame::FightObj& fightObj) const override {
        return fightObj.onSupportFirstSet;
    }
    void OnHeard(typename TBase::Entity* pSupport) override;
};

/// Fires when the creature has a target.
template <class TBase>
class TAITransition_HaveTarget : public TAITransition_FightSignal<TBase, typename TBase::Entity*> {
    using Frame = TAITransition_FightSignal<TBase, typename TBase::Entity*>;

protected:
    bool CheckAchieve() override;
    typename Frame::Signal& Heard(typename Frame::FightObj& fightObj) const override {
        return fightObj.onTargetFirstSet;
    }
    void OnHeard(typename TBase::Entity* pTarget) override;
};

/// The frame of the transitions that hear the hits resolved on the creature.
template <class TBase>
using TAITransition_HitSignal =
    TAITransition_FightSignal<TBase, const typename TBase::FightData&, const typename TBase::FightResultData&>;

/// Fires when the damage taken since entry adds up to a value; every resolved hit counts, a blocked one with 0.
template <class TBase>
class TAITransition_HitTotalValue : public TAITransition_HitSignal<TBase> {
    using Frame = TAITransition_HitSignal<TBase>;

public:
    explicit TAITransition_HitTotalValue(int nTargetHitValue) : m_nTargetHitValue(nTargetHitValue) {}

protected:
    bool CheckAchieve() override { return m_nHitValueCount >= m_nTargetHitValue; }
    void OnActive() override;
    typename Frame::Signal& Heard(typename Frame::FightObj& fightObj) const override { return fightObj.onHitSucc; }
    void OnHeard(const typename TBase::FightData& pFightData,
                 const typename TBase::FightResultData& pResultData) override;

private:
    int m_nTargetHitValue;
    int m_nHitValueCount = 0;
};

/// Fires when an entity of the fight object is within a distance in the plane and in sight, polled on a gap.
template <class TBase>
class TAITransition_DistLOSBase : public TAITransition_Polling<TBase> {
protected:
    TAITransition_DistLOSBase(float fDist, float fTime) : TAITransition_Polling<TBase>(fTime), m_fDist(fDist) {}
    virtual typename TBase::Entity* Watched(const typename TBase::FightObj& fightObj) const = 0;
    bool CheckAchieve() override;

private:
    float m_fDist;
};

/// The current target.
template <class TBase>
class TAITransition_TargetDistLOS : public TAITransition_DistLOSBase<TBase> {
public:
    TAITransition_TargetDistLOS(float fDist, float fTime) : TAITransition_DistLOSBase<TBase>(fDist, fTime) {}

protected:
    typename TBase::Entity* Watched(const typename TBase::FightObj& fightObj) const override {
        return fightObj.GetCurTarget();
    }
};

/// The entity that the fight object watches, an intruder it noticed but does not fight yet.
template <class TBase>
class TAITransition_WatchingDistLOS : public TAITransition_DistLOSBase<TBase> {
public:
    TAITransition_WatchingDistLOS(float fDist, float fTime) : TAITransition_DistLOSBase<TBase>(fDist, fTime) {}

protected:
    typename TBase::Entity* Watched(const typename TBase::FightObj& fightObj) const override {
        return fightObj.GetCurWatching();
    }
};

/// Fires when the player character that the game's side names (`Character`) is farther or nearer than a distance in
/// the plane, polled on a gap.
template <class TBase>
class TAITransition_CharacterDist : public TAITransition_Polling<TBase> {
public:
    enum class eCompareType { Greater, Less };
    TAITransition_CharacterDist(float fDist, float fTickGapTime, eCompareType eType)
        : TAITransition_Polling<TBase>(fTickGapTime), m_fDist(fDist), m_eType(eType) {}

protected:
    bool CheckAchieve() override;

private:
    float m_fDist;
    eCompareType m_eType;
};
