#include "combat/behaviours/attack_behavior.h"

#include "combat/fight/fight_obj.h"
#include "combat/fight/fight_system.h"
#include "combat/parts/animation_part.h"
#include "combat/parts/rotation_part.h"
#include "combat/properties/attack_parts.h"
#include "combat/properties/property_part.h"
#include "core/game_system.h"
#include "core/navmesh_util.h"
#include "core/string_format.h"
#include "engine/base/random.h"
#include "engine/scene/node.h"
#include "items/equipment/equipment_system.h"
#include "items/materials/material.h"

namespace {

constexpr int kPercent = 100;

}  // namespace

void CBehavior_Attack::OnActive(const engine::Any& obj) {
    if (const auto* pData = obj.Get<sFightData>()) m_pFightData = pData->Copy();
    const CEntity* pOwner = Owner();
    const auto& pEquipment = Systems().equipmentSystem;
    if (pOwner && pOwner->nCustomID != 0 && pEquipment) {
        const CEquipment* pWeapon =
            pEquipment->GetEquipmentByType(sEquipmentConfig::eEquipPart::Shortcut, pOwner->nCustomID);
        if (const sEquipmentConfig* pConfig = pWeapon ? pWeapon->pEquipmentConfig() : nullptr) {
            m_pConfig->Attack_nEnum = pConfig->nAttackEnum;
        }
    }
    m_nComboCount = 0;
    ExecuteAttackPre();
}

void CBehavior_Attack::ExecuteAttackPre() {
    OnStartAttackPrepare();
    if (!m_pConfig) return;
    if (!m_pConfig->Attack_bPreNotRotate) Rotate2Target();
    const float fTime = m_pConfig->Attack_fPrepareTime;
    if (fTime <= 0) return OnAttackPrepareEnd();

    ArmTimer(ATTACK_TIMER_PRE, fTime);
    CAnimationPart* pAnimation = Owner() ? Owner()->animationPart.Get() : nullptr;
    if (pAnimation) pAnimation->SetAnimatorSpeed(1 / fTime);
    const auto* pEntry = ChooseAttackAnimation(m_pConfig->Attack_listAnimationConfig_Prepare);
    if (!pEntry) return;
    if (pAnimation) {
        pAnimation->SetTriggerCallback({this, &CBehavior_Attack::AttackPreEvent}, false);
        pAnimation->SetEndCallback({}, false);
    }
    PlayAnimationEntry(pEntry);
}

void CBehavior_Attack::ExecuteAttackDo() {
    if (!m_pConfig) return;
    m_bAttackDoEnd = false;
    const float fTime = m_pConfig->Attack_fDoTime;
    const auto* pEntry = fTime > 0 ? ChooseAttackAnimation(m_pConfig->Attack_listAnimationConfig_Do) : nullptr;
    if (fTime > 0) {
        ArmTimer(ATTACK_TIMER_DOFINISH, fTime);
        if (CAnimationPart* pAnimation = Owner() ? Owner()->animationPart.Get() : nullptr) {
            pAnimation->SetTriggerCallback({this, &CBehavior_Attack::AttackDoEvent}, true);
            pAnimation->SetEndCallback({this, &CBehavior_Attack::AttackDoEnd}, false);
            pAnimation->SetAnimatorSpeed(1 / fTime);
        }
    }
    if (pEntry) return PlayAnimationEntry(pEntry);

    // Without a time or an animation the strike lands and ends at once.
    const int nActivation = m_nActivation;
    AttackDoEvent();
    if (nActivation == m_nActivation) AttackDoEnd();
}

void CBehavior_Attack::AttackDoEnd() {
    if (m_bAttackDoEnd || !m_pConfig) return;
    m_bAttackDoEnd = true;
    // A late call of the strike's timer would otherwise end the strike of a combo.
    CancelTimer(ATTACK_TIMER_DOFINISH);
    const int nActivation = m_nActivation;
    OnAttackDoEnd();
    if (nActivation != m_nActivation) return;
    if (!ComboFollows()) return WaitForFinishAttack();
    ++m_nComboCount;
    ExecuteAttackPre();
}

