/*
 * Runs the mutant deer: three states, with roaming as the hub, walking off when watched and
 * running when fought. The fight object drives it twice over, through the transitions that read
 * its state and through the events the machine hears to add the hit buff and turn the head. Both
 * ways of moving away share one base, which picks a point inside the territory, starts the
 * behavior and leaves by the exit when it ends. The flight also keeps a one-second countdown that
 * forces the fight to end. Subscriptions are cleared before they are made anew and again on
 * shut-down and release.
 */
#include "lan/ai/creatures/lu_bian_yi.h"

#include <vector>

#include <glm/geometric.hpp>

#include "ai/states/creature_reach_impl.h"
#include "engine/base/log.h"
#include "engine/scene/node.h"
#include "engine/scene/schema.h"
#include "engine/scene/time.h"
#include "lan/ai/behavior_part.h"
#include "lan/ai/creatures/creature_graph.h"
#include "lan/ai/machine/ai_data.h"
#include "lan/ai/machine/ai_transition.h"
#include "lan/ai/states/creature_reach.h"
#include "lan/ai/states/patrol_states.h"
#include "lan/combat/buff_part.h"
#include "lan/combat/fight_data.h"
#include "lan/entities/auto_look_at.h"

namespace LAN {

namespace {

using namespace creature_graph;
/// Seconds after the flight begins, or after a later blow, until it drops out of the fight.
constexpr float kQuitFightTime = 1;

}  // namespace

void CLanAIFSM_Lu_BianYi::OnCreateState() {
    // A deer without a head that turns still roams and runs; it only never looks at anyone.
    if (CLanAutoLookAt* pLookAt = autoLookAt()) {
        pLookAt->SubLookAt();
    } else if (!m_bWarnedNoLookAt) {
        // Keeps the warning to one per machine, however often the states are created.
        m_bWarnedNoLookAt = true;
        engine::LogWarning("{}: the deer has no head to turn", GetNode().Path());
    }
    const CLanEntity* pEntity = entity();
    if (!GetData<CLanAIData_Lu_BianYi>() || !pEntity || !pEntity->fightObj) return;
    using S = eAIState;
    ILanAIFSM& root = *this;
    auto* pPartrol = AddNewLanState<CLanAIState_PartrolTickFindTarget>(root, Id(S::Partrol), -1, "stand", "walk",
                                                                       kSearchGap, true, true);
    SetInitializeState(pPartrol);
    auto* pHide = AddNewLanState<CLanAIState_Lu_BianYi_Hide>(root, Id(S::Hide), Id(S::Partrol), "walkaway");
    AddNewLanState<CLanAIState_Lu_BianYi_Flee>(root, Id(S::Flee), Id(S::Partrol), "run");
    if (pPartrol) {
        // Roaming leaves through these two transitions: a fight leads to the run, being in the
        // Watching state to the walk.
        pPartrol->AddTransition(
            NewLanTransition<CLanAITransition_EnterFightObjState>(root, Id(S::Flee), eFight::Fight));
        pPartrol->AddTransition(
            NewLanTransition<CLanAITransition_EnterFightObjState>(root, Id(S::Hide), eFight::Watching));
    }
    // An attack during the walk turns it into a run at once, without waiting for the walk to end.
    // Flee gets no transition here and leaves by its exit.
    if (pHide)
        pHide->AddTransition(NewLanTransition<CLanAITransition_EnterFightObjState>(root, Id(S::Flee), eFight::Fight));
}

void CLanAIFSM_Lu_BianYi::OnActive() {
    // A second activation without a shut-down between would otherwise hear each blow twice and add
    // the buff twice.
    Unsubscribe();
    CLanEntity* pEntity = entity();
    CLanFightObj* pFight = pEntity ? pEntity->fightObj.Get() : nullptr;
    if (!pFight) return;
    m_pSubscribed = pFight;
    m_heard.Add(*pFight, &CLanFightObj::onHitSucc, this, &CLanAIFSM_Lu_BianYi::OnHitCallback);
    m_heard.Add(*pFight, &CLanFightObj::onStateEnter, this, &CLanAIFSM_Lu_BianYi::OnStateEnter);
}

void CLanAIFSM_Lu_BianYi::OnShutDown() {
    Unsubscribe();
}

// Destroyed without a shut-down, it leaves no handler behind either.
void CLanAIFSM_Lu_BianYi::OnRelease() {
    Unsubscribe();
}

void CLanAIFSM_Lu_BianYi::Unsubscribe() {
    m_pSubscribed = nullptr;
    m_heard.Clear();
}

// Buff blows count as well.
void CLanAIFSM_Lu_BianYi::OnHitCallback(const sLanFightData& pFightData, const sLanFightResultData& /*pResultData*/) {
    const auto* pData = GetData<CLanAIData_Lu_BianYi>();
    CLanEntity* pEntity = entity();
    CLanBuffPart* pBuffs = pEntity ? pEntity->buffPart.Get() : nullptr;
    if (!pData || !pBuffs) return;
    // Each blow heard asks for the buff again; what a repeated buff does is up to the buff part.
    pBuffs->AddBuff(pData->Custom_nHitBuff, static_cast<std::uint64_t>(pFightData.UID));
}

// Idle lets the head go, Fight turns it to the current target and Watching to the one being
// watched. In another state, or with nobody to look at, the head is left as it was.
void CLanAIFSM_Lu_BianYi::OnStateEnter(CLanFightObj::eFightObjState eState) {
    CLanAutoLookAt* pLookAt = autoLookAt();
    const CLanFightObj* pFight = m_pSubscribed.Get();
    if (!pLookAt || !pFight) return;
    if (eState == eFight::Idle) return pLookAt->UnSubLookAt();
    const CLanEntity* pLookAtEntity = nullptr;
    if (eState == eFight::Fight) pLookAtEntity = pFight->GetCurTarget();
    if (eState == eFight::Watching) pLookAtEntity = pFight->GetCurWatching();
    if (!pLookAtEntity) return;
    // Idle may have ended the subscription, so it is taken again before the new object is set.
    pLookAt->SubLookAt();
    pLookAt->setLookObj(&pLookAtEntity->GetNode());
}

// The centre is the caller's choice: the flight passes its attacker's position, the walk the
// deer's own. False means that the record, the entity or the behavior part is missing and that no
// move was started.
bool CLanAIState_Lu_BianYi_Move::StartMove(engine::Vec3 v3Centre, float fRadius) {
    const CLanAIData* pData = GetData();
    const CLanEntity* pSelf = EntityOf(*this);
    CLanBehaviorPart* pBehaviors = BehaviorsOf(*this);
    if (!pData || !pSelf || !pBehaviors) return false;
    const CNavmeshPointFinder::IsValidPosDelegate isValid = [this](engine::Vec3 v3Pos) { return IsValidPos(v3Pos); };
    const engine::Vec3 v3Point = creature_reach::GridFleePoint(*pData, FootprintOf(*this), pSelf->GetNode().Position(),
                                                               v3Centre, fRadius, isValid, false);
    // The aim is set first, so that the behavior starts with its destination known.
    AimMove(*this, m_szBehaviorName, v3Point, nullptr, 0);
    // A stun that breaks the move off would leave it in this state for good: that ends the move as arriving would.
    pBehaviors->SetBehavior(m_szBehaviorName, nullptr, nullptr,
                            {this, &CLanAIState_Lu_BianYi_Move::OnMoveFinishCallback},
                            {this, &CLanAIState_Lu_BianYi_Move::OnMoveFinishCallback}, false);
    return true;
}

bool CLanAIState_Lu_BianYi_Move::IsValidPos(engine::Vec3 v3Pos) const {
    const CLanFightObj* pFight = FightOf(*this);
    return creature_reach::InsideTerritory(pFight ? pFight->pTerritory.Get() : nullptr, v3Pos);
}

// For both the run and the walk the exit is Partrol, as set in OnCreateState.
void CLanAIState_Lu_BianYi_Move::OnMoveFinishCallback(const std::string& /*szBehaviorName*/) {
    GoToExitState();
}

void CLanAIState_Lu_BianYi_Move::OnBreakOff() {
    RemoveBehaviors(*this, {m_szBehaviorName});
}

void CLanAIState_Lu_BianYi_Move::OnShutDown() {
    RemoveBehaviors(*this, {m_szBehaviorName});
}

void CLanAIState_Lu_BianYi_Flee::OnActive() {
    m_bStanding = false;
    const CLanFightObj* pFight = FightOf(*this);
    const CLanEntity* pTarget = pFight ? pFight->GetCurTarget() : nullptr;
    if (!pTarget) return StandAndWait();
    // Clears the handler of an earlier stay, so that a blow is not heard twice.
    Unsubscribe();
    m_heard.Add(*FightOf(*this), &CLanFightObj::onHitSucc, this, &CLanAIState_Lu_BianYi_Flee::OnHit);
    const CLanBehaviorPart* pBehaviors = BehaviorsOf(*this);
    // Without a run behavior no move could end and take the deer out of this state, so it leaves
    // at once.
    if (!pBehaviors || !pBehaviors->GetBehaviorConfig(m_szBehaviorName)) return GoToExitState();
    const auto* pData = GetData<CLanAIData_Lu_BianYi>();
    const float fRadius = pData ? pData->Flee_fDistRunAway.Draw() : 0.0f;
    // A missing record counts as a radius of 0, and with no distance to run the deer stands
    // instead.
    if (fRadius <= 0) return StandAndWait();
    if (!StartMove(pTarget->GetNode().Position(), fRadius)) return StandAndWait();
    // A count below kQuitFightTime means that the countdown is running; at or above it, the
    // countdown is spent.
    m_fQuitFightCount = 0;
}

// With nobody to run from, or nowhere to run, it stands where it is, drops out of the fight a second later and goes
// back to roaming, rather than standing in this state for good.
void CLanAIState_Lu_BianYi_Flee::StandAndWait() {
    m_bStanding = true;
    m_fQuitFightCount = 0;
    PlayBehavior(*this, "stand");
}

// Ends the fight once per countdown. With frames of 0.4 seconds the count goes 0.4, 0.8, 1.2: the
// third frame forces the fight to end, and later frames return at the first line until a blow sets
// the count back to 0.
void CLanAIState_Lu_BianYi_Flee::OnUpdate() {
    if (m_fQuitFightCount >= kQuitFightTime) return;
    m_fQuitFightCount += engine::Time::Delta();
    if (m_fQuitFightCount < kQuitFightTime) return;
    if (CLanFightObj* pFight = FightOf(*this)) pFight->ForceQuitFight();
    // A running deer leaves when its move ends; a standing one has no move to wait for, so it
    // leaves here.
    if (m_bStanding) GoToExitState();
}

void CLanAIState_Lu_BianYi_Flee::OnHit(const sLanFightData& /*pFightData*/,
                                       const sLanFightResultData& /*pResultData*/) {
    // Only a spent countdown starts again, so blows cannot put off the end of the fight. A blow at
    // 0.4 seconds changes nothing and the fight still ends at 1; a blow at 1.5 starts a new
    // second, which ends at about 2.5.
    if (m_fQuitFightCount >= kQuitFightTime) m_fQuitFightCount = 0;
}

void CLanAIState_Lu_BianYi_Flee::Unsubscribe() {
    m_heard.Clear();
}

void CLanAIState_Lu_BianYi_Flee::OnBreakOff() {
    Unsubscribe();
    // The base version must still run, since it takes the run behavior off.
    CLanAIState_Lu_BianYi_Move::OnBreakOff();
}

void CLanAIState_Lu_BianYi_Flee::OnShutDown() {
    Unsubscribe();
    CLanAIState_Lu_BianYi_Move::OnShutDown();
}

void CLanAIState_Lu_BianYi_Flee::OnRelease() {
    Unsubscribe();
}

void CLanAIState_Lu_BianYi_Hide::OnActive() {
    const CLanFightObj* pFight = FightOf(*this);
    const CLanEntity* pSelf = EntityOf(*this);
    if (!pFight || !pSelf || !pFight->GetCurWatching()) return;
    const CLanBehaviorPart* pBehaviors = BehaviorsOf(*this);
    // Lacking the walk behavior, it goes straight back to roaming, as no finished move would take
    // it there.
    if (!pBehaviors || !pBehaviors->GetBehaviorConfig(m_szBehaviorName)) return GoToExitState();
    const auto* pData = GetData<CLanAIData_Lu_BianYi>();
    const float fRadius = pData ? pData->Flee_fDistWalkAway.Draw() : 0.0f;
    if (fRadius <= 0) return;
    // The search is centred on the deer itself, so the drawn radius bounds the walk from where it
    // stands now.
    StartMove(pSelf->GetNode().Position(), fRadius);
}

}  // namespace LAN
