#include "combat/behaviours/attack_behaviors.h"

#include "combat/behaviours/attack_flight_impl.h"
#include "combat/behaviours/behavior_part.h"
#include "combat/fight/fight_system.h"
#include "combat/fight/fight_unit.h"
#include "combat/parts/animation_part.h"
#include "combat/parts/rotation_part.h"
#include "core/asset_mgr.h"
#include "core/game_system.h"
#include "core/navmesh_util.h"
#include "engine/audio/audio_source.h"
#include "engine/base/plane.h"
#include "engine/scene/document.h"
#include "engine/scene/node.h"
#include "engine/scene/time.h"
#include "presentation/audio_mgr.h"

namespace {

using engine::Flat;

}  // namespace

void CBehavior_AttackBase::SetBehaviorParam(const std::string& szParam) const {
    if (CBehaviorPart* pPart = BehaviorPart()) pPart->SetBehaviorParam(szParam);
}

void CBehavior_AttackBase::PlaySound(const std::string& szName) const {
    const CEntity* pOwner = Owner();
    if (pOwner && !szName.empty()) CAudioMgr::PlaySoundOneShotAS(pOwner->audioSource.Get(), szName);
}

template class TBehavior_AttackBase<sSoloBehaviorFamily>;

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
