/*
 * Runs two kinds of nest that bring out creatures while they fight. The infected nest fights in a
 * single state, where two clocks start spawn behaviours whose trigger callbacks create the
 * creatures and whose finish callbacks restart the clocks. The beetle nest moves between states
 * instead: it hides, idles in the open, calls, and hides again. Its call and hide states share a
 * list kept on the data object, the first adding what it has made and the second checking whether
 * any of it still lives.
 */
#include "ai/creatures/nests.h"

#include <vector>

#include "ai/graph_builder.h"
#include "ai/states/creature_reach.h"
#include "ai/states/patrol_states.h"
#include "ai/transitions.h"
#include "combat/behaviours/behavior_part.h"
#include "combat/entity.h"
#include "combat/fight/fight_obj.h"
#include "engine/base/log.h"
#include "engine/scene/node.h"
#include "engine/scene/schema.h"
#include "engine/scene/time.h"

namespace {

using eFight = IFightObj::eFightObjState;

const std::string kAttackBehavior = "attack";
// This name and "hit" are also written out in the list of noted names in
// CAIFSM_Jiachongchaoxue::OnCreateState; change them together.
const std::string kIdleFightBehavior = "idle_fight";
const std::string kHitBehavior = "hit";

}  // namespace

void CAIData_Ganran_Chaoxue::sSpawnData::Describe(engine::Schema<sSpawnData>& schema) {
    schema.Field("nProp", &sSpawnData::nProp);
    schema.Field("szTemplate", &sSpawnData::szTemplate);
}

void CAIData_Ganran_Chaoxue::Describe(engine::Schema<CAIData_Ganran_Chaoxue>& schema) {
    schema.Inherit<CAIData>();
    schema.Field("Custom_Fight_Template", &CAIData_Ganran_Chaoxue::Custom_Fight_Template);
    schema.Field("Custom_Fight_Gap", &CAIData_Ganran_Chaoxue::Custom_Fight_Gap);
    schema.Field("Custom_Fight_SpawnOffset", &CAIData_Ganran_Chaoxue::Custom_Fight_SpawnOffset);
    schema.Field("Custom_Fight_AttackDist", &CAIData_Ganran_Chaoxue::Custom_Fight_AttackDist);
    schema.Field("Custom_Fight_listTemplate2", &CAIData_Ganran_Chaoxue::Custom_Fight_listTemplate2);
    schema.Field("Custom_Fight_listSpawnPoint", &CAIData_Ganran_Chaoxue::Custom_Fight_listSpawnPoint);
    schema.Field("Custom_Fight_Gap2", &CAIData_Ganran_Chaoxue::Custom_Fight_Gap2);
}

// Custom_listSpawnFightObj has no entry here, because the call state fills it during play.
void CAIData_Jiachongchaoxue::Describe(engine::Schema<CAIData_Jiachongchaoxue>& schema) {
    schema.Inherit<CAIData>();
    schema.Field("Custom_Call_Template", &CAIData_Jiachongchaoxue::Custom_Call_Template);
    schema.Field("Custom_Call_Gap", &CAIData_Jiachongchaoxue::Custom_Call_Gap);
    schema.Field("Custom_Call_HPCount", &CAIData_Jiachongchaoxue::Custom_Call_HPCount);
    schema.Field("Custom_Hide_ExitTime", &CAIData_Jiachongchaoxue::Custom_Hide_ExitTime);
}

void CAIFSM_Ganran_Chaoxue::OnCreateState() {
    using eState = eAIState;
    using G = CAIGraph<eState>;
    if (!GetData<CAIData_Ganran_Chaoxue>()) return;
    G graph(*this);

    graph.State<CAIState_Partrol>(G::Root, eState::Partrol, G::Exit::None(), "stand", "")
        .Initial()
        .To<CAITransition_HaveTarget>(eState::H_Attack);
    graph.State<CAIHState>(G::Root, eState::H_Attack, G::Exit::None())
        .To<CAITransition_EnterFightObjState>(eState::Partrol, eFight::Idle);
    // The only state inside the fight, and without an exit: spawns, flinches and strikes all
    // happen within it, and it ends when the parent's idle transition fires.
    graph
        .State<CAIState_Ganran_Chaoxue_Fight>(G::In(eState::H_Attack), eState::Attack_Fight, G::Exit::None(), "stand",
                                              "hit", "call")
        .Initial();
    // None of the states above is given this name as an argument, so it is noted separately.
    graph.NoteBehaviourName(kAttackBehavior);
}