bool CBehavior_Attack::ComboFollows() const {
    if (m_nComboCount >= m_pConfig->Attack_nCombo_LimitUpper) return false;
    if (engine::RandomInt(0, kPercent) >= m_pConfig->Attack_nCombo_Probability) return false;
    const CEntity* pOwner = Owner();
    const IFightObj* pFightObj = pOwner ? pOwner->fightObj.Get() : nullptr;
    const CEntity* pTarget = pFightObj ? pFightObj->GetCurTarget() : nullptr;
    if (!pTarget || &pTarget->GetNode() != Target()) return false;
    if (!pTarget->fightObj || pTarget->fightObj->IsDead()) return false;
    const engine::Vec2 v2Owner = engine::Vec2(OwnerPosition());
    const engine::Vec2 v2Target = engine::Vec2(pTarget->GetNode().Position());
    return glm::distance(v2Owner, v2Target) <= m_pConfig->Attack_fAttackDist &&
           CNavmeshUtil::CheckLOS(v2Owner, v2Target);
}

void CBehavior_Attack::WaitForFinishAttack() {
    PlayAnimationEntry(ChooseAttackAnimation(m_pConfig->Attack_listAnimationConfig_Idle));
    if (CAnimationPart* pAnimation = Owner() ? Owner()->animationPart.Get() : nullptr) pAnimation->SetAnimatorSpeed(1);
    const float fMin = m_pConfig->Attack_fEndWait_Min;
    const float fMax = m_pConfig->Attack_fEndWait_Max;
    if (fMin == 0 && fMax == 0) return Finish();
    ArmTimer(ATTACK_TIMER_DO, engine::RandomFloat(fMin, fMax));
}

void CBehavior_Attack::OnBehaviorTimer(int dwEventID) {
    switch (dwEventID) {
        case ATTACK_TIMER_PRE: OnAttackPrepareEnd(); break;
        case ATTACK_TIMER_DO: Finish(); break;
        case ATTACK_TIMER_DOFINISH: AttackDoEnd(); break;
        default: break;
    }
}

void CBehavior_Attack::Rotate2Target() {
    CRotationPart* pRotation = Owner() ? Owner()->rotationPart.Get() : nullptr;
    if (pRotation && Target()) pRotation->Rotate2Transform(Target(), true);
}

void CBehavior_Attack::Rotate2Pos(Vec3 v3Pos) {
    if (CRotationPart* pRotation = Owner() ? Owner()->rotationPart.Get() : nullptr)
        pRotation->Rotate2Point(v3Pos, true);
}

engine::Node* CBehavior_Attack::Target() const {
    return m_pConfig ? m_pConfig->Attack_R_pTargetTransform.Get() : nullptr;
}

CBehavior_Attack::Vec3 CBehavior_Attack::TargetPosition() const {
    const engine::Node* pTarget = Target();
    return pTarget ? pTarget->Position() : Vec3{};
}

void CBehavior_Attack::Stop() {
    ++m_nActivation;
    for (const int nID : {ATTACK_TIMER_PRE, ATTACK_TIMER_DO, ATTACK_TIMER_DOFINISH}) CancelTimer(nID);
    ResetFly();
    ShutDownIndicator();
    if (CAnimationPart* pAnimation = Owner() ? Owner()->animationPart.Get() : nullptr) {
        pAnimation->SetTriggerCallback({}, false);
        pAnimation->SetEndCallback({}, false);
    }
}

void CBehavior_Attack::OnRelease() {
    for (const int nID : {ATTACK_TIMER_PRE, ATTACK_TIMER_DO, ATTACK_TIMER_DOFINISH}) CancelTimer(nID);
}

