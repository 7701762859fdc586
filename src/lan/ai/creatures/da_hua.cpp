/*
 * Builds the graphs of a rooted flower and of the small flowers it calls out, and holds the two
 * fight states that only the great one uses. Both graphs stand on `AddRoamAndFight` with "stand"
 * for each move. In the great flower's fight the stand-off is the hub: strike, call and recovery
 * all exit to it, and its timers lead to the last two. The call switches on inactive children of
 * the record's call group, and the recovery ends in a buff.
 */
#include "lan/ai/creatures/da_hua.h"

#include "core/navmesh_util.h"
#include "engine/base/random.h"
#include "engine/scene/node.h"
#include "engine/scene/schema.h"
#include "lan/ai/behavior_part.h"
#include "lan/ai/creatures/creature_graph.h"
#include "lan/ai/machine/ai_data.h"
#include "lan/ai/states/call_states.h"
#include "lan/ai/states/creature_reach.h"
#include "lan/combat/buff_part.h"

namespace LAN {

namespace {

using namespace creature_graph;

/// On the ground and in sight of the caller.
bool IsUsableTarget(const engine::Node& target, const engine::Node& caller) {
    // Both tests use the flat position, without height.
    const engine::Vec2 v2Target{target.Position()};
    return CNavmeshUtil::PointIsOnNavmesh(v2Target) &&
           CNavmeshUtil::CheckLOS(v2Target, engine::Vec2{caller.Position()});
}

}  // namespace

// Every move it is given is its stand: it never leaves its root.
void CLanAIFSM_DaHua::OnCreateState() {
    const auto* pData = GetData<CLanAIData_DaHua>();
    if (!pData) return;
    using S = eAIState;
    CLanAIHState* pAttack =
        AddRoamAndFight(*this, RoamIds<S>(), {.szStand = "stand", .szWalk = "stand", .szRun = "stand"});
    if (!pAttack) return;
    const int nConfront = Id(S::Attack_Confront);
    auto* pStrike = AddNewLanState<CLanAIState_Attack>(*pAttack, Id(S::Attack_Attack), nConfront, "attack", true);
    auto* pConfront = AddNewLanState<CLanAIState_IdleConfront>(*pAttack, nConfront, Id(S::Attack_Attack), "stand",
                                                               pData->Custom_fDiCiTimeGap);
    AddNewLanState<CLanAIState_DaHua_Recover>(*pAttack, Id(S::Attack_Recover), nConfront, "recover");
    AddNewLanState<CLanAIState_DaHua_Attack_Call>(*pAttack, Id(S::Attack_Call), nConfront, "attack_call", false);
    pAttack->SetInitializeState(pStrike);
    // Both counters run on across the visits to the stand; when both are due at once the call is left for the rest.
    if (pConfront) {
        pConfront->AddTransition(NewLanTransition<CLanAITransition_TimeCount>(*pAttack, Id(S::Attack_Call),
                                                                              pData->Custom_fCallTimeGap, false));
        // `Custom_fThrowTimeGap` times the recovery; this graph has no throw. One state holds both
        // timers, so they need no sharing between states as the boars' timers do.
        pConfront->AddTransition(NewLanTransition<CLanAITransition_TimeCount>(*pAttack, Id(S::Attack_Recover),
                                                                              pData->Custom_fThrowTimeGap, false));
    }
}

void CLanAIFSM_XiaoHua::OnCreateState() {
    using S = eAIState;
    ILanAIFSM& root = *this;
    CLanAIHState* pAttack =
        AddRoamAndFight(*this, RoamIds<S>(), {.szStand = "stand", .szWalk = "stand", .szRun = "stand"});
    // Replaces the roaming that `AddRoamAndFight` has just made the first state, so it has to come
    // after it. Standing before the null check, it lets the flower come out even when there is no
    // fight group.
    SetInitializeState(AddNewLanState<CLanAIState_SetBehavior>(root, Id(S::Spawn), Id(S::H_Partrol), "spawn", true));
    if (!pAttack) return;
    AddNewLanState<CLanAIState_Attack>(*pAttack, Id(S::Attack_Attack), Id(S::Attack_Confront), "attack", false);
    // The fight opens with the stand-off, and stand-off and strike lead to each other with no
    // chase between them.
    pAttack->SetInitializeState(AddNewLanState<CLanAIState_Confront>(
        *pAttack, Id(S::Attack_Confront), Id(S::Attack_Attack), "warning", "move_yunjiasu", "move_pingyi"));
}

// Counts the children that are active in the hierarchy, so one switched on under an inactive
// parent does not count. With a limit of 3, two out gives false and three gives true. A group that
// was found implies a record, which is why `pData` is not tested again.
bool CLanAIState_DaHua_Attack_Call::AchieveLimit() const {
    const auto* pData = GetData<CLanAIData_DaHua>();
    const engine::Node* pParent = pData ? pData->Custom_Call_Parent.Get() : nullptr;
    if (!pParent) return false;
    int nOut = 0;
    for (const engine::Node* pChild : pParent->Children()) nOut += pChild->IsActiveInHierarchy() ? 1 : 0;
    return nOut >= pData->Custom_nCallNumLimit;
}

// One small flower for each foe, in the order of their ids; a foe that is no longer here calls none.
void CLanAIState_DaHua_Attack_Call::OnBehaviorFinishCallback(const std::string& /*szName*/) {
    const auto* pData = GetData<CLanAIData_DaHua>();
    engine::Node* pParent = pData ? pData->Custom_Call_Parent.Get() : nullptr;
    engine::Node* pFlower = transform();
    const CLanFightObj* pFight = FightOf(*this);
    if (!pParent || !pFlower || !pFight) return GoToExitState();
    const float fOffset = pData->Custom_Fight_SpawnOffset;
    for (const auto& [UID, node] : pFight->dicTarget()) {
        const CLanEntity* pTarget = node.pEntity.Get();
        if (!pTarget) continue;
        const engine::Node& target = pTarget->GetNode();
        const bool bUsable = IsUsableTarget(target, *pFlower);
        for (engine::Node* pChild : pParent->Children()) {
            // Asked again before each child, as every flower switched on raises the count. With a
            // limit of 3, two already out and three foes, the first foe gets a flower and the call
            // ends at the second.
            if (AchieveLimit()) return GoToExitState();
            if (pChild->IsActiveSelf()) continue;
            if (bUsable) {
                const engine::Vec2 v2Off = engine::RandomInSquare(fOffset);
                pChild->SetLocalAngles(target.Angles());
                // The offset lies in the plane, so the flower keeps its foe's height.
                pChild->SetPosition(target.Position() + engine::Vec3{v2Off, 0});
            } else {
                pChild->SetLocalAngles(pFlower->Angles());
                pChild->SetPosition(pFlower->Position());
            }
            // Switched on last, so that whatever wakes with the flower finds it already in place.
            // The break then moves on to the next foe; when no inactive child is left, the foe
            // gets none.
            pChild->SetActive(true);
            break;
        }
    }
    GoToExitState();
}

void CLanAIState_DaHua_Recover::OnActive() {
    CLanBehaviorPart* pBehaviors = BehaviorsOf(*this);
    if (!pBehaviors) return;
    // Both ways the recovery can end lead to the exit state: broken off without the buff, finished
    // with it.
    pBehaviors->SetBehavior(m_szHideBehaviorName, nullptr, nullptr, {this, &CLanAIState_DaHua_Recover::OnHideBrokenOff},
                            {this, &CLanAIState_DaHua_Recover::OnHideCallBack}, false);
}

void CLanAIState_DaHua_Recover::OnHideCallBack(const std::string& /*szName*/) {
    const auto* pData = GetData<CLanAIData_DaHua>();
    CLanEntity* pEntity = entity();
    if (!pData) return;
    // Without a buff part only the buff is left out; the rest still ends.
    if (CLanBuffPart* pBuffs = pEntity ? pEntity->buffPart.Get() : nullptr) {
        pBuffs->AddBuff(pData->Custom_nHideAddBuffID, pEntity);
    }
    GoToExitState();
}

void CLanAIState_DaHua_Recover::OnHideBrokenOff(const std::string& /*szName*/) {
    GoToExitState();
}

// Runs whether the state is broken off or shut down. The recovery is removed by name before the
// stand is played, so leaving halfway does not keep it on.
void CLanAIState_DaHua_Recover::Leave() {
    if (!GetData<CLanAIData_DaHua>()) return;
    RemoveBehaviors(*this, {m_szHideBehaviorName});
    PlayBehavior(*this, "stand");
}

}  // namespace LAN