void CAIFSM_Jiachongchaoxue::OnCreateState() {
    using eState = eAIState;
    using G = CAIGraph<eState>;
    const auto* pData = GetData<CAIData_Jiachongchaoxue>();
    if (!pData) return;
    G graph(*this);
    constexpr G::Scope Fight = G::In(eState::H_Fight);

    // The opening wave and the calls in a fight use the same state class; only the exit differs,
    // patrol here and hiding there.
    graph.State<CAIState_Jiachongchaoxue_Call>(G::Root, eState::InitCall, eState::Partrol).Initial();
    graph.State<CAIState_Partrol>(G::Root, eState::Partrol, G::Exit::None(), "idle", "")
        .To<CAITransition_HaveTarget>(eState::H_Fight);
    graph.State<CAIHState>(G::Root, eState::H_Fight, G::Exit::None())
        .To<CAITransition_EnterFightObjState>(eState::Partrol, eFight::Idle);
    // Two transitions lead to the call, whichever comes first: with the defaults, 500 damage taken
    // or 10 seconds of idling. The state's own code never asks for its exit.
    graph.State<CAIState_Jiachongchaoxue_FightIdle>(Fight, eState::Fight_Idle, eState::Fight_Hide)
        .To<CAITransition_HitTotalValue>(G::At(Fight, eState::Fight_Call), pData->Custom_Call_HPCount)
        .To<CAITransition_TimeCount>(G::At(Fight, eState::Fight_Call), pData->Custom_Call_Gap, true);
    graph.State<CAIState_Jiachongchaoxue_Call>(Fight, eState::Fight_Call, eState::Fight_Hide);
    // Every fight opens in hiding. If the opening wave is already dead the nest comes straight
    // out; if some of it lives, the nest stays down until they die or the time runs out.
    graph.State<CAIState_Jiachongchaoxue_Hide>(Fight, eState::Fight_Hide, eState::Fight_Idle).Initial();
    for (const char* szName : {"call", "idle_fight", "hit", "hide", "hide_keep", "hide_end"})
        graph.NoteBehaviourName(szName);
}

CAIState_Ganran_Chaoxue_Fight::CAIState_Ganran_Chaoxue_Fight(std::string szIdleBehavior, std::string szHitBehavior,
                                                             std::string szSpawnBehavior)
    : CAIState_StandGroundFight(std::move(szIdleBehavior), std::move(szHitBehavior)),
      m_szSpawnBehavior(std::move(szSpawnBehavior)) {}

// Clearing the flags here is what frees a nest whose spawn was broken off in an earlier fight. It
// comes before the base entry, so that IsBusy already answers for the new fight. The clocks are
// left alone.
void CAIState_Ganran_Chaoxue_Fight::OnActive() {
    m_bIsSpawn = false;
    m_bIsSpawn2 = false;
    CAIState_StandGroundFight::OnActive();
}

std::optional<float> CAIState_Ganran_Chaoxue_Fight::AttackDist() const {
    const auto* pData = GetData<CAIData_Ganran_Chaoxue>();
    if (!pData) return std::nullopt;
    return pData->Custom_Fight_AttackDist;
}

// Widens the base's notion of busy with both spawns, so neither spawn can start during the other
// or during whatever the base counts as busy.
bool CAIState_Ganran_Chaoxue_Fight::IsBusy() const {
    return m_bIsSpawn || m_bIsSpawn2 || CAIState_StandGroundFight::IsBusy();
}

