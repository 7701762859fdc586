/*
 * Builds the ape's state graph and supplies the states and transitions special to it. Chase and
 * stand-off share three transitions that lead to the call, the dash and the ranged attack. The
 * call and its transition work on the same two scene groups: the state brings worms out when its
 * blow ends, and the transition holds back until worms and remains are all inactive. The dash
 * state reads `m_bFlyAttackHitSucc` from the machine to choose between a second blow and leaving.
 */
#include "lan/ai/creatures/shi_yuan.h"

#include "engine/base/random.h"
#include "engine/base/turn.h"
#include "engine/scene/node.h"
#include "engine/scene/schema.h"
#include "engine/scene/time.h"
#include "lan/ai/behavior_part.h"
#include "lan/ai/creatures/creature_graph.h"
#include "lan/ai/machine/ai_data.h"
#include "lan/ai/states/call_states.h"
#include "lan/ai/states/creature_reach.h"

namespace LAN {

namespace {

using namespace creature_graph;
/// How often the call looks whether the worms are all away.
constexpr float kCallCheckGap = 0.1f;

// Looks at direct children only. A null or empty root counts as having nobody out, and so does a
// child that is switched on under an inactive parent.
bool AnyActive(const engine::Node* pRoot) {
    if (!pRoot) return false;
    for (const engine::Node* pChild : pRoot->Children()) {
        if (pChild->IsActiveInHierarchy()) return true;
    }
    return false;
}

}  // namespace

// Returns before adding anything when the record is missing, since the distances and timers below
// are read from it.
void CLanAIFSM_ShiYuan::OnCreateState() {
    const auto* pData = GetData<CLanAIData_ShiYuan>();
    if (!pData) return;
    using S = eAIState;
    ILanAIFSM& root = *this;
    // A fight that starts while it roams, or a target found while it helps, opens with its call.
    sRoamIds ids = RoamIds<S>();
    ids.nFightStart = Id(S::Call);
    CLanAIHState* pAttack = AddRoamAndFight(*this, ids);
    auto* pSpawn = AddNewLanState<CLanAIState_SetBehavior>(root, Id(S::Spawn), Id(S::H_Partrol), "spawn", true);
    // The same class serves twice: this one, at the root, leaves into the fight group, while
    // `Attack_Call` inside the group leaves to the stand-off.
    AddNewLanState<CLanAIState_ShiYuan_Attack_Call>(root, Id(S::Call), Id(S::H_Attack), "attack_circle", false);
    AddNewLanState<CLanAIState_SetBehavior>(root, Id(S::OnHit), Id(S::H_Attack), "onhit", true);
    // Set before the check on the fight group, so the ape has a first state even when that group
    // could not be built.
    SetInitializeState(pSpawn);
    if (!pAttack) return;
    const int nConfront = Id(S::Attack_Confront);
    const sFightTrio trio = AddChaseStrikeAndStandOff<S>(*pAttack, "warning");
    // Built as the dash's approach, though no transition leads here: the dash counter goes straight to the dash.
    auto* pFlySeek = AddNewLanState<CLanAIState_Seek>(*pAttack, Id(S::Attack_FlyAttack_Seek), Id(S::Attack_FlyAttack),
                                                      "run", true, nConfront, pData->Custom_fFlyAttackSeekDist);
    AddNewLanState<CLanAIState_ShiYuan_Attack_Fly>(*pAttack, Id(S::Attack_FlyAttack), nConfront, "attack_fly",
                                                   "attack_circle", false);
    AddNewLanState<CLanAIState_Attack>(*pAttack, Id(S::Attack_Far), nConfront, "attack_far", false);
    AddNewLanState<CLanAIState_Seek>(*pAttack, Id(S::Attack_Call_Seek), Id(S::Attack_Call), "run", true, nConfront,
                                     pData->Custom_fDistCallSeek);
    AddNewLanState<CLanAIState_ShiYuan_Attack_Call>(*pAttack, Id(S::Attack_Call), nConfront, "attack_circle", false);
    // Hung on the group, not on one of its states, so a flinch can cut into whichever is running.
    // It is made for the root because `OnHit` is a root state.
    pAttack->AddTransition(NewLanTransition<CLanAITransition_ShiYuan_OnHit>(root, Id(S::OnHit)));

    ILanAITransition* pCall = Shared<CLanAITransition_ShiYuan_Call>(*this, *pAttack, Id(S::Attack_Call_Seek));
    // One timer object serves both states, and the final false keeps its count from restarting on
    // entry. With a gap of 8, five seconds of chase followed by three of stand-off make the dash
    // due.
    ILanAITransition* pDash = Shared<CLanAITransition_TimeCount>(*this, *pAttack, Id(S::Attack_FlyAttack),
                                                                 pData->Custom_fTimeGapFlyAttack, false);
    ILanAITransition* pFar =
        Shared<CLanAITransition_TimeCount>(*this, *pAttack, Id(S::Attack_Far), pData->Custom_fTimeGapFarAttack, false);
    for (CLanAIState* pState : {trio.pSeek, trio.pConfront}) {
        AddShared(pState, pCall);
        AddShared(pState, pDash);
        AddShared(pState, pFar);
    }
    AddShared(pFlySeek, pCall);
}

// Both groups are cleared because `CLanAITransition_ShiYuan_Call` waits on both; a member left out
// from before would hold back the next call.
void CLanAIFSM_ShiYuan::OnActive() {
    const auto* pData = GetData<CLanAIData_ShiYuan>();
    if (!pData) return;
    ResetCallGroup(pData->Custom_pCallRoot_Liuhuangchong.Get());
    ResetCallGroup(pData->Custom_pCallRoot_Liuhuangchongdead.Get());
}

// A blow broken off calls nothing: the base leaves by the exit at once.
void CLanAIState_ShiYuan_Attack_Call::OnBehaviorFinishCallback(const std::string& /*szName*/) {
    const auto* pData = GetData<CLanAIData_ShiYuan>();
    engine::Node* pApe = transform();
    engine::Node* pRoot = pData ? pData->Custom_pCallRoot_Liuhuangchong.Get() : nullptr;
    if (pRoot && pApe) {
        const CLanFightObj* pFight = FightOf(*this);
        // Exactly one target selects the one-player number. No target, or no fight object, falls
        // to the two-player number along with two or more.
        const bool bOneFoe = pFight && pFight->dicTarget().size() == 1;
        const int nCount = bOneFoe ? pData->Custom_nCallNum_OnePlayer : pData->Custom_nCallNum_TwoPlayer;
        const engine::Vec3 v3Ape = pApe->Position();
        for (int i = 0; i < nCount; ++i) {
            engine::Vec3 v3Point = v3Ape;
            // Points are matched by index and not reused: with four worms and two points, worms 0
            // and 1 take the points and worms 2 and 3 start at the ape. An empty entry in the list
            // also means the ape's position.
            if (i < static_cast<int>(pData->Custom_listSpawnPoint.size()) && pData->Custom_listSpawnPoint[i]) {
                v3Point = pData->Custom_listSpawnPoint[i]->Position();
            }
            if (!IsValidSpawnPoint(v3Point, v3Ape)) v3Point = v3Ape;
            const engine::Vec3 v3Angles{0, 0,
                                        static_cast<float>(engine::RandomInt(0, static_cast<int>(engine::kFullTurn)))};
            PlaceCallMember(pRoot, v3Point, v3Angles);
        }
    }
    // Outside the check above, so the state is left even when there is no group to call from.
    GoToExitState();
}

// The circling blow is started by this class itself in `OnBehaviorFinishCallback`, so it is taken
// off here by name as well. The removal is asked for even if that blow never began.
void CLanAIState_ShiYuan_Attack_Fly::OnBreakOff() {
    CLanAIState_Attack::OnBreakOff();
    RemoveBehaviors(*this, {m_szAttackCircleBehaviorName});
}

void CLanAIState_ShiYuan_Attack_Fly::OnShutDown() {
    CLanAIState_Attack::OnShutDown();
    RemoveBehaviors(*this, {m_szAttackCircleBehaviorName});
}

// A dash that met someone goes on with the circling blow at whoever the ape now fights.
void CLanAIState_ShiYuan_Attack_Fly::OnBehaviorFinishCallback(const std::string& szName) {
    const CLanEntity* pEntity = entity();
    const auto* pApe = pEntity ? pEntity->GetNode().Get<CLanAIFSM_ShiYuan>() : nullptr;
    CLanBehaviorPart* pBehaviors = BehaviorsOf(*this);
    CBehaviorConfig* pCircle = pBehaviors ? pBehaviors->GetBehaviorConfig(m_szAttackCircleBehaviorName) : nullptr;
    // This callback hears the end of both blows, and the name tells them apart. After a dash that
    // met someone it goes on to the circling blow; when that one ends, the name no longer matches
    // and the state is left. Without the name test the circling blow would start itself again, as
    // the hit flag is still set.
    if (szName != AttackBehaviorName() || !pApe || !pApe->m_bFlyAttackHitSucc || !pCircle) return GoToExitState();
    const CLanFightObj* pFight = FightOf(*this);
    if (CLanEntity* pTarget = pFight ? pFight->GetCurTarget() : nullptr) {
        pCircle->Attack_R_pTargetTransform = &pTarget->GetNode();
    }
    // Without a current target, one already held in the configuration is kept; the state gives up
    // only when there is neither.
    if (!pCircle->Attack_R_pTargetTransform) return GoToExitState();
    pBehaviors->SetBehavior(m_szAttackCircleBehaviorName, nullptr, nullptr,
                            {this, &CLanAIState_ShiYuan_Attack_Fly::OnBehaviorBreakOffCallback},
                            {this, &CLanAIState_ShiYuan_Attack_Fly::OnBehaviorFinishCallback}, false);
}

void CLanAITransition_ShiYuan_Call::OnUpdate() {
    const float fNow = engine::Time::SinceSceneLoad();
    // A check at 5.00 makes a frame at 5.06 return here and one at 5.12 go through, which spares
    // walking both groups every frame.
    if (fNow - m_fLastCheckTime <= kCallCheckGap) return;
    m_fLastCheckTime = fNow;
    Tick();
}

// Without the record the call is never due. One active remains object is enough to hold it back,
// even when every worm is away.
bool CLanAITransition_ShiYuan_Call::CheckAchieve() {
    const engine::Node* pApe = transform();
    const auto* pData = pApe ? pApe->Get<CLanAIData_ShiYuan>() : nullptr;
    if (!pData) return false;
    if (AnyActive(pData->Custom_pCallRoot_Liuhuangchong.Get())) return false;
    return !AnyActive(pData->Custom_pCallRoot_Liuhuangchongdead.Get());
}

void CLanAITransition_ShiYuan_OnHit::OnHitCallback(const sLanFightData& pData, const sLanFightResultData& /*pResult*/) {
    // The result plays no part, so the damage done does not matter. `CheckAchieve` returns false
    // for this class, which leaves the firing to this `Trigger`.
    if (pData.nAttackEnum == kFlinchAttackEnum) Trigger();
}

}  // namespace LAN
