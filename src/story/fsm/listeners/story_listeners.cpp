/*
 * Decides whether a saved machine, a machine of the scene, a talk, a place or a timer has reached
 * the point at which a listener runs its function. For most of them the shared base picks the
 * moment to look: a followed event passes `Concerns`, then `CheckTrigger` asks `IsMet` and calls
 * `Trigger`. The conditions read the game systems afresh at each look and count an absent system
 * as not met. The reference list hears its machines directly and looks a frame later, while the
 * timer has no condition and is driven by frames and by being shown or hidden.
 */
#include "story/fsm/listeners/story_listeners.h"

#include <algorithm>

#include "core/game_system.h"
#include "engine/scene/node.h"
#include "engine/scene/schema.h"
#include "engine/scene/time.h"
#include "story/fsm/fsm_part.h"
#include "story/fsm/fsm_system.h"
#include "story/information_system.h"
#include "world/scene_system.h"

namespace {

/// The saved state of a machine; none for custom id 0 or before the game world exists.
const CFSMSystemData* SavedMachine(int nCustomID) {
    IFSMSystem* pSystem = Systems().FSMSystem.Get();
    return pSystem ? pSystem->GetData(nCustomID) : nullptr;
}

}  // namespace

void CFSMTriggerListener_FSM::Describe(engine::Schema<CFSMTriggerListener_FSM>& schema) {
    schema.Inherit<CFSMTriggerListener_Base>();
    schema.Field("m_nCustomID", &CFSMTriggerListener_FSM::m_nCustomID);
    schema.Field("m_nStateID", &CFSMTriggerListener_FSM::m_nStateID);
    schema.Field("m_bEqualOrLarge", &CFSMTriggerListener_FSM::m_bEqualOrLarge);
}

// With `m_nCustomID` 12, a change of machine 15 is dropped here before any saved state is read. A
// payload of another record type is dropped too.
bool CFSMTriggerListener_FSM::Concerns(const engine::Any& sData) const {
    return PayloadHas(sData, &eMSG::sFSM_ChangeState::nCustomID, m_nCustomID);
}

bool CFSMTriggerListener_FSM::IsMet() const {
    const CFSMSystemData* pData = SavedMachine(m_nCustomID);
    // A machine without saved data is not treated as being in state 0, so even "at least 0" fails
    // for it.
    if (!pData) return false;
    return m_bEqualOrLarge ? pData->nStateID() >= m_nStateID : pData->nStateID() == m_nStateID;
}

void CFSMTriggerListener_FSMList::sTriggerData::Describe(engine::Schema<sTriggerData>& schema) {
    schema.Field("nCustomID", &sTriggerData::nCustomID);
    schema.Field("nStateID", &sTriggerData::nStateID);
    schema.Field("bNotEqualOrLarge", &sTriggerData::bNotEqualOrLarge);
}

void CFSMTriggerListener_FSMList::Describe(engine::Schema<CFSMTriggerListener_FSMList>& schema) {
    schema.Inherit<CFSMTriggerListener_Base>();
    schema.Field("m_listData", &CFSMTriggerListener_FSMList::m_listData);
}

// There is no `Concerns` here, so a change of any saved machine judges the whole list again,
// stopping at the first entry that fails.
bool CFSMTriggerListener_FSMList::IsMet() const {
    return std::ranges::all_of(m_listData, [](const sTriggerData& entry) {
        const CFSMSystemData* pData = SavedMachine(entry.nCustomID);
        if (!pData) return false;
        // The flag runs opposite to `m_bEqualOrLarge` of the single listener, so the branches are
        // swapped. With saved state 30 and wanted state 20, false holds and true fails.
        return entry.bNotEqualOrLarge ? pData->nStateID() == entry.nStateID : pData->nStateID() >= entry.nStateID;
    });
}

void CFSMTriggerListener_FSMReferenceList::sTriggerData::Describe(engine::Schema<sTriggerData>& schema) {
    schema.Field("pFSMPart", &sTriggerData::pFSMPart);
    schema.Field("nStateID", &sTriggerData::nStateID);
}

void CFSMTriggerListener_FSMReferenceList::Describe(engine::Schema<CFSMTriggerListener_FSMReferenceList>& schema) {
    schema.Inherit<CFSMTriggerListener_Base>();
    schema.Field("m_listData", &CFSMTriggerListener_FSMReferenceList::m_listData);
}

bool CFSMTriggerListener_FSMReferenceList::IsMet() const {
    return std::ranges::all_of(m_listData, [](const sTriggerData& entry) {
        const CFSMPart* pFSM = entry.pFSMPart.Get();
        // An entry with an empty reference fails, which holds the whole list back.
        return pFSM && pFSM->GetCurrentStateID() >= entry.nStateID;
    });
}

// Stopping the pending look first leaves one routine however many changes a frame brings. It stops
// every routine of this component, so another one started here would be lost as well. Changes are
// also heard while the object is hidden; they start nothing then, and the next enable looks again.
void CFSMTriggerListener_FSMReferenceList::CheckTrigger() {
    StopAllRoutines();
    if (GetNode().IsActiveInHierarchy()) StartRoutine(CheckTriggerCoroutine());
}

