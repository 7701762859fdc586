/*
 * Looses projectiles for the shooting attacks. The wind-up raises a flag that makes each update
 * turn the owner to its target; when the wind-up ends, the flag drops and the strike starts. Each
 * blow of the strike then reaches OnAttackDoEvent, which fills the hit record and hands a
 * direction and a record to Fire, once or for a whole fan.
 */
#include "combat/behaviours/ranged_attacks.h"

#include "combat/behaviours/shot_fan.h"
#include "combat/projectiles/ammo.h"
#include "core/math_util.h"
#include "engine/base/random.h"
#include "engine/scene/node.h"
#include "world/game_scene_mgr.h"

void CBehavior_Attack_Shooting::OnMonoUpdate() {
    CBehavior_Attack::OnMonoUpdate();
    if (m_bNeedRotate) Rotate2Target();
}

void CBehavior_Attack_Shooting::OnAttackPrepareEnd() {
    m_bNeedRotate = false;
    ExecuteAttackDo();
}

CBehavior_Attack_Shooting::eShot CBehavior_Attack_Shooting::Fire(engine::Vec2 v2Dir, const sFightData& data) const {
    engine::Node* pShot = CreateTemplate(m_pConfig->Attack_szPrefabName);
    if (!pShot) return eShot::NoTemplate;
    pShot->Face(v2Dir);
    auto* pAmmo = pShot->Get<CAmmo>();
    // A shell is the other kind of projectile: it bursts over the shooter's jump radius where it comes down.
    auto* pShell = pAmmo ? nullptr : pShot->Get<CShell>();
    if (!pAmmo && !pShell) {
        pShot->Destroy();
        return eShot::NoProjectile;
    }
    CGameSceneMgr::ForceInitializeLaunchNode(*pShot);
    CFlyingShot& shot = pAmmo ? static_cast<CFlyingShot&>(*pAmmo) : *pShell;
    const bool bCreated = pAmmo ? pAmmo->Create(data.Copy(), m_pConfig->Attack_fFlySpeed, m_pConfig->Attack_fAttackDist)
                                : pShell->Create(data.Copy(), m_pConfig->Attack_fFlySpeed,
                                                 m_pConfig->Attack_fAttackDist, m_pConfig->Attack_fJumpRadius);
    // A shot whose creation fails is released, yet the result is still Fired, so a fan goes on
    // with its remaining shots.
    if (bCreated) {
        shot.Active();
    } else {
        shot.Release();
    }
    return eShot::Fired;
}

void CBehavior_Attack_Far::OnAttackDoEvent() {
    BuildFightData(engine::Vec2(OwnerPosition()));
    const engine::Vec2 v2Dir =
        CVectorUtil::RotationMatrix(engine::Vec2(OwnerFacing()), m_pConfig->Attack_fFarRandomAngle / 2);
    Fire(v2Dir, m_pFightData);
}

void CBehavior_Attack_FarMore::OnAttackDoEvent() {
    const int nNum = m_pConfig->Attack_nFarMoreNum;
    if (nNum <= 0) return;
    BuildFightData(engine::Vec2(OwnerPosition()));
    for (int i = 0; i < nNum; ++i) {
        // Three shots over 90 degrees are 30 apart: -45, then -15 give or take 15, then 15.
        const float fAngle = FanShotAngle(i, nNum, m_pConfig->Attack_fFarRandomAngle);
        const engine::Vec2 v2Dir = CVectorUtil::RotationMatrix(engine::Vec2(OwnerFacing()), fAngle);
        // A copy for each shot keeps its direction and origin out of the shared record.
        sFightData data = m_pFightData.Copy();
        data.v3AttackDir = {v2Dir.x, v2Dir.y, 0};
        data.v3AttackPos = engine::Vec2(OwnerPosition());
        // The next shot would ask for the same template, so the fan ends here.
        if (Fire(v2Dir, data) == eShot::NoTemplate) return;
    }
}
