#pragma once

#include "ai/ai_transition.h"
#include "combat/fight/fight_obj.h"
#include "core/events.h"
#include "world/triggers/collider_trigger.h"

class CNoiseListener;

struct sFightData;
struct sFightResultData;

/// Fires when the player character is nearer or farther than a distance, polled on a gap.
class CAITransition_CharacterDist final : public CAITransition {
public:
    enum class eCompareType { Greater, Less };
    CAITransition_CharacterDist(float fDist, float fTickGapTime, eCompareType eType)
        : m_fDist(fDist), m_fTimeGap(fTickGapTime), m_eType(eType) {}

protected:
    bool CheckAchieve() override;
    void OnActive() override { m_fTimeCount = 0; }
    void OnUpdate() override;

private:
    float m_fDist;
    float m_fTimeGap;
    eCompareType m_eType;
    float m_fTimeCount = 0;
};

/// Fires when the player character is inside an area, or outside it, polled each second and told by the area.
class CAITransition_CharacterOperateColliderTrigger final : public CAITransition {
public:
    enum class eOperateType { Enter, Exit };
    CAITransition_CharacterOperateColliderTrigger(CColliderTrigger* pColliderTrigger, eOperateType eType)
        : m_pColliderTrigger(pColliderTrigger), m_eType(eType) {}

protected:
    bool CheckAchieve() override;
    void OnActive() override;
    void OnBreakOff() override { Unsubscribe(); }
    void OnShutDown() override { Unsubscribe(); }
    void OnRelease() override;
    void OnUpdate() override;

private:
    void OnCharacterEnter();
    void OnCharacterExit();
    void Unsubscribe();
    engine::Ref<CColliderTrigger> m_pColliderTrigger;
    eOperateType m_eType;
    float m_fTimeCount = 0;
};

/// The frame shared by the two fight-state transitions: one watched state, and one notice of the fight object.
class CAITransition_FightObjState : public CAITransition {
protected:
    /// bEnter: whether the transition waits for the state to begin (else for it to end).
    CAITransition_FightObjState(IFightObj::eFightObjState eState, bool bEnter)
        : m_eTargetState(eState), m_bEnter(bEnter) {}

    bool CheckAchieve() override;
    void OnActive() override;
    void OnBreakOff() override { Unsubscribe(); }
    void OnShutDown() override { Unsubscribe(); }
    void OnRelease() override { Unsubscribe(); }

private:
    engine::Signal<IFightObj::eFightObjState>& Notice(IFightObj& fight) const;
    void OnNotice(IFightObj::eFightObjState eState);
    void Unsubscribe();
    IFightObj::eFightObjState m_eTargetState;
    bool m_bEnter;
};

/// Fires when the fight object enters a state, or at activation when it is already in it.
class CAITransition_EnterFightObjState final : public CAITransition_FightObjState {
public:
    explicit CAITransition_EnterFightObjState(IFightObj::eFightObjState eState)
        : CAITransition_FightObjState(eState, true) {}
};

/// Fires when the fight object leaves a state, or at activation when it is not in it.
class CAITransition_ExitFightObjState final : public CAITransition_FightObjState {
public:
    explicit CAITransition_ExitFightObjState(IFightObj::eFightObjState eState)
        : CAITransition_FightObjState(eState, false) {}
};

/// Fires when the share of hit points compares with a fraction as asked.
class CAITransition_HPPercent final : public CAITransition {
public:
    enum class eCompareType { Low, LowAndEqual, Equal, Large, LagerAndEqual };
    CAITransition_HPPercent(float fTargetPercent, eCompareType eTargetCompareType)
        : m_fTargetPercent(fTargetPercent), m_eTargetCompareType(eTargetCompareType) {}

protected:
    bool CheckAchieve() override;
    void OnActive() override;
    void OnBreakOff() override { Unsubscribe(); }
    void OnShutDown() override { Unsubscribe(); }

private:
    void OnHPChange(int nChange);
    void Unsubscribe();
    float m_fTargetPercent;
    eCompareType m_eTargetCompareType = eCompareType::Equal;
};

/// Fires when the creature has an ally to support and nobody to fight.
class CAITransition_HaveSupport final : public CAITransition {
protected:
    bool CheckAchieve() override;
    void OnActive() override;
    void OnBreakOff() override { Unsubscribe(); }
    void OnShutDown() override { Unsubscribe(); }

private:
    void OnSupportFirstSet(CEntity* pSupport);
    void Unsubscribe();
};

/// Fires when the creature has a target.
class CAITransition_HaveTarget final : public CAITransition {
protected:
    bool CheckAchieve() override;
    void OnActive() override;
    void OnBreakOff() override { Unsubscribe(); }
    void OnShutDown() override { Unsubscribe(); }

private:
    void OnTargetFirstSet(CEntity* pTarget);
    void Unsubscribe();
};

