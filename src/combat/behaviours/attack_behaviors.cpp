#include "combat/behaviours/attack_behaviors.h"

#include "combat/behaviours/behavior_part.h"
#include "combat/fight/fight_system.h"
#include "combat/fight/fight_unit.h"
#include "combat/parts/animation_part.h"
#include "combat/parts/rotation_part.h"
#include "core/asset_mgr.h"
#include "core/game_system.h"
#include "core/navmesh_util.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/document.h"
#include "engine/scene/node.h"
#include "engine/scene/time.h"
#include "presentation/audio_mgr.h"

namespace {

engine::Vec2 Flat(engine::Vec3 v) {
    return {v.x, v.y};
}

engine::Vec3 Normalised(engine::Vec3 v) {
    const float fLength = glm::length(v);
    return fLength > 0 ? v / fLength : engine::Vec3{};
}

}  // namespace

CBehavior_AttackBase::Vec3 CBehavior_AttackBase::OwnerPosition() const {
    const CEntity* pOwner = Owner();
    return pOwner ? pOwner->GetNode().Position() : Vec3{};
}

CBehavior_AttackBase::Vec3 CBehavior_AttackBase::OwnerFacing() const {
    const CEntity* pOwner = Owner();
    return pOwner ? pOwner->GetNode().Right() : Vec3{1, 0, 0};
}

void CBehavior_AttackBase::SetBehaviorParam(const std::string& szParam) const {
    if (CBehaviorPart* pPart = BehaviorPart()) pPart->SetBehaviorParam(szParam);
}

void CBehavior_AttackBase::PlaySound(const std::string& szName) const {
    const CEntity* pOwner = Owner();
    if (pOwner && !szName.empty()) CAudioMgr::PlaySoundOneShotAS(pOwner->audioSource.Get(), szName);
}

const CBehaviorConfig::sAnimationConfig* CBehavior_AttackBase::ChooseAttackAnimation(
    const CBehaviorConfig::AnimationList& list) const {
    const auto* pEntry = ChooseAnimation(list);
    return pEntry && !pEntry->szAnimationName.empty() ? pEntry : nullptr;
}

void CBehavior_AttackBase::PlayAnimationEntry(const CBehaviorConfig::sAnimationConfig* pEntry) {
    if (!pEntry) return;
    ClearPrefab();
    UpdatePrefab(pEntry->szPrefabName, pEntry->szPrefabParentTransform);
    PlayPrefabAnimation(pEntry->szPrefabAnimationName);
    PlayOwnerAnimation(pEntry);
}

void CBehavior_AttackBase::PlayOwnerAnimation(const CBehaviorConfig::sAnimationConfig* pEntry) const {
    const CEntity* pOwner = Owner();
    if (CAnimationPart* pAnimation = pEntry && pOwner ? pOwner->animationPart.Get() : nullptr) {
        pAnimation->PlayAnimation(pEntry->szAnimationName, false);
    }
}

void CBehavior_AttackBase::StartFly(Vec3 v3Dir, float fFlyDist) {
    ResetFly();
    m_v3Dir = v3Dir;
    m_fFlyDist = fFlyDist;
    m_v3LastPos = m_v3CurPos = OwnerPosition();
    m_v3EndPos = OwnerPosition() + v3Dir * fFlyDist;
    const CEntity* pOwner = Owner();
    if (CRotationPart* pRotation = pOwner ? pOwner->rotationPart.Get() : nullptr) pRotation->Rotate2Dir(v3Dir, true);
    if (CAnimationPart* pAnimation = pOwner ? pOwner->animationPart.Get() : nullptr) {
        pAnimation->SetAnimatorSpeed(m_fFlyAnimSpeed);
    }
    if (m_pConfig) PlayAnimationEntry(ChooseAttackAnimation(m_pConfig->Attack_listAnimationConfig_Fly));
    m_bActive = true;
}

void CBehavior_AttackBase::StopFly() {
    m_bAchieve = true;
    m_bActive = false;
}

void CBehavior_AttackBase::ResetFly() {
    m_v3LastPos = m_v3CurPos = {};
    m_bAchieve = m_bActive = false;
    m_fFlyDistanceCount = 0;
    m_v3Dir = {};
    m_fFlyDist = 0;
}

void CBehavior_AttackBase::SetFlyPos(Vec3 v3Pos) {
    if (CEntity* pOwner = Owner()) pOwner->GetNode().SetPosition(v3Pos);
}

void CBehavior_AttackBase::OnMonoFixedUpdate() {
    if (m_bActive) OnStepUpdate(engine::Time::Delta());
}

void CBehavior_AttackBase::OnStepUpdate(float fDeltaTime) {
    if (!m_bAchieve) OnFlyUpdate(m_v3LastPos, m_v3CurPos);
    if (!m_bActive || !m_pConfig) return;
    if (m_bAchieve) {
        FlyAchieve();
        return ResetFly();
    }
    m_v3LastPos = OwnerPosition();
    if (m_pConfig->Attack_fFlySpeed <= 0) {
        // It would never get anywhere: it arrives where it stands.
        m_v3EndPos = m_v3CurPos = m_v3LastPos;
        m_bAchieve = true;
        return;
    }
    const Vec3 v3Next = OwnerPosition() + Normalised(m_v3Dir) * m_pConfig->Attack_fFlySpeed * fDeltaTime;
    if (m_pConfig->Attack_bFlyOnNavmesh && (!CNavmeshUtil::PointIsOnNavmesh(Flat(v3Next)) ||
                                            !CNavmeshUtil::CheckLOS(Flat(OwnerPosition()), Flat(v3Next)))) {
        m_bAchieve = m_bColliderWall = true;
        return;
    }
    SetFlyPos(v3Next);
    m_v3CurPos = OwnerPosition();
    engine::Vec2 v2Blocked{};
    if (m_pConfig->Attack_bFlyCheckLOS && !CNavmeshUtil::CheckLOS(Flat(m_v3LastPos), Flat(m_v3CurPos), v2Blocked)) {
        m_v3EndPos = m_v3CurPos = {v2Blocked.x, v2Blocked.y, 0};
        SetFlyPos(m_v3CurPos);
        m_bAchieve = m_bColliderWall = true;
        return;
    }
    m_fFlyDistanceCount += glm::distance(Flat(m_v3LastPos), Flat(m_v3CurPos));
    if (m_fFlyDist <= m_fFlyDistanceCount) {
        SetFlyPos(m_v3EndPos);
        m_v3CurPos = OwnerPosition();
        m_bAchieve = true;
    }
}

