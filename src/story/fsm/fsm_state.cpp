/*
 * Runs one state of a scene machine, from entering or waking it to shutting it down or leaving it.
 * Enter and Active both end in Start, which starts the animations, stamps the game time, fires a
 * timer already due or starts the poll, and shows the objects last. Events, timers and shown
 * objects can each move the machine on midway, so the steps ask IsCurrent again. The stamps are
 * kept in the trigger system under the machine's custom id, so with id 0 no timer runs out.
 */
#include <cstdint>

#include "core/game_system.h"
#include "engine/animation/animator.h"
#include "engine/base/random.h"
#include "engine/scene/node.h"
#include "engine/scene/schema.h"
#include "story/fsm/fsm_part.h"
#include "story/fsm/fsm_rules.h"
#include "story/fsm/fsm_trigger_system.h"
#include "world/clock/clock_system.h"

namespace {

/// How often a waiting state looks at its timers, in real seconds.
constexpr float kPollSeconds = 1;

}  // namespace

void CFSMState::sFSMTransition::Describe(engine::Schema<sFSMTransition>& schema) {
    schema.Field("nNextStateID", &sFSMTransition::nNextStateID);
    schema.Field("nParam", &sFSMTransition::nParam);
}

void CFSMState::sFSMAnimator::Describe(engine::Schema<sFSMAnimator>& schema) {
    schema.Field("pAnimator", &sFSMAnimator::pAnimator);
    schema.Field("szEnterAnimation", &sFSMAnimator::szEnterAnimation);
    schema.Field("szKeepAnimation", &sFSMAnimator::szKeepAnimation);
}

void CFSMState::sTriggerData::Describe(engine::Schema<sTriggerData>& schema) {
    schema.Field("nSaveID", &sTriggerData::nSaveID);
    schema.Field("nTriggerValue", &sTriggerData::nTriggerValue);
    schema.Field("pFSMFunction", &sTriggerData::pFSMFunction);
    schema.Field("bSave2Server", &sTriggerData::bSave2Server);
}

void CFSMState::Describe(engine::Schema<CFSMState>& schema) {
    schema.Field("nStateID", &CFSMState::nStateID);
    schema.Field("szComment", &CFSMState::szComment);
    schema.Field("listNextState", &CFSMState::listNextState);
    schema.Field("listEnableGameobj", &CFSMState::listEnableGameobj);
    schema.Field("listAnimation", &CFSMState::listAnimation);
    schema.Field("listTriggerData_GameTime", &CFSMState::listTriggerData_GameTime);
    schema.Field("onEnterVantorEvent", &CFSMState::onEnterVantorEvent);
    schema.Field("onActiveVantorEvent", &CFSMState::onActiveVantorEvent);
    schema.Field("onShutDownVantorEvent", &CFSMState::onShutDownVantorEvent);
    schema.Field("onExitVantorEvent", &CFSMState::onExitVantorEvent);
}

void CFSMState::Trigger(int nParam) {
    if (!m_pFSM) return;
    if (const sFSMTransition* pTransition = FSMRules::FindTransition(listNextState, nParam)) {
        m_pFSM->GotoTargetState(pTransition->nNextStateID);
    }
}

// Compares addresses, not ids. It is false without a machine, which is why Start can use m_pFSM
// unchecked after asking.
bool CFSMState::IsCurrent() const {
    return m_pFSM && m_pFSM->m_pCurState == this;
}

void CFSMState::Enter() {
    onEnterVantorEvent();
    onActiveVantorEvent();
    Start(true);
}

void CFSMState::Active() {
    onActiveVantorEvent();
    Start(false);
}

void CFSMState::Start(bool bEntering) {
    StartAnimations(bEntering);
    // The events run before Start may already have moved the machine on; going further would
    // stamp, poll and show objects for a state that was left.
    if (!IsCurrent()) return;
    // Only the default state starts counting again on waking up; the others count on across visits and saves.
    if (bEntering || m_pFSM->IsDefaultState()) AddTrigger_GameTime();
    // Looked at before polling, because a stamp from an earlier visit may be due already. Once a
    // timer has fired, no poll is started.
    if (!TickTrigger_GameTime() && !listTriggerData_GameTime.empty() && m_pFSM->GetNode().IsActiveInHierarchy()) {
        m_pFSM->StartPoll(*this);
    }
    ShowObjects();
}

