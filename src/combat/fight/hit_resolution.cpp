/*
 * Takes one hit on a fighter from contact to death. Triggers touched by the blow are pushed first;
 * Hit then provokes, lets one trigger alter the record, and ends in Deflect for a blocked or
 * immune hit or in Wound for the rest. Wound applies buffs, takes the hit points and calls Die at
 * most once per death. Callbacks and buffs can run other code in between, so values needed later
 * are worked out before them.
 */
#include "combat/buffs/buff_part.h"
#include "combat/fight/fight_hit_trigger.h"
#include "combat/fight/fight_system.h"
#include "combat/fight/fight_unit.h"
#include "core/inte.h"
#include "engine/scene/schema.h"
#include "world/game_scene_mgr.h"

void CFightHitTrigger::Describe(engine::Schema<CFightHitTrigger>& schema) {
    schema.Field("priority", &CFightHitTrigger::priority);
    schema.Field("isWeakness", &CFightHitTrigger::isWeakness);
    schema.Field("isCollider", &CFightHitTrigger::isCollider);
}

void CFightHitTrigger::Initialized(IFightObj* pOwner) {
    m_pOwner = pOwner;
}

engine::Uid CFightHitTrigger::UID() const {
    return m_pOwner ? m_pOwner->UID() : engine::Uid::None;
}

void CFightHitTrigger_DamageGain_50::Describe(engine::Schema<CFightHitTrigger_DamageGain_50>& schema) {
    schema.Inherit<CFightHitTrigger>();
}

// Works on its own copy of the record and adds to the gain instead of multiplying: an attack of
// 100 with a gain of 50 goes from 150 to 200, not 225.
sFightData CFightHitTrigger_DamageGain_50::Hit(sFightData pFightData) {
    pFightData.nDamageGain += 50;
    return pFightData;
}

// A trigger counts once per blow however often it is pushed, and push order decides between equal
// priorities.
void CFightObj::PushHitTrigger(CFightHitTrigger* trigger) {
    if (std::ranges::find(m_listPushTrigger, engine::Ref(trigger)) == m_listPushTrigger.end()) {
        m_listPushTrigger.emplace_back(trigger);
    }
}

void CFightObj::ChangeDefenseEnumValue(int nKey, int nValue) {
    HitRules::ChangeDefense(m_listDefenseEnum, nKey, nValue);
}

sFightResultData CFightObj::Hit(sFightData pFightData) {
    using enum eFightResultEnum;
    if (IsDead()) {
        // Attack_Normal would count as a success, so the flag is cleared by hand. No callback,
        // event or text follows.
        sFightResultData result = HitRules::Result(pFightData, Attack_Normal);
        result.bSucc = false;
        return result;
    }
    // The fighter is alive here, so the mark of an earlier death must go, or its next death would
    // pass unannounced.
    m_bDeathAnnounced = false;

    // Blocked hits still provoke.
    if (!pFightData.bAttackByBuff) {
        TakeOffence(pFightData);
        HitCallback(pFightData);
        Events::Fire(eMSG::Fight_OnHit, eMSG::sFight_OnHit{pFightData.UID, UID()});
    }

    bool bWeakPoint = false;
    // Without pushed triggers the hit lands on the fighter as a whole, and armour is not asked.
    if (!m_listPushTrigger.empty()) {
        CFightHitTrigger* pTrigger =
            HitRules::ChooseHitTrigger<CFightUnit>(m_listPushTrigger, pFightData.v3AttackPos, this);
        if (!pTrigger) return Deflect(pFightData, GeDang);
        pFightData = pTrigger->Hit(pFightData);
        bWeakPoint = pTrigger->isWeakness && !pTrigger->isCollider;
    }
    // Tested after the trigger, on the record that it returned; a hit that armour stops is
    // therefore reported as blocked even if the fighter is immune to it.
    if (HitRules::IsImmune(m_arrayAttackValidEnum, pFightData.nAttackEnum)) return Deflect(pFightData, MianYi);
    return Wound(pFightData, bWeakPoint);
}

void CFightObj::TakeOffence(const sFightData& data) {
    // Only a fighter provokes.
    const CGameSceneMgr* pScene = CGameSceneMgr::Instance();
    CEntity* pAttacker = pScene ? pScene->GetEntity(data.UID) : nullptr;
    if (pAttacker && pAttacker->fightObj) TFightTargets::TakeOffence(pAttacker);
}

// Costs no hit points and applies no buffs, yet HitSuccCallback still runs, for a block too.
sFightResultData CFightObj::Deflect(const sFightData& data, eFightResultEnum eResult) {
    const sFightResultData result = HitRules::Result(data, eResult);
    const sFightFlyTextData text = HitRules::FlyText(data, result, false, GetNode().Position());
    HitSuccCallback(data, result);
    ShowFightText(text);
    return result;
}

sFightResultData CFightObj::Wound(const sFightData& data, bool bWeakPoint) {
    using enum eFightResultEnum;
    const eFightResultEnum eResult = data.bAttackByBuff ? Attack_Buff : bWeakPoint ? Attack_Weakness : Attack_Normal;
    // Damage is fixed before the buffs are applied, so a buff that this hit brings cannot change
    // the defence against the same hit.
    const sFightResultData result = HitRules::Result(data, eResult, HitRules::Damage(data, m_listDefenseEnum));
    const sFightFlyTextData text = HitRules::FlyText(data, result, bWeakPoint, GetNode().Position());

    ApplyOnHitBuffs(data);
    ChangeHP(inte(0) - result.nDamageValue);
    if (eResult != Attack_Normal || result.nDamageValue != 0) ShowFightText(text);
    HitSuccCallback(data, result);
    // One of the buffs may have dealt the killing blow already.
    if (GetCurHP() < 1 && !m_bDeathAnnounced) Die(data, result);
    return result;
}

void CFightObj::ApplyOnHitBuffs(const sFightData& data) {
    if (!data.dicBuff) return;
    // Walks a copy, because adding a buff may run code that changes the shared map. The entity is
    // looked up again at each turn for the same reason.
    for (const auto& [nBuffID, nChance] : BuffChances(*data.dicBuff)) {
        if (!HitRules::RollBuff(nBuffID, nChance, m_arrayBuffValidEnum)) continue;
        if (entity() && entity()->buffPart) entity()->buffPart->AddBuff(nBuffID, data.UID);
    }
}

void CFightObj::Die(const sFightData& data, const sFightResultData& result) {
    // Set before anything else runs, so that an outer Wound, still waiting for its buffs to
    // finish, does not announce this death again.
    m_bDeathAnnounced = true;
    const CEntity* pEntity = entity();
    if (!pEntity) return;
    // Copied out now, since the callbacks below may do away with the entity before the event is
    // fired.
    const eMSG::sFight_Dead dead{pEntity->UID, data.UID, pEntity->nConfigID, pEntity->nCustomID};

    DeadCallback(data, result);
    ClearFightTargetData();
    LeaveFights();
    Events::Fire(eMSG::Fight_Dead, dead);
    FireGroupMsg(eFightObjGroupMsg::Dead);
}

void CFightObj::HitCallback(const sFightData& data) {
    onHit(data);
    OnHitVantorEvent();
}

void CFightObj::HitSuccCallback(const sFightData& data, const sFightResultData& result) {
    onHitSucc(data, result);
    OnHitSuccVantorEvent();
}

void CFightObj::DeadCallback(const sFightData& data, const sFightResultData& result) {
    onDead(data, result);
    OnDeadVantorEvent();
}
