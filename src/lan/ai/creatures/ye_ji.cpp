/*
 * Builds a graph of three groups, patrolling, hiding and fleeing, for a creature that has no
 * strike state, and runs the moves that take it away from others. The fight object's state picks
 * the group: Idle leads to patrolling, Watching leads from there to hiding, and Fight leads to
 * fleeing. Inside hiding and fleeing the creature stands until somebody comes close in sight or,
 * in a fight, hits it. It then enters a move state, which picks a grid point, starts a behaviour
 * towards it and returns to standing when that behaviour finishes or breaks off.
 */
#include "lan/ai/creatures/ye_ji.h"

#include <vector>

#include "ai/states/creature_reach_impl.h"
#include "engine/base/log.h"
#include "engine/scene/node.h"
#include "engine/scene/schema.h"
#include "lan/ai/behavior_part.h"
#include "lan/ai/creatures/creature_graph.h"
#include "lan/ai/machine/ai_data.h"
#include "lan/ai/machine/ai_transition.h"
#include "lan/ai/states/creature_reach.h"
#include "lan/ai/states/fight_states.h"
#include "lan/ai/states/patrol_states.h"
#include "lan/combat/fight_obj.h"

namespace LAN {

namespace {

using namespace creature_graph;
constexpr float kSightGap = 0.2f;

}  // namespace

void CLanAIFSM_YeJi::OnCreateState() {
    // Its distances shape the whole graph: without them it builds nothing and never moves.
    const auto* pData = GetData<CLanAIData_YeJi>();
    if (!pData) {
        if (!m_bWarnedNoRecord)
            engine::LogWarning("{}: no pheasant record; the creature stays where it is", GetNode().Path());
        m_bWarnedNoRecord = true;
        return;
    }
    using S = eAIState;
    const float fTrigger = pData->Flee_fDistTriggerWalkAway;
    ILanAIFSM& root = *this;

    auto* pNormal = AddNewLanState<CLanAIHState>(root, Id(S::H_Normal), -1);
    if (pNormal) {
        auto* pPartrol = AddNewLanState<CLanAIState_PartrolTickFindTarget>(*pNormal, Id(S::Normal_Partrol), -1, "stand",
                                                                           "walk", kSearchGap, true, true);
        pNormal->SetInitializeState(pPartrol);
        pNormal->AddTransition(
            NewLanTransition<CLanAITransition_EnterFightObjState>(root, Id(S::H_Flee), eFight::Fight));
        pNormal->AddTransition(
            NewLanTransition<CLanAITransition_EnterFightObjState>(root, Id(S::H_Hide), eFight::Watching));
    }

    auto* pHide = AddNewLanState<CLanAIHState>(root, Id(S::H_Hide), -1);
    if (pHide) {
        auto* pIdle = AddNewLanState<CLanAIState_SetBehavior>(*pHide, Id(S::Hide_Idle), -1, "stand", false);
        // The second id is the state the move exits to, so a finished walk-off stands again and
        // can be triggered anew.
        AddNewLanState<CLanAIState_YeJi_Hide>(*pHide, Id(S::Hide_WalkAway), Id(S::Hide_Idle), "walkaway");
        pHide->SetInitializeState(pIdle);
        if (pIdle)
            pIdle->AddTransition(
                NewLanTransition<CLanAITransition_WatchingDistLOS>(*pHide, Id(S::Hide_WalkAway), fTrigger, kSightGap));
        // These two transitions sit on the group, so they end the standing and the walk-off alike.
        pHide->AddTransition(
            NewLanTransition<CLanAITransition_EnterFightObjState>(root, Id(S::H_Normal), eFight::Idle));
        pHide->AddTransition(NewLanTransition<CLanAITransition_EnterFightObjState>(root, Id(S::H_Flee), eFight::Fight));
    }

    auto* pFlee = AddNewLanState<CLanAIHState>(root, Id(S::H_Flee), -1);
    if (pFlee) {
        auto* pIdle = AddNewLanState<CLanAIState_SetBehavior>(*pFlee, Id(S::Flee_Idle), -1, "stand", false);
        AddNewLanState<CLanAIState_YeJi_Flee>(*pFlee, Id(S::Flee_RunAway), Id(S::Flee_Idle), "run");
        auto* pWalkAway =
            AddNewLanState<CLanAIState_YeJi_Flee>(*pFlee, Id(S::Flee_WalkAway), Id(S::Flee_Idle), "walkaway");
        pFlee->SetInitializeState(pIdle);
        if (pIdle) {
            pIdle->AddTransition(NewLanTransition<CLanAITransition_OnHit>(*pFlee, Id(S::Flee_RunAway)));
            pIdle->AddTransition(
                NewLanTransition<CLanAITransition_TargetDistLOS>(*pFlee, Id(S::Flee_WalkAway), fTrigger, kSightGap));
        }
        // A hit turns a walk-off into a run; the run has no such transition, so a further hit does
        // not restart it.
        if (pWalkAway) pWalkAway->AddTransition(NewLanTransition<CLanAITransition_OnHit>(*pFlee, Id(S::Flee_RunAway)));
        // The group is left when the fight falls back to Idle; Watching does not lead from here to
        // hiding.
        pFlee->AddTransition(
            NewLanTransition<CLanAITransition_EnterFightObjState>(root, Id(S::H_Normal), eFight::Idle));
    }
    SetInitializeState(pNormal);
}

// The point is chosen once, on entry, and is not drawn again if the other moves meanwhile. Without
// a reference, record or radius no behaviour starts, so no callback ends the state and only a
// transition leads out of it.
void CLanAIState_YeJi_Move::OnActive() {
    const CLanEntity* pReference = Reference();
    if (!pReference) return;
    CLanBehaviorPart* pBehaviors = BehaviorsOf(*this);
    // A behaviour missing from the configuration could never finish, so the state leaves at once
    // instead of waiting.
    if (!pBehaviors || !pBehaviors->GetBehaviorConfig(m_szBehaviorName)) return GoToExitState();
    const CLanAIData* pData = GetData();
    const CLanEntity* pSelf = EntityOf(*this);
    if (!pData || !pSelf) return;
    const float fRadius = DrawRadius();
    if (fRadius == 0) return;

    const engine::Vec3 v3Reference = pReference->GetNode().Position();
    // A flee looks for cells about the creature, a hide about the watcher: a drawn radius of 5 is
    // applied around its own position in the first case and around the one watching it in the
    // second.
    const engine::Vec3 v3Centre = CentredOnItself() ? pSelf->GetNode().Position() : v3Reference;
    const CNavmeshPointFinder::IsValidPosDelegate isValid = [this](engine::Vec3 v3Pos) { return IsValidPos(v3Pos); };
    const engine::Vec3 v3Point = creature_reach::GridFleePoint(*pData, FootprintOf(*this), v3Reference, v3Centre,
                                                               fRadius, isValid, CentredOnItself());
    // The point has to be in place before SetBehavior starts the move.
    AimMove(*this, m_szBehaviorName, v3Point, nullptr, 0);
    // A stun that breaks the move off would leave the pheasant standing in this state for good: a break-off that
    // this state did not ask for ends the move as arriving would.
    pBehaviors->SetBehavior(m_szBehaviorName, nullptr, nullptr, {this, &CLanAIState_YeJi_Move::OnForeignBreakOff},
                            {this, &CLanAIState_YeJi_Move::OnFinishCallback}, false);
}

void CLanAIState_YeJi_Move::OnFinishCallback(const std::string& /*szBehaviorName*/) {
    GoToExitState();
}

void CLanAIState_YeJi_Move::OnForeignBreakOff(const std::string& /*szBehaviorName*/) {
    GoToExitState();
}

bool CLanAIState_YeJi_Move::IsValidPos(engine::Vec3 v3Pos) const {
    const CLanFightObj* pFight = FightOf(*this);
    return creature_reach::InsideTerritory(pFight ? pFight->pTerritory.Get() : nullptr, v3Pos);
}

void CLanAIState_YeJi_Move::OnBreakOff() {
    RemoveBehaviors(*this, {m_szBehaviorName});
}

void CLanAIState_YeJi_Move::OnShutDown() {
    RemoveBehaviors(*this, {m_szBehaviorName});
}

CLanEntity* CLanAIState_YeJi_Flee::Reference() const {
    const CLanFightObj* pFight = FightOf(*this);
    return pFight ? pFight->GetCurTarget() : nullptr;
}

float CLanAIState_YeJi_Flee::DrawRadius() const {
    const auto* pData = GetData<CLanAIData_YeJi>();
    return pData ? pData->Flee_fDistRunAway.Draw() : 0.0f;
}

// The watched entity takes the place that the fight target has in a flee. Null, as when there is
// no fight object, makes OnActive start nothing.
CLanEntity* CLanAIState_YeJi_Hide::Reference() const {
    const CLanFightObj* pFight = FightOf(*this);
    return pFight ? pFight->GetCurWatching() : nullptr;
}

float CLanAIState_YeJi_Hide::DrawRadius() const {
    const auto* pData = GetData<CLanAIData_YeJi>();
    return pData ? pData->Flee_fDistWalkAway.Draw() : 0.0f;
}

}  // namespace LAN
