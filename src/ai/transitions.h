#pragma once

#include "ai/ai_transition.h"
#include "ai/fight_transitions.h"
#include "combat/fight/fight_obj.h"
#include "core/events.h"
#include "engine/base/subscriptions.h"
#include "world/triggers/collider_trigger.h"

class CNoiseListener;

struct sFightData;
struct sFightResultData;

/// Fires when the player character is nearer or farther than a distance, polled on a gap.
class CAITransition_CharacterDist final : public TAITransition_CharacterDist<CAITransition> {
public:
    using TAITransition_CharacterDist::TAITransition_CharacterDist;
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
    /// What it hears of other objects' signals, from `OnActive` to `Unsubscribe`, or until it ends.
    engine::Subscriptions m_subscriptions;
};

using CAITransition_FightObjState = TAITransition_FightObjState<CAITransition>;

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
class CAITransition_HPPercent final : public TAITransition_HPPercent<CAITransition> {
public:
    using TAITransition_HPPercent::TAITransition_HPPercent;
};

/// Fires when the creature has an ally to support and nobody to fight.
class CAITransition_HaveSupport final : public TAITransition_HaveSupport<CAITransition> {};

/// Fires when the creature has a target, and whenever the fight object first gets one: that notice is not tested
/// again, so a target that an earlier listener dropped in the same notice still moves the creature on.
class CAITransition_HaveTarget final : public TAITransition_HaveTarget<CAITransition> {
protected:
    void OnHeard(CEntity* /*pTarget*/) override { Trigger(); }
};

/// Fires when the damage taken since activation adds up to a value.
class CAITransition_HitTotalValue final : public TAITransition_HitTotalValue<CAITransition> {
public:
    using TAITransition_HitTotalValue::TAITransition_HitTotalValue;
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
class CAITransition_OnHitBase : public TAITransition_HitSignal<CAITransition> {
protected:
    explicit CAITransition_OnHitBase(bool bNormalOnly) : m_bNormalOnly(bNormalOnly) {}
    bool CheckAchieve() override { return false; }
    Signal& Heard(IFightObj& fightObj) const override { return fightObj.onHitSucc; }
    void OnHeard(const sFightData& pFightData, const sFightResultData& pResultData) override;

private:
    bool m_bNormalOnly;
};

/// Fires on every hit resolved on the creature, whatever its outcome. The two-player twin is
/// `LAN::CLanAITransition_OnHit`.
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
    /// What it hears of other objects' signals, from `OnActive` to `Unsubscribe`, or until it ends.
    engine::Subscriptions m_subscriptions;
};

/// Fires when the current target is within a distance and in sight, polled on a gap.
class CAITransition_TargetDistLOS final : public TAITransition_TargetDistLOS<CAITransition> {
public:
    using TAITransition_TargetDistLOS::TAITransition_TargetDistLOS;
};

/// Fires when the entity currently watched is within a distance and in sight, polled on a gap.
class CAITransition_WatchingDistLOS final : public TAITransition_WatchingDistLOS<CAITransition> {
public:
    using TAITransition_WatchingDistLOS::TAITransition_WatchingDistLOS;
};

extern template class TAITransition_Polling<CAITransition>;
extern template class TAITransition_FightObjState<CAITransition>;
extern template class TAITransition_FightSignal<CAITransition, int>;
extern template class TAITransition_FightSignal<CAITransition, CEntity*>;
extern template class TAITransition_FightSignal<CAITransition, const sFightData&, const sFightResultData&>;
extern template class TAITransition_HPPercent<CAITransition>;
extern template class TAITransition_HaveSupport<CAITransition>;
extern template class TAITransition_HaveTarget<CAITransition>;
extern template class TAITransition_HitTotalValue<CAITransition>;
extern template class TAITransition_DistLOSBase<CAITransition>;
extern template class TAITransition_CharacterDist<CAITransition>;
