/*
 * Runs a state machine over the states in m_listState, with m_pCurState pointing at the current
 * one. A launch collects and hides the objects of the states, picks the start state without
 * entering it, and then wakes it through Active. After that, Trigger asks the current state for a
 * way out, and GotoTargetState carries out the move: exit, save, hide, enter, announce. Enabling
 * and disabling the node wake the machine and put it to sleep in the same state.
 */
#include "story/fsm/fsm_part.h"

#include <algorithm>

#include "combat/entity_parts.h"
#include "core/events.h"
#include "core/game_system.h"
#include "engine/animation/animator.h"
#include "engine/base/log.h"
#include "engine/base/scope_exit.h"
#include "engine/scene/node.h"
#include "engine/scene/schema.h"
#include "story/fsm/fsm_rules.h"
#include "story/fsm/fsm_system.h"

namespace {

/// Deeper than this, states that move the machine on as they are entered are going round in a ring.
constexpr int kMaxNestedMoves = 32;

}  // namespace

void CFSMPart::Describe(engine::Schema<CFSMPart>& schema) {
    schema.Field("m_listState", &CFSMPart::m_listState);
    schema.Field("m_bSaveToDB", &CFSMPart::m_bSaveToDB);
    schema.Field("m_bSaveToServer", &CFSMPart::m_bSaveToServer);
    schema.Method("Trigger", &CFSMPart::Trigger);
    schema.Method("GotoTargetState", &CFSMPart::GotoTargetState);
    schema.Method("GotoDefaultState", &CFSMPart::GotoDefaultState);
    schema.Method("GotoEndState", &CFSMPart::GotoEndState);
}

void CFSMPart::FindFaults(std::vector<std::string>& faults) const {
    const auto HasState = [this](int nStateID) {
        return std::ranges::find(m_listState, nStateID, &CFSMState::nStateID) != m_listState.end();
    };
    for (auto state = m_listState.begin(); state != m_listState.end(); ++state) {
        // Searches just the states before this one and gets `state` itself back when none matches,
        // so the first holder of an id is not reported. With ids 1, 2, 1 there is one fault,
        // raised at the third entry.
        if (std::ranges::find(m_listState.begin(), state, state->nStateID, &CFSMState::nStateID) != state) {
            faults.push_back(fmt::format("two states have the id {}", state->nStateID));
        }
        for (const CFSMState::sFSMTransition& transition : state->listNextState) {
            if (!HasState(transition.nNextStateID)) {
                faults.push_back(fmt::format("state {} leads to state {}, which the machine lacks", state->nStateID,
                                             transition.nNextStateID));
            }
        }
    }
}

int CFSMPart::GetCustomID() const {
    const CEntity* pEntity = entity();
    return EntityParts::CustomIDOf(pEntity);
}

void CFSMPart::Trigger(int nParam) {
    if (m_pCurState) m_pCurState->Trigger(nParam);
}

void CFSMPart::GotoTargetState(int nTargetStateID) {
    CFSMState* found = FSMRules::FindState(m_listState, nTargetStateID);
    if (!found || !MayMove()) return;
    ++m_nMoveDepth;
    // The depth drops when the function returns, after FinishMove, so moves made by listeners of
    // the change count as nested too.
    const engine::ScopeExit leave([this] { --m_nMoveDepth; });

    // A machine whose saved state is gone has nothing to leave.
    const int nOldStateID = GetCurrentStateID();
    if (m_pCurState) m_pCurState->Exit();
    m_pCurState = found;
    // Saved before Enter, because entering may move on at once. If entering 2 leads to 3, the
    // saves run 2, then 3; saving after Enter would leave 2 as the last one written.
    if (m_bSaveToDB) SaveState(nTargetStateID);
    // Clears the objects of all states, so that Enter has just its own to show.
    HideAllObjects();
    found->Enter();
    FinishMove(nOldStateID, nTargetStateID);
}

bool CFSMPart::MayMove() {
    // Up to 32 moves can be open inside one another; the next is refused and the machine stays
    // where it is. The error is logged once per machine, however often this happens.
    if (m_nMoveDepth < kMaxNestedMoves) return true;
    if (!std::exchange(m_bLoopReported, true)) {
        engine::LogError("The states of the machine on {} move it on in a ring; it stops in state {}", GetNode().Path(),
                         GetCurrentStateID());
    }
    return false;
}

void CFSMPart::SaveState(int nStateID) {
    const auto& pSystem = Systems().FSMSystem;
    if (!pSystem) return;
    if (CFSMSystemData* pData = pSystem->GetData(GetCustomID())) pData->SetState(nStateID);
}

// Runs once Enter has returned, so a nested move announces itself first: if entering 2 from 1
// leads to 3, listeners hear 2 to 3, then 1 to 2. The current state may therefore already differ
// from nNewStateID.
void CFSMPart::FinishMove(int nOldStateID, int nNewStateID) {
    Events::Fire(eMSG::FSM_ChangeState, eMSG::sFSM_ChangeState{GetCustomID(), nOldStateID, nNewStateID});
    onChangeState(this, nOldStateID, nNewStateID);
    if (nNewStateID == m_nEndState) onEnterEndState(this, nNewStateID);
}

void CFSMPart::GotoDefaultState() {
    // Does nothing when already there, whereas GotoTargetState with the current id would leave the
    // state and enter it again.
    if (!m_listState.empty() && m_pCurState != &m_listState.front()) GotoTargetState(m_listState.front().nStateID);
}