void CBehavior_Attack::BuildFightData(engine::Vec2 v2AttackPos) {
    const CEntity* pOwner = Owner();
    auto dicBuff =
        std::make_shared<BuffChances>(CStringFormat::ConvertDoudleKeyPair2IntDic(m_pConfig->Attack_szBuffDic));
    if (const CATKBuffPart* pChances = pOwner ? pOwner->atkBuffPart.Get() : nullptr) {
        for (const auto& [nBuffID, nChance] : *pChances->GetAllBuffPro()) (*dicBuff)[nBuffID] += nChance;
    }
    m_pFightData.dicBuff = std::move(dicBuff);

    CPropertyPart* pProperties = pOwner ? pOwner->propertyPart.Get() : nullptr;
    const int nWeaponGain = pOwner && pOwner->atkGainPart ? pOwner->atkGainPart->GetValueByShortcut() : 0;
    m_pFightData.nDamageGain = nWeaponGain + (pProperties ? pProperties->GetFinal(DPropertyKey::gongji_zongzengyi) : 0);
    m_pFightData.eStrength = m_pConfig->Attack_eStrength;
    const int nPowerKey = m_pConfig->Attack_nPropertyKey_MaxPower != 0 ? m_pConfig->Attack_nPropertyKey_MaxPower
                                                                       : DPropertyKey::gongji_gongjili_max;
    m_pFightData.nATK = pProperties ? pProperties->GetFinal(nPowerKey) : 0;
    m_pFightData.nCampID = pOwner && pOwner->fightObj ? pOwner->fightObj->CampID() : 0;
    m_pFightData.UID = pOwner ? pOwner->UID : engine::Uid::None;
    m_pFightData.v3AttackDir = OwnerFacing();
    m_pFightData.v3AttackPos = v2AttackPos;
    m_pFightData.nAttackEnum = m_pConfig->Attack_nEnum;
}

CFightUnit::Results CBehavior_Attack::Strike(const sAttackShape& shape, engine::Vec2 v2AttackPos, bool bCheckLOS,
                                             int nAttackNum) {
    BuildFightData(v2AttackPos);
    const sFightData data = m_pFightData.Copy();
    const engine::Vec2 v2Origin = engine::Vec2(shape.v3Origin);
    const engine::Vec2 v2Dir = engine::Vec2(shape.v3Dir);
    switch (shape.eShape) {
        case sAttackShape::eKind::Sector:
            return CFightUnit::AttackWithSector(v2Origin, v2Dir, shape.fSpread, shape.fReach, data, bCheckLOS,
                                                nAttackNum);
        case sAttackShape::eKind::Box:
            return CFightUnit::AttackWithBox(v2Origin, v2Dir, shape.fSpread, shape.fReach, data, bCheckLOS, nAttackNum);
        case sAttackShape::eKind::Circle:
            return CFightUnit::AttackWithCircle(v2Origin, shape.fReach, data, bCheckLOS, nAttackNum);
    }
    return {};
}

void CBehavior_Attack::ShowIndicator(const sAttackShape& shape, engine::Node* pFollow, float fFadeIn, float fKeep) {
    ShutDownIndicator();
    const IFightSystem* pFight = Systems().fightSystem.Get();
    IIndicatorSystem* pIndicators = pFight ? pFight->indicatorSystem() : nullptr;
    if (!pIndicators) return;
    switch (shape.eShape) {
        case sAttackShape::eKind::Sector:
            m_pIndicator = pIndicators->PlaySector(pFollow, shape.v3Origin, shape.v3Dir, shape.fReach, shape.fSpread,
                                                   fFadeIn, fKeep);
            break;
        case sAttackShape::eKind::Box:
            m_pIndicator =
                pIndicators->PlayBox(pFollow, shape.v3Origin, shape.v3Dir, shape.fSpread, shape.fReach, fFadeIn, fKeep);
            break;
        case sAttackShape::eKind::Circle:
            m_pIndicator = pIndicators->PlayCircle(pFollow, shape.v3Origin, shape.fReach, fFadeIn, fKeep);
            break;
    }
}