// Both clocks run while the nest is busy. When both are due the first spawn goes first; the second waits for it.
void CAIState_Ganran_Chaoxue_Fight::OnUpdate() {
    const auto* pData = GetData<CAIData_Ganran_Chaoxue>();
    if (!pData) return;
    m_fTimeCount += engine::Time::Delta();
    // The clock is not reset here but when the spawn finishes, so an overdue spawn stays due until
    // the nest is free.
    if (!IsBusy() && m_fTimeCount >= pData->Custom_Fight_Gap) StartSpawn(false);
    m_fTimeCount2 += engine::Time::Delta();
    // IsBusy is asked again because the line above may just have started the first spawn.
    if (!IsBusy() && m_fTimeCount2 >= pData->Custom_Fight_Gap2) StartSpawn(true);
    // Comes last, so a due spawn is started before a strike is considered.
    TryStrike();
}

// A spawn broken off by another behaviour keeps its flag, so the nest stays busy until the fight begins anew.
void CAIState_Ganran_Chaoxue_Fight::StartSpawn(bool bSecond) {
    (bSecond ? m_bIsSpawn2 : m_bIsSpawn) = true;
    // The flag is already up at this point, so a finish callback arriving from within SetBehavior
    // would clear it and not be overwritten afterwards.
    CBehaviorPart* pBehaviors = BehaviorsOf(*this);
    if (!pBehaviors) return;
    // Both spawns play the same behaviour; only the callbacks tell them apart, and so decide which
    // creatures appear and which clock and flag are reset.
    if (bSecond) {
        pBehaviors->SetBehavior(m_szSpawnBehavior, nullptr, nullptr, nullptr,
                                {this, &CAIState_Ganran_Chaoxue_Fight::OnSpawn2FinishCallback},
                                {this, &CAIState_Ganran_Chaoxue_Fight::OnSpawn2TriggerCallback}, false);
    } else {
        pBehaviors->SetBehavior(m_szSpawnBehavior, nullptr, nullptr, nullptr,
                                {this, &CAIState_Ganran_Chaoxue_Fight::OnSpawnFinishCallback},
                                {this, &CAIState_Ganran_Chaoxue_Fight::OnSpawnTriggerCallback}, false);
    }
}

// Every tick brings out one creature per fighting member of the target's group; nothing limits how many.
void CAIState_Ganran_Chaoxue_Fight::OnSpawnTriggerCallback(const std::string& /*szName*/,
                                                           const std::string& /*szParam*/) {
    const auto* pData = GetData<CAIData_Ganran_Chaoxue>();
    const IFightObj* pFight = FightOf(*this);
    // The target is looked up at every tick, not when the spawn starts, so a target lost halfway
    // through means the remaining ticks bring out nothing.
    const CEntity* pTarget = pFight ? pFight->GetCurTarget() : nullptr;
    if (!pData || !pTarget) return;
    SpawnBesideFightingGroup(*pTarget, pData->Custom_Fight_Template, pData->Custom_Fight_SpawnOffset);
}

// With no choice to draw from (an empty list, or weights adding up to nothing) the points stay empty; the nest says
// so once.
void CAIState_Ganran_Chaoxue_Fight::OnSpawn2TriggerCallback(const std::string& /*szName*/,
                                                            const std::string& /*szParam*/) {
    const auto* pData = GetData<CAIData_Ganran_Chaoxue>();
    if (!pData) return;
    std::vector<int> listWeight;
    listWeight.reserve(pData->Custom_Fight_listTemplate2.size());
    // The weights keep the order of the choices, so the index drawn below can be used on the list
    // itself. They are relative: with 100 and 300, the second choice is expected three times in
    // four.
    for (const auto& choice : pData->Custom_Fight_listTemplate2) listWeight.push_back(choice.nProp);
    for (const auto& pPoint : pData->Custom_Fight_listSpawnPoint) {
        const engine::Node* pNode = pPoint.Get();
        // A point whose node is gone is passed over without a draw.
        if (!pNode) continue;
        // Each point draws for itself, so several points may bring out the same template in one
        // tick.
        const int nIndex = PickWeightedIndex(listWeight);
        if (nIndex < 0) {
            // std::exchange returns the old value, so only the first failure logs. The flag is not
            // cleared when a fight begins anew.
            if (!std::exchange(m_bLoggedNoChoice, true)) {
                engine::LogWarning("{}: the nest has nothing to bring out at its spawn points",
                                   transform() ? transform()->Path() : std::string());
            }
            // All points draw from the same weights, so once one draw finds no choice there is no
            // use in trying the rest.
            return;
        }
        SpawnFromTemplate(pData->Custom_Fight_listTemplate2[nIndex].szTemplate, pNode->Position(), pNode->Angles());
    }
}