void CFSMPart::GotoEndState() {
    if (!m_listState.empty() && m_pCurState != &m_listState.back()) GotoTargetState(m_listState.back().nStateID);
}

int CFSMPart::GetCurrentStateID() const {
    return m_pCurState ? m_pCurState->nStateID : 0;
}

bool CFSMPart::IsDefaultState() const {
    return m_pCurState && !m_listState.empty() && m_pCurState->nStateID == m_listState.front().nStateID;
}

bool CFSMPart::IsEndState() const {
    return m_pCurState && m_pCurState->nStateID == m_nEndState;
}

void CFSMPart::Active() {
    if (m_bActive) return;
    // Set before the state's calls run, so a call to Active from within them returns at once.
    m_bActive = true;
    if (!m_pCurState) return;
    HideAllObjects();
    m_pCurState->Active();
    // Waking up may itself have moved the machine on.
    for (const auto& pObject : m_pCurState->listEnableGameobj) {
        if (engine::Node* pNode = pObject.Get(); pNode && !pNode->IsActiveSelf()) pNode->SetActive(true);
    }
}

void CFSMPart::ShutDown() {
    if (!m_bActive) return;
    m_bActive = false;
    if (m_pCurState) m_pCurState->ShutDown();
}

void CFSMPart::OnSubscribed() {
    m_nEndState = m_listState.empty() ? 0 : m_listState.back().nStateID;
    // Code may move the machine before its scene has launched it.
    for (CFSMState& state : m_listState) state.Init(this);
}

void CFSMPart::OnEnabled() {
    if (m_bMonoLaunch) Active();
}

void CFSMPart::OnDisabled() {
    // Before the launch has finished there is nothing to put to sleep. Afterwards m_pCurState is
    // kept, and OnEnabled wakes the same state.
    if (!m_bMonoLaunch) return;
    ShutDown();
    StopAllRoutines();
}

void CFSMPart::OnMonoLaunchCreate() {
    // Must come before HideAllObjects, which works from the collected list.
    CollectObjects();
    HideAllObjects();
    const int nStartStateID = FindStartStateID();
    for (CFSMState& state : m_listState) {
        state.Init(this);
        // The start state is set without Enter, so a resumed story does not repeat its enter
        // calls. When no state has the start id, this assigns nothing.
        if (state.nStateID == nStartStateID) m_pCurState = &state;
    }
}

void CFSMPart::CollectObjects() {
    m_listEnableGameobj = FSMRules::CollectObjects(m_listState);
}

void CFSMPart::HideAllObjects() {
    FSMRules::HideObjects(m_listEnableGameobj);
}

int CFSMPart::FindStartStateID() {
    int nStartStateID = m_listState.empty() ? 0 : m_listState.front().nStateID;
    const int nCustomID = GetCustomID();
    const auto& pSystem = Systems().FSMSystem;
    if (nCustomID == 0 || !pSystem) return nStartStateID;
    // A machine that is not saved also drops data held under its id, and starts in its first
    // state.
    if (!m_bSaveToDB) {
        pSystem->RemoveData(nCustomID);
        return nStartStateID;
    }
    if (CFSMSystemData* pData = pSystem->GetData(nCustomID)) {
        // With states 10, 20 and 30 and a stored 20, the machine starts in 20 if bNeedSave holds,
        // otherwise in 10.
        if (pData->bNeedSave()) nStartStateID = pData->nStateID();
        pData->SetSaveToServer(m_bSaveToServer);
    }
    return nStartStateID;
}

void CFSMPart::OnMonoLaunchActive() {
    // A machine whose node is hidden now is woken by OnEnabled later, once m_bMonoLaunch is set.
    if (GetNode().IsActiveInHierarchy()) Active();
    m_bMonoLaunch = true;
}

void CFSMPart::OnMonoLaunchRelease() {
    for (CFSMState& state : m_listState) state.ShutDown();
    m_listState.clear();
    // The pointer leads into m_listState, so it must not outlive the clearing of that list. For
    // the same reason the list must not grow or shrink while the machine runs.
    m_pCurState = nullptr;
    m_listEnableGameobj.clear();
    StopAllRoutines();
    m_listAnimRoutine.clear();
}

void CFSMPart::PlayAnim(CFSMState& state, engine::Ref<engine::Animator> pAnimator, std::string szName) {
    // Drops references that have become empty, so the list does not grow with each animation
    // played.
    std::erase_if(m_listAnimRoutine, [](const engine::RoutineRef& pRoutine) { return !pRoutine; });
    m_listAnimRoutine.push_back(StartRoutine(state.PlayAnim(std::move(pAnimator), std::move(szName))));
}

void CFSMPart::StartPoll(CFSMState& state) {
    // Keeps to one poll at a time: the timers of the previous state must not go on being checked
    // beside the new ones.
    StopRoutine(m_pPollRoutine);
    m_pPollRoutine = StartRoutine(state.TickTriggerCoroutine_GameTime());
}

void CFSMPart::StopStateTasks() {
    // The references are taken out of the members first, so these are already empty while the
    // routines are being stopped.
    for (const engine::RoutineRef& pRoutine : std::exchange(m_listAnimRoutine, {})) StopRoutine(pRoutine);
    StopRoutine(std::exchange(m_pPollRoutine, {}));
}