void CFSMState::StartAnimations(bool bEntering) {
    if (!m_pFSM) return;
    for (const sFSMAnimator& animation : listAnimation) {
        const std::string& szName = bEntering ? animation.szEnterAnimation : animation.szKeepAnimation;
        if (!animation.pAnimator || szName.empty()) continue;
        if (m_pFSM->GetNode().IsActiveInHierarchy()) m_pFSM->PlayAnim(*this, animation.pAnimator, szName);
    }
}

void CFSMState::ShowObjects() {
    // Each object shown may move the machine on, and then the rest stay hidden.
    for (const auto& pObject : listEnableGameobj) {
        if (!IsCurrent()) return;
        if (engine::Node* pNode = pObject.Get(); pNode && !pNode->IsActiveSelf()) pNode->SetActive(true);
    }
}

void CFSMState::HideObjects() {
    FSMRules::HideObjects(listEnableGameobj);
}

// Unlike Exit, this leaves the stamp and the shown objects alone, so the timers keep their
// starting point for the next Active.
void CFSMState::ShutDown() {
    onShutDownVantorEvent();
    if (m_pFSM) m_pFSM->StopStateTasks();
}

void CFSMState::Exit() {
    HideObjects();
    onShutDownVantorEvent();
    onExitVantorEvent();
    if (m_pFSM) m_pFSM->StopStateTasks();
    RemoveTrigger_GameTime();
}

// Takes both arguments by value, since the routine goes on a frame later and must not depend on
// the caller's variables. The state may have been left by then, hence the second look.
engine::Routine CFSMState::PlayAnim(engine::Ref<engine::Animator> pAnimator, std::string szName) {
    co_await engine::NextFrame{};
    if (!IsCurrent()) co_return;
    if (engine::Animator* pPlaying = pAnimator.Get()) {
        pPlaying->speed = 1;
        pPlaying->Play(szName);
    }
}

void CFSMState::AddTrigger_GameTime() {
    const int nCustomID = m_pFSM ? m_pFSM->GetCustomID() : 0;
    const auto& systems = Systems();
    if (nCustomID == 0 || listTriggerData_GameTime.empty() || !systems.fsmTriggerSystem || !systems.clockSystem) return;
    const int nNow = systems.clockSystem->GetGameTimeReal().seconds();
    // The state has a single stamp, so each pass writes the same time to it and the last timer's
    // bSave2Server stays.
    for (const sTriggerData& timer : listTriggerData_GameTime) {
        systems.fsmTriggerSystem->AddTriggerData(nCustomID, nStateID, timer.nSaveID, nNow, timer.bSave2Server);
    }
}

bool CFSMState::TickTrigger_GameTime() {
    const int nCustomID = m_pFSM ? m_pFSM->GetCustomID() : 0;
    const auto& systems = Systems();
    if (nCustomID == 0 || listTriggerData_GameTime.empty() || !systems.fsmTriggerSystem || !systems.clockSystem) {
        return false;
    }
    const std::int64_t nNow = systems.clockSystem->GetGameTimeReal().seconds();
    for (const sTriggerData& timer : listTriggerData_GameTime) {
        const CFSMTriggerSystemData* pStamp = nullptr;
        if (!systems.fsmTriggerSystem->GetTriggerData(nCustomID, nStateID, timer.nSaveID, pStamp)) continue;
        // Summed in 64 bits so that a late stamp plus a long wait cannot overflow. A stamp of 1000
        // and a wait of 600 are due at 1600, and 1600 itself already fires.
        const std::int64_t nDue = std::int64_t{pStamp->nValue()} + timer.nTriggerValue;
        if (nNow < nDue || !timer.pFSMFunction) continue;
        // Only the first due timer in list order fires. Its trigger may move the machine on, so
        // the loop is left at once.
        timer.pFSMFunction->Trigger(0);
        return true;
    }
    return false;
}

engine::Routine CFSMState::TickTriggerCoroutine_GameTime() {
    // Real time, so that the story's clock is checked while the game is paused too.
    co_await engine::RealSeconds{engine::RandomFloat(0, kPollSeconds)};
    // The random wait happens once, so the first look comes one to two seconds after the start.
    // Without a timer that fires, the loop does not end by itself; ShutDown and Exit stop it
    // through StopStateTasks.
    while (true) {
        co_await engine::RealSeconds{kPollSeconds};
        if (TickTrigger_GameTime()) co_return;
    }
}

void CFSMState::RemoveTrigger_GameTime() {
    const int nCustomID = m_pFSM ? m_pFSM->GetCustomID() : 0;
    if (nCustomID == 0) return;
    if (const auto& pSystem = Systems().fsmTriggerSystem) pSystem->RemoveTriggerData(nCustomID, nStateID);
}
