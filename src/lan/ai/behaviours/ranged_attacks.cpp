/*
 * Launches shots and thrown objects from the attacks of networked creatures. The start of the
 * wind-up raises a flag that turns the creature to its target at each update; the end of the
 * wind-up drops it and starts the strike, whose event does the launching. Each launch fills the
 * behaviour's one fight record first and hands on a copy, because the next launch fills the same
 * record again.
 */
#include "lan/ai/behaviours/ranged_attacks.h"

#include "combat/behaviours/close_attacks_impl.h"
#include "combat/behaviours/shot_fan.h"
#include "core/math_util.h"
#include "engine/assets/asset.h"
#include "engine/scene/node.h"
#include "lan/ai/behavior_part.h"
#include "lan/combat/placed_objects.h"

namespace LAN {

namespace {

/// Each shot of a fan flies at a share of the configured speed and range drawn from here.
constexpr float kFanShareMin = 0.6f;
constexpr float kFanShareMax = 1.0f;

}  // namespace

void CLanBehavior_Attack_Launch::OnMonoUpdate() {
    CLanBehavior_Attack::OnMonoUpdate();
    // The base update comes first, so if the wind-up ends inside it, the flag is already down and
    // this frame turns no further.
    if (m_bNeedRotate) Rotate2Target();
}

void CLanBehavior_Attack_Launch::OnAttackPrepareEnd() {
    // Lowered before the strike starts, so that this class no longer follows the target while the
    // shots leave.
    m_bNeedRotate = false;
    ExecuteAttackDo();
}

void CLanBehavior_Attack_Far::OnAttackDoEvent() {
    CLanBehaviorPart* pPart = BehaviorPart();
    if (!pPart) return;
    FillFightData(engine::Vec2(OwnerPosition()));
    pPart->AttackWithAmmo(m_pConfig->Attack_szPrefabName, m_pFightData.Copy(), OwnerFacing(),
                          m_pConfig->Attack_fFlySpeed, m_pConfig->Attack_fAttackDist, m_pConfig->Attack_fFlyWidth);
}

// Every shot is filled afresh from the creature, with its own direction, so that none carries another's.
void CLanBehavior_Attack_FarMore::OnAttackDoEvent() {
    CLanBehaviorPart* pPart = BehaviorPart();
    const int nNum = m_pConfig->Attack_nFarMoreNum;
    if (!pPart || nNum <= 0) return;
    for (int i = 0; i < nNum; ++i) {
        const float fAngle = FanShotAngle(i, nNum, m_pConfig->Attack_fFarRandomAngle);
        const engine::Vec2 v2Dir = CVectorUtil::RotationMatrix(engine::Vec2(OwnerFacing()), fAngle);
        FillFightData(engine::Vec2(OwnerPosition()));
        sLanFightData data = m_pFightData.Copy();
        data.v3AttackDir = {v2Dir.x, v2Dir.y, 0};
        // Speed and range are drawn separately, so a slow shot may still go far: with a configured
        // speed of 10 and range of 5, shares of 0.6 and 0.9 give a speed of 6 and a range of 4.5.
        const float fSpeedShare = engine::RandomFloat(kFanShareMin, kFanShareMax);
        const float fRangeShare = engine::RandomFloat(kFanShareMin, kFanShareMax);
        pPart->AttackWithAmmo(m_pConfig->Attack_szPrefabName, data, {v2Dir.x, v2Dir.y, 0},
                              m_pConfig->Attack_fFlySpeed * fSpeedShare, m_pConfig->Attack_fAttackDist * fRangeShare,
                              m_pConfig->Attack_fFlyWidth);
    }
}

bool CLanBehavior_Attack_Throw::IsValidPos(engine::Vec3 v3Pos) const {
    return close_attacks::IsValidSpot(v3Pos, Target());
}

void CLanBehavior_Attack_Throw::OnAttackDoEvent() {
    FillFightData(engine::Vec2(OwnerPosition()));
    if (!Target()) return;
    const engine::Vec3 v3Candidate = close_attacks::SpreadAround(TargetPosition(), m_pConfig->Attack_fJumpOffset);
    // Only one spot is drawn, with no second try. When it fails, the landing point equals the
    // starting point, so the object comes down where the thrower stands.
    const engine::Vec3 v3Landing = IsValidPos(v3Candidate) ? v3Candidate : OwnerPosition();
    const CLanEntity* pOwner = Owner();
    const engine::Vec3 v3Angles = pOwner ? pOwner->GetNode().Angles() : engine::Vec3{};
    CmdThrow(m_pConfig->Attack_szPrefabName, m_pFightData.Copy(), OwnerPosition(), v3Angles, v3Landing,
             m_pConfig->Attack_fFlySpeed);
}

// A template without a placed object is taken away again at once: nothing would ever carry it anywhere.
void CLanBehavior_Attack_Throw::CmdThrow(const std::string& szPrefab, const sLanFightData& pFightData,
                                         engine::Vec3 v3SourcePos, engine::Vec3 v3Rotation, engine::Vec3 v3TargetPos,
                                         float fFlySpeed) {
    // A missing asset ends the throw before anything is spawned.
    if (!engine::HasAsset(szPrefab)) return;
    CLanPlaceObj::SpawnAndFly(szPrefab, pFightData, v3SourcePos, v3Rotation, fFlySpeed, v3TargetPos);
}

}  // namespace LAN