engine::Node* CBehavior_AttackBase::CreateTemplate(const std::string& szTemplateName) const {
    const CEntity* pOwner = Owner();
    if (!pOwner) return nullptr;
    return CreateTemplate(szTemplateName, pOwner->GetNode().Position(), pOwner->GetNode().Angles());
}

engine::Node* CBehavior_AttackBase::CreateTemplate(const std::string& szTemplateName, Vec3 v3Pos, Vec3 v3Angles) const {
    const auto pTemplate = CAssetMgr::Instance().Get<engine::Template>(szTemplateName);
    return pTemplate ? &pTemplate->Root().CloneAt(v3Pos, v3Angles) : nullptr;
}

void CBehavior_ShotFlight::Launch(const engine::Any& obj) {
    if (const auto* pData = obj.Get<sFightData>()) m_pFightData = *pData;
    SetBehaviorParam("");
    StartFly(OwnerFacing(), m_pConfig->Attack_fAttackDist);
}

void CBehavior_ShotFlight::End(const char* szOutcome) {
    SetBehaviorParam(szOutcome);
    PlayOwnerAnimation(ChooseAttackAnimation(m_pConfig->Attack_listAnimationConfig_Do));
    Finish();
}

void CBehavior_ShotFlight::Stop() {
    SetBehaviorParam("");
    ResetFly();
}

void CBehavior_Attack_Ammo::OnFlyUpdate(Vec3 v3LastPos, Vec3 v3CurPos) {
    m_pFightData.v3AttackPos = Flat(v3LastPos);
    const float fLength = glm::distance(Flat(v3LastPos), Flat(v3CurPos));
    const auto results = CFightUnit::AttackWithBox(Flat(v3LastPos), Flat(OwnerFacing()), m_pConfig->Attack_fFlyWidth,
                                                   fLength, m_pFightData, true, 1);
    if (results.empty()) return;
    m_bHitUnit = true;
    StopFly();
    ExecuteAttackDo();
    PlaySound(m_pConfig ? m_pConfig->Attack_szAmmo_AudioHit : std::string());
}

void CBehavior_Attack_Ammo::ExecuteAttackDo() {
    if (m_bColliderWall) {
        PlaySound(m_pConfig->Attack_szAmmo_AudioWall);
        return End(AmmoOutcome::kHitCollider);
    }
    if (m_bHitUnit) return End(AmmoOutcome::kHit);
    PlaySound(m_pConfig->Attack_szAmmo_AudioMiss);
    End(AmmoOutcome::kMiss);
}

void CBehavior_Attack_TurretShell::OnActive(const engine::Any& obj) {
    const float fDist = m_pConfig->Attack_fAttackDist;
    const Vec3 v3Landing = OwnerPosition() + OwnerFacing() * fDist;
    Launch(obj);
    const float fFlightTime = m_pConfig->Attack_fFlySpeed > 0 ? fDist / m_pConfig->Attack_fFlySpeed : 0;
    const IFightSystem* pFight = Systems().fightSystem.Get();
    if (IIndicatorSystem* pIndicators = pFight ? pFight->indicatorSystem() : nullptr) {
        m_pIndicator = pIndicators->PlayCircle(nullptr, v3Landing, m_pConfig->Attack_fJumpRadius, fFlightTime, 0);
    }
}

void CBehavior_Attack_TurretShell::OnFlyUpdate(Vec3 v3LastPos, Vec3 v3CurPos) {
    m_pFightData.v3AttackPos = Flat(v3LastPos);
    const float fLength = glm::distance(Flat(v3LastPos), Flat(v3CurPos));
    if (CFightUnit::SeekWithBox(Flat(v3LastPos), Flat(OwnerFacing()), m_pConfig->Attack_fFlyWidth, fLength,
                                m_pFightData, true)
            .empty()) {
        return;
    }
    m_bHitUnit = true;
    StopFly();
    ExecuteAttackDo();
}

void CBehavior_Attack_TurretShell::ExecuteAttackDo() {
    const char* szOutcome = m_bColliderWall ? AmmoOutcome::kHitCollider
                            : m_bHitUnit    ? AmmoOutcome::kHit
                                            : AmmoOutcome::kMiss;
    SetBehaviorParam(szOutcome);
    m_pFightData.v3AttackPos = Flat(OwnerPosition());
    CFightUnit::AttackWithCircle(Flat(OwnerPosition()), m_pConfig->Attack_fJumpRadius, m_pFightData, false,
                                 CFightUnit::kNoCap);
    End(szOutcome);
}

void CBehavior_Attack_TurretShell::Stop() {
    CBehavior_ShotFlight::Stop();
    m_pIndicator.ShutDown();
}
