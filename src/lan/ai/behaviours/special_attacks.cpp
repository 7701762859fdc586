#include "lan/ai/behaviours/special_attacks.h"

#include <utility>

#include "combat/behaviours/attack_flight_impl.h"
#include "combat/behaviours/close_attacks_impl.h"
#include "core/navmesh_util.h"
#include "engine/base/random.h"
#include "engine/scene/node.h"
#include "engine/scene/time.h"
#include "lan/ai/behavior_part.h"
#include "lan/ai/creatures/shi_yuan.h"
#include "lan/ai/machine/ai_data.h"
#include "lan/combat/fight_obj.h"
#include "lan/entities/auto_look_at.h"
#include "lan/entities/rotation_part.h"
#include "lan/player/animation_part.h"

namespace LAN {

namespace {

constexpr int kPercent = 100;
/// A strike whose animation raises no end event ends this long after its strike time.
constexpr float kStrikeEndGrace = sLanBehaviorFamily::fStrikeEndGrace;

/// The speed at which a one-second clip lasts that long; a time of 0 or less plays at the normal speed.
float SpeedToLast(float fSeconds) {
    return fSeconds > 0 ? 1 / fSeconds : 1;
}

}  // namespace

void CLanBehavior_Special_Attack_DaZhiZhu::OnActive(const engine::Any& obj) {
    if (const auto* pData = obj.Get<sLanFightData>()) {
        m_pFightData = *pData;
        m_nHandedDamageGain = pData->nDamageGain;
    }
    m_nComboCount = 0;
    ExecuteAttackPre();
}

engine::Node* CLanBehavior_Special_Attack_DaZhiZhu::Target() const {
    return m_pConfig ? m_pConfig->Attack_R_pTargetTransform.Get() : nullptr;
}

void CLanBehavior_Special_Attack_DaZhiZhu::Rotate2Target() {
    const CLanEntity* pOwner = Owner();
    CLanRotationPart* pRotation = pOwner ? pOwner->rotationPart.Get() : nullptr;
    if (pRotation && Target()) pRotation->Rotate2Transform(Target(), true);
}

void CLanBehavior_Special_Attack_DaZhiZhu::OnMonoUpdate() {
    CLanBehavior_AttackBase::OnMonoUpdate();
    if (m_bNeedRotate) Rotate2Target();
}

void CLanBehavior_Special_Attack_DaZhiZhu::SetAnimationCallbacks(engine::Callback<> onTrigger, bool bKeepTrigger,
                                                                 engine::Callback<> onEnd, bool bSetEnd) const {
    const CLanEntity* pOwner = Owner();
    CLanAnimationPart* pAnimation = pOwner ? pOwner->animationPart.Get() : nullptr;
    if (!pAnimation) return;
    pAnimation->SetTriggerCallback(std::move(onTrigger), bKeepTrigger);
    if (bSetEnd) pAnimation->SetEndCallback(std::move(onEnd), false);
}

// Unlike the common wind-up it leaves the end callback as it was.
void CLanBehavior_Special_Attack_DaZhiZhu::ExecuteAttackPre() {
    if (!m_pConfig) return;
    m_bAttackDoEnd = false;
    if (!m_pConfig->Attack_bPreNotRotate) Rotate2Target();
    OnStartAttackPrepare();
    const float fTime = m_pConfig->Attack_fPrepareTime;
    if (fTime <= 0) return OnAttackPrepareEnd();
    ArmTimer(ATTACK_TIMER_PRE, fTime);
    SetAnimatorSpeed(1 / fTime);
    const auto* pEntry = ChooseAttackAnimation(m_pConfig->Attack_listAnimationConfig_Prepare);
    if (!pEntry) return;
    SetAnimationCallbacks({this, &CLanBehavior_Special_Attack_DaZhiZhu::AttackPreEvent}, false, {}, false);
    PlayAnimationEntry(pEntry);
}

void CLanBehavior_Special_Attack_DaZhiZhu::OnAttackPrepareEnd() {
    m_bNeedRotate = false;
    ExecuteAttackDo();
}

// The strike plays its clip from the start each time, so that a combo's strike shoots again.
void CLanBehavior_Special_Attack_DaZhiZhu::ExecuteAttackDo() {
    if (!m_pConfig) return;
    m_bAttackDoEnd = false;
    Rotate2Target();
    const float fTime = m_pConfig->Attack_fDoTime;
    const auto* pEntry = fTime > 0 ? ChooseAttackAnimation(m_pConfig->Attack_listAnimationConfig_Fly) : nullptr;
    const CLanEntity* pOwner = Owner();
    CLanAnimationPart* pAnimation = pOwner ? pOwner->animationPart.Get() : nullptr;
    if (pEntry && pAnimation) {
        ArmTimer(ATTACK_TIMER_DOFINISH, fTime + kStrikeEndGrace);
        SetAnimationCallbacks({this, &CLanBehavior_Special_Attack_DaZhiZhu::AttackDoEvent}, true,
                              {this, &CLanBehavior_Special_Attack_DaZhiZhu::AttackDoEnd}, true);
        SetAnimatorSpeed(1 / fTime);
        ClearPrefab();
        UpdatePrefab(pEntry->szPrefabName, pEntry->szPrefabParentTransform);
        PlayPrefabAnimation(pEntry->szPrefabAnimationName);
        pAnimation->PlayAnimation(pEntry->szAnimationName, true);
        return;
    }
    const int nActivation = m_nActivation;
    AttackDoEvent();
    if (nActivation == m_nActivation) AttackDoEnd();
}

void CLanBehavior_Special_Attack_DaZhiZhu::AttackDoEvent() {
    if (m_bAttackDoEnd) return;
    OnAttackDoEvent();
}

void CLanBehavior_Special_Attack_DaZhiZhu::OnAttackDoEvent() {
    CLanBehaviorPart* pPart = BehaviorPart();
    if (!pPart || !m_pConfig) return;
    FillLanFightData(m_pFightData, *m_pConfig, Owner(), m_nHandedDamageGain, OwnerFacing(),
                     engine::Vec2(OwnerPosition()));
    pPart->AttackWithAmmo(m_pConfig->Attack_szPrefabName, m_pFightData.Copy(), OwnerFacing(),
                          m_pConfig->Attack_fFlySpeed, m_pConfig->Attack_fAttackDist, m_pConfig->Attack_fFlyWidth);
}

void CLanBehavior_Special_Attack_DaZhiZhu::AttackDoEnd() {
    if (m_bAttackDoEnd || !m_pConfig) return;
    m_bAttackDoEnd = true;
    CancelTimer(ATTACK_TIMER_DOFINISH);
    OnAttackDoEnd();
    if (!ComboFollows()) return WaitForFinishAttack();
    ++m_nComboCount;
    ExecuteAttackDo();
}

bool CLanBehavior_Special_Attack_DaZhiZhu::ComboFollows() const {
    const CBehaviorConfig& config = *m_pConfig;
    if (m_nComboCount >= config.Attack_nCombo_LimitUpper) return false;
    if (engine::RandomInt(0, kPercent) >= config.Attack_nCombo_Probability) return false;
    const CLanEntity* pOwner = Owner();
    const CLanFightObj* pFight = pOwner ? pOwner->fightObj.Get() : nullptr;
    const CLanEntity* pTarget = pFight ? pFight->GetCurTarget() : nullptr;
    if (!pTarget || !pTarget->fightObj || pTarget->fightObj->IsDead()) return false;
    const engine::Vec2 v2Owner{OwnerPosition()};
    const engine::Vec2 v2Target{pTarget->GetNode().Position()};
    return glm::distance(v2Owner, v2Target) <= config.Attack_fAttackDist && CNavmeshUtil::CheckLOS(v2Owner, v2Target);
}

// The wait plays the strike's own closing clip, stretched over the wait.
void CLanBehavior_Special_Attack_DaZhiZhu::WaitForFinishAttack() {
    PlayAnimationEntry(ChooseAttackAnimation(m_pConfig->Attack_listAnimationConfig_Do));
    const float fMin = m_pConfig->Attack_fEndWait_Min;
    const float fMax = m_pConfig->Attack_fEndWait_Max;
    if (fMin == 0 && fMax == 0) return Finish();
    const float fWait = engine::RandomFloat(fMin, fMax);
    SetAnimatorSpeed(SpeedToLast(fWait));
    ArmTimer(ATTACK_TIMER_DO, fWait);
}

void CLanBehavior_Special_Attack_DaZhiZhu::OnBehaviorTimer(int dwEventID) {
    switch (dwEventID) {
        case ATTACK_TIMER_PRE: OnAttackPrepareEnd(); break;
        case ATTACK_TIMER_DO: Finish(); break;
        case ATTACK_TIMER_DOFINISH: AttackDoEnd(); break;
        default: break;
    }
}

void CLanBehavior_Special_Attack_DaZhiZhu::CancelTimers() {
    for (const int nID : {ATTACK_TIMER_PRE, ATTACK_TIMER_DO, ATTACK_TIMER_DOFINISH}) CancelTimer(nID);
}

void CLanBehavior_Special_Attack_DaZhiZhu::Stop() {
    ++m_nActivation;
    m_bNeedRotate = false;
    CancelTimers();
    ResetFly();
    if (CLanBehaviorPart* pPart = BehaviorPart()) pPart->ShutDownIndicator();
    SetAnimationCallbacks({}, false, {}, true);
}

void CLanBehavior_Special_Attack_DaZhiZhu::OnRelease() {
    CancelTimers();
}

void CLanBehavior_Special_Attack_Huoyan::OnActive(const engine::Any& obj) {
    m_bKeep = false;
    if (CLanAutoLookAt* pLook = HeadLook()) pLook->UnSubLookAt();
    CLanBehavior_Attack::OnActive(obj);
}

void CLanBehavior_Special_Attack_Huoyan::OnBreakOff() {
    m_bKeep = false;
    CLanBehavior_Attack::OnBreakOff();
    if (CLanAutoLookAt* pLook = HeadLook()) pLook->SubLookAt();
}

void CLanBehavior_Special_Attack_Huoyan::OnShutDown() {
    m_bKeep = false;
    CLanBehavior_Attack::OnShutDown();
    if (CLanAutoLookAt* pLook = HeadLook()) pLook->SubLookAt();
}

void CLanBehavior_Special_Attack_Huoyan::OnStartAttackPrepare() {
    Rotate2Target();
    ShowWarning({close_attacks::eKind::Box, OwnerPosition(), OwnerFacing(), m_pConfig->Attack_fAttackDist,
                 m_pConfig->Attack_fFlyWidth},
                false, m_pConfig->Attack_fPrepareTime, kKeepUntilShutDown);
}

void CLanBehavior_Special_Attack_Huoyan::OnAttackPrepareEnd() {
    ShutDownIndicator();
    StartKeep();
}

void CLanBehavior_Special_Attack_Huoyan::StartKeep() {
    m_bKeep = true;
    m_fKeepTimeCount = 0;
    m_fCheckHitTimeCount = 0;
    const CLanEntity* pOwner = Owner();
    if (CLanRotationPart* pRotation = pOwner ? pOwner->rotationPart.Get() : nullptr) {
        pRotation->Rotate2Dir(OwnerFacing(), true);
    }
    SetAnimatorSpeed(m_fFlyAnimSpeed);
    PlayAnimationEntry(ChooseAttackAnimation(m_pConfig->Attack_listAnimationConfig_Fly));
}

void CLanBehavior_Special_Attack_Huoyan::StopKeep() {
    m_bKeep = false;
    ExecuteAttackDo();
}

// Without its record the stream runs on, striking nothing, until something else ends the attack.
void CLanBehavior_Special_Attack_Huoyan::OnMonoUpdate() {
    CLanBehavior_Attack::OnMonoUpdate();
    if (!m_bKeep) return;
    const CLanEntity* pOwner = Owner();
    const auto* pData = pOwner ? pOwner->GetNode().Get<CLanAIData_HuoYan>() : nullptr;
    if (!pData) return;
    const float fDelta = engine::Time::Delta();
    m_fKeepTimeCount += fDelta;
    if (m_fKeepTimeCount > pData->Custom_fTimeKeepAttack2) {
        m_fKeepTimeCount = 0;
        return StopKeep();
    }
    Rotate2Target();
    m_fCheckHitTimeCount += fDelta;
    if (m_fCheckHitTimeCount < pData->Custom_fTimeGapAttack2CheckTrigger) return;
    m_fCheckHitTimeCount = 0;
    Strike({close_attacks::eKind::Box, OwnerPosition(), OwnerFacing(), m_pConfig->Attack_fAttackDist,
            m_pConfig->Attack_fFlyWidth},
           engine::Vec2(OwnerPosition()), true);
}

void CLanBehavior_Special_Attack_Shiyuan::OnActive(const engine::Any& obj) {
    TBehavior_Attack_FlyFront::OnActive(obj);
    SetHitFlag(false);
}

void CLanBehavior_Special_Attack_Shiyuan::OnChargeHit() {
    SetHitFlag(true);
}

void CLanBehavior_Special_Attack_Shiyuan::SetHitFlag(bool bHit) const {
    const CLanEntity* pOwner = Owner();
    if (auto* pMachine = pOwner ? pOwner->GetNode().Get<CLanAIFSM_ShiYuan>() : nullptr) {
        pMachine->m_bFlyAttackHitSucc = bHit;
    }
}

bool CLanBehavior_Special_Attack_DaHua::IsValidPos(engine::Vec3 v3Pos) const {
    return close_attacks::IsValidSpot(v3Pos, Target());
}

// Each wind-up starts from the flower's own spot, so that a clip without its marked moment strikes there rather than
// where the last attack fell.
void CLanBehavior_Special_Attack_DaHua::OnStartAttackPrepare() {
    m_v3TargetPos = OwnerPosition();
}

void CLanBehavior_Special_Attack_DaHua::OnAttackPreEvent() {
    m_v3TargetPos = OwnerPosition();
    if (!Target()) return;
    const engine::Vec3 v3Candidate = close_attacks::SpreadAround(TargetPosition(), m_pConfig->Attack_fJumpOffset);
    if (IsValidPos(v3Candidate)) m_v3TargetPos = v3Candidate;
    ShowWarning({close_attacks::eKind::Circle, m_v3TargetPos, {}, m_pConfig->Attack_fJumpRadius, 0}, false, 0,
                kKeepUntilShutDown);
}

void CLanBehavior_Special_Attack_DaHua::OnAttackPrepareEnd() {
    m_bExFlash = true;
    ShowStrikeDisplay(m_v3TargetPos);
}

// The strike waits for the physics step; the flower never flies.
void CLanBehavior_Special_Attack_DaHua::OnMonoFixedUpdate() {
    if (!std::exchange(m_bExFlash, false)) return;
    ExecuteAttackDo();
}

void CLanBehavior_Special_Attack_DaHua::OnAttackDoEvent() {
    ShutDownIndicator();
    Strike({close_attacks::eKind::Circle, m_v3TargetPos, {}, m_pConfig->Attack_fJumpRadius, 0},
           engine::Vec2(OwnerPosition()), false);
}

void CLanBehavior_Special_Attack_Liuhuangchong::OnAttackDoEvent() {
    CLanBehaviorPart* pPart = BehaviorPart();
    const CLanEntity* pOwner = Owner();
    const auto* pData = pOwner ? pOwner->GetNode().Get<CLanAIData_LiuHuangChong>() : nullptr;
    if (!pPart || !pData) return;
    for (const engine::Ref<engine::Node>& pAngle : pData->Custom_listMultiAttackAngle) {
        if (!pAngle) continue;
        const engine::Vec3 v3Dir = pAngle->Right();
        FillFightData(engine::Vec2(OwnerPosition()));
        sLanFightData data = m_pFightData.Copy();
        data.v3AttackDir = v3Dir;
        pPart->AttackWithAmmo(m_pConfig->Attack_szPrefabName, data, v3Dir, m_pConfig->Attack_fFlySpeed,
                              m_pConfig->Attack_fAttackDist, m_pConfig->Attack_fFlyWidth);
    }
}

}  // namespace LAN

namespace Script::LAN {

void CLanBehavior_Special_DaHua_Call::OnMonoFixedUpdate() {
    if (!std::exchange(m_bExFlash, false)) return;
    ExecuteAttackDo();
}

}  // namespace Script::LAN