/// Fires when the damage taken since activation adds up to a value.
class CAITransition_HitTotalValue final : public CAITransition {
public:
    explicit CAITransition_HitTotalValue(int nTargetHitValue) : m_nTargetHitValue(nTargetHitValue) {}

protected:
    bool CheckAchieve() override { return m_nHitValueCount >= m_nTargetHitValue; }
    void OnActive() override;
    void OnBreakOff() override { Unsubscribe(); }
    void OnShutDown() override { Unsubscribe(); }

private:
    void OnHitSucc(const sFightData& pFightData, const sFightResultData& pResultData);
    void Unsubscribe();
    int m_nTargetHitValue;
    int m_nHitValueCount = 0;
};

/// Fires when an event is executed; a kind that must look at the payload first overrides `OnExecute`.
class CAITransition_MsgEvent : public CAITransition, public BaseCore::IEventExecuteSink {
public:
    explicit CAITransition_MsgEvent(eMSG::EVENT eEvent) : m_eEvent(eEvent) {}
    void OnExecute(eMSG::EVENT eEvent, int dwSrcID, const engine::Any& sData) override;

protected:
    bool CheckAchieve() override { return false; }
    void OnActive() override { Events::Sub(this, m_eEvent); }
    void OnBreakOff() override { Events::UnSub(this, m_eEvent); }
    void OnShutDown() override { Events::UnSub(this, m_eEvent); }
    void OnRelease() override { Events::UnSub(this, m_eEvent); }

private:
    eMSG::EVENT m_eEvent;
};

/// Fires on every hit resolved on the creature, or, with `bNormalOnly`, on plain hits alone.
class CAITransition_OnHitBase : public CAITransition {
protected:
    explicit CAITransition_OnHitBase(bool bNormalOnly) : m_bNormalOnly(bNormalOnly) {}
    bool CheckAchieve() override { return false; }
    void OnActive() override;
    void OnBreakOff() override { Unsubscribe(); }
    void OnShutDown() override { Unsubscribe(); }

private:
    void OnHitSucc(const sFightData& pFightData, const sFightResultData& pResultData);
    void Unsubscribe();
    bool m_bNormalOnly;
};

class CAITransition_OnHit final : public CAITransition_OnHitBase {
public:
    CAITransition_OnHit() : CAITransition_OnHitBase(false) {}
};

/// Weak-point, buff, blocked and immune hits do not count.
class CAITransition_OnHitSucc final : public CAITransition_OnHitBase {
public:
    CAITransition_OnHitSucc() : CAITransition_OnHitBase(true) {}
};

/// Fires whenever the listener hears a noise.
class CAITransition_ReceiveNoise final : public CAITransition {
public:
    explicit CAITransition_ReceiveNoise(CNoiseListener* pNoiseListener);

protected:
    bool CheckAchieve() override { return false; }
    void OnActive() override;
    void OnBreakOff() override { Unsubscribe(); }
    void OnShutDown() override { Unsubscribe(); }
    void OnRelease() override { Unsubscribe(); }

private:
    void OnReceiveNoise(engine::Node* pSource);
    void Unsubscribe();
    engine::Ref<CNoiseListener> m_pNoiseListener;
};

/// Fires when an entity of the fight object is within a distance and in sight, polled on a gap.
class CAITransition_DistLOSBase : public CAITransition {
protected:
    CAITransition_DistLOSBase(float fDist, float fTime) : m_fDist(fDist), m_fTimeGap(fTime) {}
    virtual CEntity* Watched(const IFightObj& fightObj) const = 0;
    bool CheckAchieve() override;
    void OnActive() override { m_fTimeCount = 0; }
    void OnUpdate() override;

private:
    float m_fDist;
    float m_fTimeGap;
    float m_fTimeCount = 0;
};

/// The current target.
class CAITransition_TargetDistLOS final : public CAITransition_DistLOSBase {
public:
    CAITransition_TargetDistLOS(float fDist, float fTime) : CAITransition_DistLOSBase(fDist, fTime) {}

protected:
    CEntity* Watched(const IFightObj& fightObj) const override { return fightObj.GetCurTarget(); }
};

/// The entity currently watched.
class CAITransition_WatchingDistLOS final : public CAITransition_DistLOSBase {
public:
    CAITransition_WatchingDistLOS(float fDist, float fTime) : CAITransition_DistLOSBase(fDist, fTime) {}

protected:
    CEntity* Watched(const IFightObj& fightObj) const override { return fightObj.GetCurWatching(); }
};
