#include "lan/ai/behaviours/strike_attacks.h"

#include <limits>

#include "combat/properties/prop_value.h"
#include "core/string_format.h"
#include "engine/scene/node.h"
#include "lan/ai/behavior_part.h"
#include "lan/combat/attack_parts.h"
#include "lan/combat/fight_obj.h"
#include "lan/entities/lan_entity.h"
#include "lan/entities/property_part.h"

namespace LAN {

namespace {

constexpr int kNoCap = std::numeric_limits<int>::max();

engine::Vec2 Flat(engine::Vec3 v) {
    return {v.x, v.y};
}

}  // namespace

void CLanBehavior_Attack_NearSector::OnActive(const engine::Any& obj) {
    if (const auto* pData = obj.Get<sLanFightData>()) {
        m_pFightData = *pData;
        m_nHandedDamageGain = pData->nDamageGain;
    }
    StartSequence();
}

void CLanBehavior_Attack_NearSector::OnStartAttackPrepare() {
    CLanBehaviorPart* pPart = BehaviorPart();
    const CLanEntity* pOwner = Owner();
    if (!pPart || !pOwner || !m_pConfig) return;
    pPart->PlayIndicator_Sector(pOwner->NetId(), OwnerPosition(), OwnerFacing(), m_pConfig->Attack_fAttackDist,
                                m_pConfig->Attack_fSectorAngle, m_pConfig->Attack_fPrepareTime, 0);
}

void CLanBehavior_Attack_NearSector::OnAttackPrepareEnd() {
    ShutDownIndicator();
    ExecuteAttackDo();
}

void CLanBehavior_Attack_NearSector::OnAttackDoEvent() {
    if (!m_pConfig) return;
    FillFightData();
    CLanFightUnit::AttackWithSector(Flat(OwnerPosition()), Flat(OwnerFacing()), m_pConfig->Attack_fSectorAngle,
                                    m_pConfig->Attack_fAttackDist, m_pFightData.Copy(), true, kNoCap, false);
}

// The gain is the handed-in gain plus the creature's own, afresh each time, so that it does not grow from hit to hit.
void CLanBehavior_Attack_NearSector::FillFightData() {
    const CLanEntity* pOwner = Owner();
    auto dicBuff = CStringFormat::ConvertDoudleKeyPair2IntDic(m_pConfig->Attack_szBuffDic);
    if (const CLanATKBuffPart* pChances = pOwner ? pOwner->atkBuffPart.Get() : nullptr) {
        for (const auto& [nBuffID, nChance] : *pChances->GetAllBuffPro()) dicBuff[nBuffID] += nChance;
    }
    m_pFightData.szBuffString = CStringFormat::ConvertIntDic2DoudleKeyPair(dicBuff);
    m_pFightData.eStrength = m_pConfig->Attack_eStrength;
    CLanPropertyPart* pProperties = pOwner ? pOwner->propertyPart.Get() : nullptr;
    const int nPowerKey = m_pConfig->Attack_nPropertyKey_MaxPower != 0 ? m_pConfig->Attack_nPropertyKey_MaxPower
                                                                       : DPropertyKey::gongji_gongjili_max;
    m_pFightData.nATK = pProperties ? pProperties->GetValue(ePropValueType::AfterCul, nPowerKey, 0) : 0;
    m_pFightData.nCampID = pOwner && pOwner->fightObj ? pOwner->fightObj->campID : 0;
    const int nOwnGain =
        pProperties ? pProperties->GetValue(ePropValueType::AfterCul, DPropertyKey::gongji_zongzengyi, 0) : 0;
    m_pFightData.nDamageGain = m_nHandedDamageGain + nOwnGain;
    m_pFightData.UID = pOwner ? pOwner->UID() : engine::Uid{};
    m_pFightData.v3AttackDir = OwnerFacing();
    m_pFightData.v3AttackPos = Flat(OwnerPosition());
    m_pFightData.nAttackEnum = m_pConfig->Attack_nEnum;
}

}  // namespace LAN
