/*
 * Carries out the special attacks of single creatures on top of the common attack sequence. The
 * hooks of the wind-up aim and warn; its end starts the strike at once, opens a held stream, or
 * raises a flag that the next physics step takes up. The strike's event then launches shots or
 * resolves hits. Some settings come from a data record on the creature's node, and without that
 * record the step that needs it is left out.
 */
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

// The great spider's charged shot is the one timed attack whose sequence departs from the common one: each strike turns
// to the target first and plays its flight entry afresh, a combo shoots again without a new wind-up, and the closing
// wait plays the strike's entry. Only the two-player mode has this attack, so its choices live here rather than in a
// family's flags.
auto CLanBehavior_Special_Attack_DaZhiZhu::SequenceRules() const -> sSequenceRules {
    return {.bWindUpKeepsEndCallback = true,
            .bStrikeTurnsFirst = true,
            .bStrikePlaysFlightFromStart = true,
            .bFirstStrikeTellsTheStarter = false,
            .bComboStrikesAgain = true,
            .bWaitPlaysStrikeEntry = true};
}

void CLanBehavior_Special_Attack_DaZhiZhu::OnMonoUpdate() {
    CLanBehavior_Attack::OnMonoUpdate();
    if (m_bNeedRotate) Rotate2Target();
}

void CLanBehavior_Special_Attack_DaZhiZhu::OnAttackPrepareEnd() {
    // Ends the turning at each update. From here the aim comes from the single turn at the start
    // of each strike, so a target that moves between that turn and the strike's event can leave
    // the line of the shot.
    m_bNeedRotate = false;
    ExecuteAttackDo();
}

void CLanBehavior_Special_Attack_DaZhiZhu::OnAttackDoEvent() {
    CLanBehaviorPart* pPart = BehaviorPart();
    if (!pPart || !m_pConfig) return;
    FillFightData(engine::Vec2(OwnerPosition()));
    pPart->AttackWithAmmo(m_pConfig->Attack_szPrefabName, m_pFightData.Copy(), OwnerFacing(),
                          m_pConfig->Attack_fFlySpeed, m_pConfig->Attack_fAttackDist, m_pConfig->Attack_fFlyWidth);
}

void CLanBehavior_Special_Attack_Huoyan::OnActive(const engine::Any& obj) {
    m_bKeep = false;
    // The head stops following its target for the length of the attack. Both ways out, the
    // break-off and the shut-down, subscribe it again, so a new way of ending the attack must do
    // the same.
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
    // Turning comes first because the warning box below is laid along the facing read after it.
    Rotate2Target();
    // The box has the same length and width as the one the stream strikes with later, so the two
    // must be changed together. It stays until the wind-up's end shuts it down.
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
    // Starting from zero puts the first hit check a full gap after the stream begins, not on its
    // first frame.
    m_fCheckHitTimeCount = 0;
    const CLanEntity* pOwner = Owner();
    if (CLanRotationPart* pRotation = pOwner ? pOwner->rotationPart.Get() : nullptr) {
        pRotation->Rotate2Dir(OwnerFacing(), true);
    }
    SetAnimatorSpeed(m_fFlyAnimSpeed);
    PlayAnimationEntry(ChooseAttackAnimation(m_pConfig->Attack_listAnimationConfig_Fly));
}

void CLanBehavior_Special_Attack_Huoyan::StopKeep() {
    // The stream is closed before the strike starts, so later updates no longer deal its hits.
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
    // The end is tested before the hit check, so the update that closes the stream deals no stream
    // hit of its own.
    if (m_fKeepTimeCount > pData->Custom_fTimeKeepAttack2) {
        m_fKeepTimeCount = 0;
        return StopKeep();
    }
    Rotate2Target();
    m_fCheckHitTimeCount += fDelta;
    if (m_fCheckHitTimeCount < pData->Custom_fTimeGapAttack2CheckTrigger) return;
    // The overshoot is dropped and not carried over, so gaps stretch to whole frames. With a gap
    // of 0.5, a keep time of 1.9 and frames of 0.2 seconds, hits fall at about 0.6, 1.2 and 1.8,
    // and the stream ends at about 2.0.
    m_fCheckHitTimeCount = 0;
    Strike({close_attacks::eKind::Box, OwnerPosition(), OwnerFacing(), m_pConfig->Attack_fAttackDist,
            m_pConfig->Attack_fFlyWidth},
           engine::Vec2(OwnerPosition()), true);
}

void CLanBehavior_Special_Attack_Shiyuan::OnActive(const engine::Any& obj) {
    TBehavior_Attack_FlyFront::OnActive(obj);
    // The flag sits on the creature's state machine and outlasts the run, so it is lowered at each
    // start; otherwise a miss would still show the hit of an earlier charge.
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
    // Without a target no warning is drawn, yet the strike still falls on the flower's own spot,
    // set just above. A candidate that fails the check also leaves that spot, but there the
    // warning is shown.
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
    // The flag is read and cleared in one step, so one wind-up gives one strike however many
    // physics steps follow.
    if (!std::exchange(m_bExFlash, false)) return;
    ExecuteAttackDo();
}

void CLanBehavior_Special_Attack_DaHua::OnAttackDoEvent() {
    ShutDownIndicator();
    // The circle repeats the spot and radius of the warning, while the position passed beside it
    // is the flower's own.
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
        // Each node in the list gives one shot along its own right-hand axis, so turning the node
        // turns the shot.
        const engine::Vec3 v3Dir = pAngle->Right();
        FillFightData(engine::Vec2(OwnerPosition()));
        sLanFightData data = m_pFightData.Copy();
        // Set on the copy, so that each shot's record agrees with the line it flies along.
        data.v3AttackDir = v3Dir;
        pPart->AttackWithAmmo(m_pConfig->Attack_szPrefabName, data, v3Dir, m_pConfig->Attack_fFlySpeed,
                              m_pConfig->Attack_fAttackDist, m_pConfig->Attack_fFlyWidth);
    }
}

}  // namespace LAN

namespace Script::LAN {

void CLanBehavior_Special_DaHua_Call::OnMonoFixedUpdate() {
    // Clearing the flag as it is read makes each raising of it good for one strike only.
    if (!std::exchange(m_bExFlash, false)) return;
    ExecuteAttackDo();
}

}  // namespace Script::LAN