// The states are read after the wait, not when the change was signalled: a machine that goes to 20
// and back to 10 within one frame is judged at 10.
engine::Routine CFSMTriggerListener_FSMReferenceList::CheckTriggerCoroutine() {
    co_await engine::NextFrame{};
    if (IsMet()) Trigger();
}

void CFSMTriggerListener_FSMReferenceList::OnChangeState(CFSMPart* /*pFSM*/, int /*nOldState*/, int /*nNewState*/) {
    CheckTrigger();
}

void CFSMTriggerListener_FSMReferenceList::OnDisabled() {
    CFSMTriggerListener_Watch::OnDisabled();
    // Drops a look still waiting for its frame, so that a hidden object does not fire from it.
    StopAllRoutines();
}

// Subscribes for the whole launch span because the base follows no event for this listener. Empty
// references are skipped here, yet they still fail in `IsMet`.
void CFSMTriggerListener_FSMReferenceList::OnMonoLaunchCreate() {
    CFSMTriggerListener_Watch::OnMonoLaunchCreate();
    for (const sTriggerData& entry : m_listData) {
        if (CFSMPart* pFSM = entry.pFSMPart.Get()) {
            m_subscriptions.Add(*pFSM, &CFSMPart::onChangeState, this,
                                &CFSMTriggerListener_FSMReferenceList::OnChangeState);
        }
    }
}

void CFSMTriggerListener_FSMReferenceList::OnMonoLaunchRelease() {
    CFSMTriggerListener_Watch::OnMonoLaunchRelease();
    m_subscriptions.Clear();
}

void CFSMTriggerListener_InformationTalkFinish::Describe(
    engine::Schema<CFSMTriggerListener_InformationTalkFinish>& schema) {
    schema.Inherit<CFSMTriggerListener_Base>();
    schema.Field("m_nInformationTalkID", &CFSMTriggerListener_InformationTalkFinish::m_nInformationTalkID,
                 "InformationTalk");
}

bool CFSMTriggerListener_InformationTalkFinish::Concerns(const engine::Any& sData) const {
    return PayloadHas(sData, &eMSG::sInformation_TalkFinish::nInformationTalkID, m_nInformationTalkID);
}

// Asks the system rather than trusting the event, so a talk finished before the object was shown
// counts at the next look.
bool CFSMTriggerListener_InformationTalkFinish::IsMet() const {
    const IInformationSystem* pSystem = Systems().informationSystem.Get();
    return pSystem && pSystem->IsFinishTalk(m_nInformationTalkID);
}

void CFSMTriggerListener_ArriveScene::Describe(engine::Schema<CFSMTriggerListener_ArriveScene>& schema) {
    schema.Inherit<CFSMTriggerListener_Base>();
    schema.Field("m_nSceneID", &CFSMTriggerListener_ArriveScene::m_nSceneID, "Scene");
}

// No event is followed, so the place is looked up at the launch activate step and on later
// enables; an arrival in between is noticed at the next of these.
bool CFSMTriggerListener_ArriveScene::IsMet() const {
    ISceneSystem* pSystem = Systems().sceneSystem.Get();
    const CScene* pScene = pSystem ? pSystem->GetScene(m_nSceneID) : nullptr;
    return pScene && pScene->bArrived();
}

void CFSMTriggerListener_ExitScene::Describe(engine::Schema<CFSMTriggerListener_ExitScene>& schema) {
    schema.Inherit<CFSMTriggerListener_Base>();
}

void CFSMTriggerListener_SceneRefresh::Describe(engine::Schema<CFSMTriggerListener_SceneRefresh>& schema) {
    schema.Inherit<CFSMTriggerListener_Base>();
}

void CFSMTriggerListener_TimeCount::Describe(engine::Schema<CFSMTriggerListener_TimeCount>& schema) {
    schema.Inherit<CFSMTriggerListener_Base>();
    schema.Field("m_fTimeGap", &CFSMTriggerListener_TimeCount::m_fTimeGap);
}

// Copying the gap each frame lets a changed `m_fTimeGap` count at once. `Tick` compares before it
// adds: with gap 5 and frames of 0.5, the count is 5.0 after ten frames, 5.5 after eleven, and the
// twelfth fires and resets it.
void CFSMTriggerListener_TimeCount::OnFrame() {
    m_timer.m_fTimeGap = m_fTimeGap;
    if (m_timer.Tick(engine::Time::Delta())) Trigger();
}

void CFSMTriggerListener_TimeCount::OnDisabled() {
    m_timer.Disable(engine::Time::SinceSceneLoad());
}

// The gap is copied first because `Enable` compares against it, on the same clock that
// `OnDisabled` stored. With gap 5, hidden at 20 with 3 counted: shown at 24 it counts on from 3,
// shown at 26 it fires at once and restarts from 0.
void CFSMTriggerListener_TimeCount::OnEnabled() {
    m_timer.m_fTimeGap = m_fTimeGap;
    if (m_timer.Enable(engine::Time::SinceSceneLoad())) Trigger();
}
