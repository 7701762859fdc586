/*
 * Spawns the nodes that attacks need, checks the path of flying ammo and runs the turret shell
 * from launch to blast. The shell marks its landing circle at launch, then tests each stretch of
 * its flight for a foe. The first one found stops the flight and sets off the blast, which hurts
 * everyone in the circle and ends the behaviour with an outcome name. The templates shared by
 * these attacks are also compiled here for the single-player family.
 */
#include "combat/behaviours/attack_behaviors.h"

#include "combat/behaviours/attack_flight_impl.h"
#include "combat/behaviours/behavior_part.h"
#include "combat/behaviours/shot_flight_impl.h"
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

template class TBehavior_AttackBase<sSoloBehaviorFamily>;
template class TBehavior_ShotFlight<sSoloBehaviorFamily>;
template class TBehavior_Attack_Ammo<sSoloBehaviorFamily>;

engine::Node* CBehavior_AttackBase::CreateTemplate(const std::string& szTemplateName) const {
    const CEntity* pOwner = Owner();
    if (!pOwner) return nullptr;
    // The copy appears at the owner's position and angles; without an owner there is none.
    return CreateTemplate(szTemplateName, pOwner->GetNode().Position(), pOwner->GetNode().Angles());
}

engine::Node* CBehavior_AttackBase::CreateTemplate(const std::string& szTemplateName, Vec3 v3Pos, Vec3 v3Angles) const {
    const auto pTemplate = CAssetMgr::Instance().Get<engine::Template>(szTemplateName);
    // Null when the asset is not found, so callers must check the result.
    return pTemplate ? &pTemplate->Root().CloneAt(v3Pos, v3Angles) : nullptr;
}

bool CBehavior_Attack_Ammo::StrikeOnPath(engine::Vec2 v2Origin, engine::Vec2 v2Dir, float fLength) {
    // The cap of 1 lets the ammo hit a single foe on this stretch; true tells the caller that it
    // did.
    return !CFightUnit::AttackWithBox(v2Origin, v2Dir, m_pConfig->Attack_fFlyWidth, fLength, m_pFightData, true, 1)
                .empty();
}

void CBehavior_Attack_TurretShell::OnActive(const engine::Any& obj) {
    const float fDist = m_pConfig->Attack_fAttackDist;
    // Worked out before the launch, from where the owner stands and faces at that moment.
    const Vec3 v3Landing = OwnerPosition() + OwnerFacing() * fDist;
    Launch(obj);
    // A distance of 12 at speed 8 gives a warning of 1.5 seconds. A speed of 0 or less gives 0
    // instead of a division by zero.
    const float fFlightTime = m_pConfig->Attack_fFlySpeed > 0 ? fDist / m_pConfig->Attack_fFlySpeed : 0;
    const IFightSystem* pFight = Systems().fightSystem.Get();
    if (IIndicatorSystem* pIndicators = pFight ? pFight->indicatorSystem() : nullptr) {
        m_pIndicator = pIndicators->PlayCircle(nullptr, v3Landing, m_pConfig->Attack_fJumpRadius, fFlightTime, 0);
    }
}

void CBehavior_Attack_TurretShell::OnFlyUpdate(Vec3 v3LastPos, Vec3 v3CurPos) {
    m_pFightData.v3AttackPos = Flat(v3LastPos);
    // The box covers the whole stretch flown since the last update, so a fast shell cannot skip
    // over a foe between two positions.
    const float fLength = glm::distance(Flat(v3LastPos), Flat(v3CurPos));
    // This only looks for a foe; the damage comes from the circle in ExecuteAttackDo.
    if (CFightUnit::SeekWithBox(Flat(v3LastPos), Flat(OwnerFacing()), m_pConfig->Attack_fFlyWidth, fLength,
                                m_pFightData, true)
            .empty()) {
        return;
    }
    // Set before ExecuteAttackDo, which reads it to choose the outcome.
    m_bHitUnit = true;
    StopFly();
    ExecuteAttackDo();
}

void CBehavior_Attack_TurretShell::ExecuteAttackDo() {
    // The wall is asked first, so a shell with both flags set reports the collider.
    const char* szOutcome = m_bColliderWall ? AmmoOutcome::kHitCollider
                            : m_bHitUnit    ? AmmoOutcome::kHit
                                            : AmmoOutcome::kMiss;
    SetBehaviorParam(szOutcome);
    // The blast strikes from where the shell is now, in place of the path point stored during
    // flight. It has no cap on the number hit.
    m_pFightData.v3AttackPos = Flat(OwnerPosition());
    CFightUnit::AttackWithCircle(Flat(OwnerPosition()), m_pConfig->Attack_fJumpRadius, m_pFightData, false,
                                 CFightUnit::kNoCap);
    End(szOutcome);
}

void CBehavior_Attack_TurretShell::Stop() {
    CBehavior_ShotFlight::Stop();
    // Takes the landing circle away with the shell, also when the flight is cut short before the
    // flight time is over.
    m_pIndicator.ShutDown();
}
