#include "lan/ai/behaviours/quill_attacks.h"

#include "core/game_obj_util.h"
#include "core/math_util.h"
#include "engine/base/turn.h"
#include "engine/scene/node.h"
#include "engine/scene/time.h"
#include "lan/ai/behavior_part.h"
#include "lan/ai/creatures/plain_fighters.h"
#include "lan/ai/machine/ai_data.h"
#include "lan/combat/fight_obj.h"
#include "lan/entities/lan_entity.h"

namespace LAN {

namespace {

/// How long the spit's effects stay on each machine.
constexpr float kSpitEffectSeconds = 10;
/// The fade-in of the circles that mark the spit's spots.
constexpr float kSpitMarkFadeIn = 0.1f;

/// One quill of that template along that direction, carrying a copy of the record as it was last filled.
void LaunchQuill(CLanBehaviorPart* pPart, const std::string& szPrefab, const sLanFightData& data, engine::Vec3 v3Dir,
                 float fSpeed, float fDist, float fWidth) {
    if (pPart) pPart->AttackWithAmmo(szPrefab, data.Copy(), v3Dir, fSpeed, fDist, fWidth);
}

template <class TData>
const TData* OwnerData(const CLanEntity* pOwner) {
    return pOwner ? pOwner->GetNode().Get<TData>() : nullptr;
}

}  // namespace

// The roll goes where the last blow pushed the ball; never struck, it backs away. The ring leaves once the ball has
// turned to its roll, a quill at each gap and one more on the line of the first.
void CLanBehavior_Special_Attack_Ciqiu::OnAttackPrepareEnd() {
    ShutDownIndicator();
    engine::Vec3 v3RollDir = -OwnerFacing();
    const CLanEntity* pOwner = Owner();
    if (const auto* pMachine = OwnerData<CLanAIFSM_CiQiu>(pOwner); pMachine && pMachine->m_v3OnHitDir != Vec3{}) {
        v3RollDir = pMachine->m_v3OnHitDir;
    }
    m_fFlyAnimSpeed = m_pConfig->Attack_fFlySpeed * m_pConfig->Attack_fFlyAnimationSpeed;
    StartFly(v3RollDir, m_pConfig->Attack_fAttackDist - m_pConfig->Attack_fFlyCheckAhead);

    if (!OwnerData<CLanAIData_CiQiu>(Owner())) return;
    engine::Vec3 v3Dir = OwnerFacing();
    int nSum = 0;
    while (true) {
        // Read anew for each quill, as the record may be changed by the quill just shot.
        const auto* pData = OwnerData<CLanAIData_CiQiu>(Owner());
        if (!pData) return;
        const int nGap = pData->Custom_nSpawnAmmoAngleGap;
        v3Dir = CVectorUtil::RotationMatrixV3(v3Dir, static_cast<float>(nGap));
        AttackAmmo(v3Dir);
        // A gap below one degree would never close the ring: that one quill is all.
        if (nGap < 1) return;
        nSum += nGap;
        // The ring goes one gap past a full turn.
        if (static_cast<float>(nSum) > engine::kFullTurn) return;
    }
}

void CLanBehavior_Special_Attack_Ciqiu::AttackAmmo(engine::Vec3 v3Dir) {
    const auto* pData = OwnerData<CLanAIData_CiQiu>(Owner());
    if (!pData) return;
    FillFightData(engine::Vec2(OwnerPosition()));
    LaunchQuill(BehaviorPart(), m_pConfig->Attack_szPrefabName, m_pFightData, v3Dir, pData->Custom_fAmmoFlySpeed,
                pData->Custom_fAmmoFlyDist, pData->Custom_fAmmoFlyWidth);
}

void CLanBehavior_Special_Attack_Haozhu::OnActive(const engine::Any& obj) {
    TBehavior_Attack_FlyFront::OnActive(obj);
    m_v3CurSpawnAmmoDir = OwnerFacing();
}

// The charge itself hurts nobody: only its quills do.
void CLanBehavior_Special_Attack_Haozhu::OnFlyUpdate(Vec3 v3LastPos, Vec3 /*v3CurPos*/) {
    const auto* pData = OwnerData<CLanAIData_HaoZhu>(Owner());
    if (!pData) return;
    if (!engine::PollDue(m_fSpawnAmmoTimeCount, pData->Custom_fSpawnAmmoTimeGap)) return;
    FillFightData(engine::Vec2(v3LastPos));
    LaunchQuill(BehaviorPart(), m_pConfig->Attack_szPrefabName, m_pFightData, m_v3CurSpawnAmmoDir,
                pData->Custom_fAmmoFlySpeed, pData->Custom_fAmmoFlyDist, pData->Custom_fAmmoFlyWidth);
    m_v3CurSpawnAmmoDir =
        CVectorUtil::RotationMatrixV3(m_v3CurSpawnAmmoDir, static_cast<float>(pData->Custom_nSpawnAmmoAngleGap));
}

void CLanBehavior_Special_Attack_Haozhuwang::OnStartAttackPrepare() {
    m_bAttackFly = false;
    m_fFlyAnimTimeCount = 0;
}

void CLanBehavior_Special_Attack_Haozhuwang::OnAttackPrepareEnd() {
    PlayFlyAnim();
    m_bAttackFly = true;
    m_v3CurSpawnAmmoDir = OwnerFacing();
}

void CLanBehavior_Special_Attack_Haozhuwang::PlayFlyAnim() {
    SetAnimatorSpeed(m_pConfig->Attack_fFlyAnimationSpeed);
    PlayAnimationEntry(ChooseAttackAnimation(m_pConfig->Attack_listAnimationConfig_Fly));
}

// The spin lasts the strike time and then winds down, with no strike and no combo. The quills go by the scene's
// clock, so that a spin soon after the last may wait out the rest of the gap before its first.
void CLanBehavior_Special_Attack_Haozhuwang::OnMonoUpdate() {
    CLanBehavior_Attack::OnMonoUpdate();
    if (!m_bAttackFly) return;
    m_fFlyAnimTimeCount += engine::Time::Delta();
    if (m_fFlyAnimTimeCount > m_pConfig->Attack_fDoTime) {
        m_bAttackFly = false;
        return WaitForFinishAttack();
    }
    const auto* pData = OwnerData<CLanAIData_HaoZhuWang>(Owner());
    const float fNow = engine::Time::SinceSceneLoad();
    if (!pData || fNow - m_fLastTimeSpawnAmmo < pData->Custom_fSpawnAmmoTimeGap) return;
    m_fLastTimeSpawnAmmo = fNow;
    FillFightData(engine::Vec2(OwnerPosition()));
    LaunchQuill(BehaviorPart(), m_pConfig->Attack_szPrefabName, m_pFightData, m_v3CurSpawnAmmoDir,
                m_pConfig->Attack_fFlySpeed, m_pConfig->Attack_fAttackDist, m_pConfig->Attack_fFlyWidth);
    m_v3CurSpawnAmmoDir =
        CVectorUtil::RotationMatrixV3(m_v3CurSpawnAmmoDir, static_cast<float>(pData->Custom_nSpawnAmmoAngleGap));
}

// The spots are marked before the strike starts, so that a strike without a time or an animation, which lands at
// once, falls on this attack's spots and not on the last one's.
void CLanBehavior_Special_Attack_Dazui::OnAttackPrepareEnd() {
    CLanEntity* pOwner = Owner();
    CLanBehaviorPart* pPart = BehaviorPart();
    if (pOwner && pPart) {
        if (engine::Node* pMouth = CGameObjUtil::SeekNodeFromRootNode(&pOwner->GetNode(), "dazui_mouth")) {
            pPart->AttackCreatePrefab("zidan_dazui2_fly.prefab", pMouth->Position(), engine::Vec3{},
                                      kSpitEffectSeconds);
        }
    }
    m_listAttackPos.clear();
    const CLanFightObj* pFightObj = pOwner ? pOwner->fightObj.Get() : nullptr;
    if (pFightObj && pPart) {
        for (const auto& [UID, node] : pFightObj->dicTarget()) {
            const CLanEntity* pTarget = node.pEntity.Get();
            if (!pTarget) continue;
            const engine::Vec3 v3Spot = pTarget->GetNode().Position();
            pPart->PlayIndicator_Circle(0, v3Spot, m_pConfig->Attack_fAttackDist, kSpitMarkFadeIn,
                                        m_pConfig->Attack_fDoTime);
            m_listAttackPos.push_back(v3Spot);
        }
    }
    ExecuteAttackDo();
}

void CLanBehavior_Special_Attack_Dazui::OnAttackDoEvent() {
    CLanBehaviorPart* pPart = BehaviorPart();
    if (!pPart) return;
    for (const engine::Vec3& v3Spot : m_listAttackPos) {
        pPart->AttackCreatePrefab("zidan_dazui2_hit.prefab", v3Spot, engine::Vec3{}, kSpitEffectSeconds);
    }
}

// The record keeps the kind of attack it came with rather than taking the configured one.
void CLanBehavior_Special_Attack_Dazui::OnAttackDoEnd() {
    for (const engine::Vec3& v3Spot : m_listAttackPos) {
        const int nKeptEnum = m_pFightData.nAttackEnum;
        FillFightData(engine::Vec2(OwnerPosition()));
        m_pFightData.nAttackEnum = nKeptEnum;
        CLanFightUnit::AttackWithCircle(engine::Vec2(v3Spot), m_pConfig->Attack_fAttackDist, m_pFightData.Copy(), false,
                                        CLanFightUnit::kNoCap);
    }
}

}  // namespace LAN