void CAIState_Ganran_Chaoxue_Fight::OnSpawnFinishCallback(const std::string& /*szName*/) {
    PlayIdle();
    // Counting starts over at the end of the spawn, not at its beginning: with a gap of 15 and a
    // behaviour lasting 2 seconds, spawns start at least 17 seconds apart. The other clock is
    // untouched, so a second spawn that fell due meanwhile can follow at once.
    m_fTimeCount = 0;
    m_bIsSpawn = false;
}

void CAIState_Ganran_Chaoxue_Fight::OnSpawn2FinishCallback(const std::string& /*szName*/) {
    PlayIdle();
    m_fTimeCount2 = 0;
    m_bIsSpawn2 = false;
}

// Leaving the fight keeps both clocks, so the next fight picks up where this one stopped.
void CAIState_Ganran_Chaoxue_Fight::OnBreakOff() {
    CAIState_StandGroundFight::OnBreakOff();
    // Takes down a spawn behaviour that may still be playing, as its name is known only to this
    // class and not to the base.
    RemoveBehaviors(*this, {m_szSpawnBehavior});
}

void CAIState_Ganran_Chaoxue_Fight::OnShutDown() {
    // Unlike breaking off, shutting down does forget the time gathered on both clocks.
    m_fTimeCount = 0;
    m_fTimeCount2 = 0;
    CAIState_StandGroundFight::OnShutDown();
    RemoveBehaviors(*this, {m_szSpawnBehavior});
}

void CAIState_Jiachongchaoxue_Call::OnCallTick() {
    // Not const, since the call adds to the list held by the data. The list lives there because
    // the hide state, a separate object, has to read it.
    auto* pData = GetData<CAIData_Jiachongchaoxue>();
    if (!pData || !transform()) return;
    engine::Node* pMade = SpawnFromTemplate(pData->Custom_Call_Template, transform()->Position());
    if (!pMade) return;
    // Inactive children are included, so a creature that has not been switched on yet is
    // remembered too. Later waves are appended to earlier ones.
    for (CFightObj* pFight : pMade->GetAllInChildren<CFightObj>(engine::Inactive::Include))
        pData->Custom_listSpawnFightObj.emplace_back(pFight);
}

void CAIState_Jiachongchaoxue_FightIdle::OnActive() {
    PlayBehavior(*this, kIdleFightBehavior);
    // Subscribed only while this state is active; Leave drops it, so blows taken while calling or
    // hiding cause no flinch.
    if (IFightObj* pFight = FightOf(*this))
        m_subscriptions.Add(*pFight, &IFightObj::onHit, this, &CAIState_Jiachongchaoxue_FightIdle::OnHitCallback);
}

// No busy flag: a blow during a flinch asks for it again, and the running flinch is refreshed.
void CAIState_Jiachongchaoxue_FightIdle::OnHitCallback(const sFightData& /*pFightData*/) {
    if (CBehaviorPart* pBehaviors = BehaviorsOf(*this)) {
        pBehaviors->SetBehavior(kHitBehavior, engine::Any(false), nullptr,
                                {this, &CAIState_Jiachongchaoxue_FightIdle::OnHitBreakOffCallback},
                                {this, &CAIState_Jiachongchaoxue_FightIdle::OnHitFinishCallback}, false);
    }
}

void CAIState_Jiachongchaoxue_FightIdle::OnHitBreakOffCallback(const std::string& /*szName*/) {
    // Leaving the state removes the flinch as well, and a callback may come once another state is
    // running. Without this check it would start the idle behaviour over that state's own.
    if (IsCurrentState(*this)) PlayBehavior(*this, kIdleFightBehavior);
}

void CAIState_Jiachongchaoxue_FightIdle::OnHitFinishCallback(const std::string& /*szName*/) {
    if (IsCurrentState(*this)) PlayBehavior(*this, kIdleFightBehavior);
}

void CAIState_Jiachongchaoxue_FightIdle::Leave() {
    // Either of the two may be playing when the state is left, so both are removed.
    RemoveBehaviors(*this, {kIdleFightBehavior, kHitBehavior});
    m_subscriptions.Clear();
}

void CAIState_Jiachongchaoxue_FightIdle::OnBreakOff() {
    Leave();
}

void CAIState_Jiachongchaoxue_FightIdle::OnShutDown() {
    Leave();
}

void CAIState_Jiachongchaoxue_Hide::OnActive() {
    m_fTimeCount = 0;
    m_bIsEnd = false;
    if (CBehaviorPart* pBehaviors = BehaviorsOf(*this)) {
        pBehaviors->SetBehavior(m_szBehaviorNameHide, nullptr, nullptr, nullptr,
                                {this, &CAIState_Jiachongchaoxue_Hide::OnHideBehaviorFinish}, false);
    }
}

void CAIState_Jiachongchaoxue_Hide::OnHideBehaviorFinish(const std::string& /*szName*/) {
    // Moves from going down to staying down, unless the state was left in the meantime.
    if (IsCurrentState(*this)) PlayBehavior(*this, m_szBehaviorNameKeep);
}

// An empty list, or one whose creatures are all dead, brings the nest out at once.
void CAIState_Jiachongchaoxue_Hide::OnUpdate() {
    const auto* pData = GetData<CAIData_Jiachongchaoxue>();
    // Once coming out has begun, the clock stops and the closing behaviour is not asked for again
    // on every frame.
    if (m_bIsEnd || !pData) return;
    m_fTimeCount += engine::Time::Delta();
    // Staying down needs both time left and a living creature. With a limit of 15, a wave that
    // dies after 4 seconds brings the nest out then; one that survives brings it out at 15.
    if (m_fTimeCount < pData->Custom_Hide_ExitTime && AnyCalledAlive(*pData)) return;
    // Set before the behaviour is requested, so that a break-off reported from within SetBehavior
    // can still clear it.
    m_bIsEnd = true;
    if (CBehaviorPart* pBehaviors = BehaviorsOf(*this)) {
        pBehaviors->SetBehavior(m_szBehaviorNameEnd, nullptr, nullptr,
                                {this, &CAIState_Jiachongchaoxue_Hide::OnEndBreakOffCallback},
                                {this, &CAIState_Jiachongchaoxue_Hide::OnEndFinishCallback}, false);
    }
}

bool CAIState_Jiachongchaoxue_Hide::AnyCalledAlive(const CAIData_Jiachongchaoxue& data) const {
    for (const auto& pCalled : data.Custom_listSpawnFightObj) {
        // A creature that no longer exists counts the same as a dead one. The list spans all
        // waves, so a survivor of an earlier call also keeps the nest down.
        if (const IFightObj* pFight = pCalled.Get(); pFight && !pFight->IsDead()) return true;
    }
    return false;
}

// Broken off, the coming out starts again on the next frame rather than leaving the nest down.
void CAIState_Jiachongchaoxue_Hide::OnEndBreakOffCallback(const std::string& /*szName*/) {
    // The clock keeps its value, so a nest that came out because time ran out is still past the
    // limit on the next update and asks for the behaviour again.
    m_bIsEnd = false;
}

void CAIState_Jiachongchaoxue_Hide::OnEndFinishCallback(const std::string& /*szName*/) {
    // Only a completed coming out leads on, to idling in the fight as the graph sets it.
    GoToExitState();
}

void CAIState_Jiachongchaoxue_Hide::Leave() {
    m_fTimeCount = 0;
    m_bIsEnd = false;
    // Any of the three stages may be playing when the state is left.
    RemoveBehaviors(*this, {m_szBehaviorNameHide, m_szBehaviorNameKeep, m_szBehaviorNameEnd});
}

void CAIState_Jiachongchaoxue_Hide::OnBreakOff() {
    Leave();
}

void CAIState_Jiachongchaoxue_Hide::OnShutDown() {
    Leave();
}
