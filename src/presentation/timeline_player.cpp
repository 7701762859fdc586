/*
 * Plays one cut-scene through an engine director and makes calls along its course. PlayTimeline
 * shows the children, evaluates the opening frame and starts ExPlay, which sets the director
 * running. Finish hides the children again and calls the end callback; it is reached when the
 * director stops, when it overruns, when the start fails, or from content. CTimelineMark and
 * CTimelineEvent sit on a director's own node and make their calls by its play time and by its
 * start and stop.
 */
#include "presentation/timeline_player.h"

#include "engine/scene/schema.h"
#include "engine/scene/time.h"
#include "engine/timeline/director.h"
#include "ui/common_dialog.h"
#include "ui/ui_mgr.h"

namespace {

constexpr float kFirstFrameTime = 0.01f;
/// A director that has not stopped this long after its duration is not waited for.
constexpr float kOverrunSeconds = 0.5f;

}  // namespace

void SetChildrenActive(const engine::Node& rParent, bool bActive) {
    // Walks a copy of the list, so that a child added or moved in answer to the switch does not
    // upset the loop.
    for (engine::Node* pChild : std::vector(rParent.Children())) pChild->SetActive(bActive);
}

void CTimelinePlayer::Describe(engine::Schema<CTimelinePlayer>& schema) {
    schema.Method("ExTalk", &CTimelinePlayer::ExTalk);
    schema.Method("Finish", &CTimelinePlayer::Finish);
}

void CTimelinePlayer::OnCreated() {
    Events::SubVote(this, eMSG::Vote_NotBlockInput);
    SetChildrenActive(GetNode(), false);
    if (engine::Director* pDirector = FindDirector()) pDirector->playOnStart = false;
}

void CTimelinePlayer::OnDestroyed() {
    Events::UnSubVote(this, eMSG::Vote_NotBlockInput);
}

engine::Director* CTimelinePlayer::FindDirector() const {
    return GetNode().GetInChildren<engine::Director>(engine::Inactive::Include);
}

void CTimelinePlayer::PlayTimeline(eTimelineUpdateMode eUpdateMode, engine::Callback<> onEndCallback) {
    m_onEndCallback = std::move(onEndCallback);
    // Cleared before the checks below, since a failed start also goes through Finish and must
    // still reach the end callback.
    m_bFinish = false;
    // A hidden player could never finish.
    GetNode().SetActive(true);
    SetChildrenActive(GetNode(), true);
    m_pDirector = FindDirector();
    if (!m_pDirector || !GetNode().IsActiveInHierarchy()) return Finish();

    m_pDirector->unscaled = eUpdateMode == eTimelineUpdateMode::UnscaledGameTime;
    // Playing the same cut-scene again would otherwise add a second handler.
    m_pDirector->onStopped.RemoveAll(this);
    m_pDirector->onStopped.Add(this, &CTimelinePlayer::OnDirectorStopped);
    m_pDirector->playOnStart = false;
    // Shows the opening picture at once, while ExPlay may still be waiting to start the director.
    m_pDirector->SetPlayTime(kFirstFrameTime);
    m_pDirector->Evaluate();
    StartRoutine(ExPlay());
}

// Waits while the time scale is neither 0 nor 1: at 0.3 it holds, at 0 (paused) or 1 (normal) it
// goes on. m_bIsPlaying is already true during the wait, so input is blocked and OnFrame counts
// the time. OnFrame may therefore finish the cut-scene first, which is why the flag is tested
// again before Play.
engine::Routine CTimelinePlayer::ExPlay() {
    m_fTimeCount = 0;
    m_bIsPlaying = true;
    while (engine::Time::Scale() != 0 && engine::Time::Scale() != 1) co_await engine::NextFrame{};
    co_await engine::EndOfFrame{};
    if (m_bIsPlaying && m_pDirector) m_pDirector->Play();
}

void CTimelinePlayer::OnFrame() {
    if (!m_bIsPlaying || !m_pDirector) return;
    // The count stands still while a dialogue is open, because ExTalk has paused the director.
    // Otherwise a long talk would count as an overrun. For a duration of 10 seconds, Finish comes
    // at a count of 10.5.
    if (!IsWndVisible(eUIWnd::UI_Common_Dialog)) {
        m_fTimeCount += m_pDirector->unscaled ? engine::Time::UnscaledDelta() : engine::Time::Delta();
    }
    if (m_fTimeCount >= m_pDirector->Duration() + kOverrunSeconds) Finish();
}

void CTimelinePlayer::OnDirectorStopped() {
    if (!m_bApplicationQuit) Finish();
}

void CTimelinePlayer::Finish() {
    // Stop below can bring OnDirectorStopped back into this method, and that nested call ends
    // here.
    if (std::exchange(m_bFinish, true)) return;
    m_bIsPlaying = false;
    if (m_pDirector) m_pDirector->Stop();
    SetChildrenActive(GetNode(), false);
    // Comes last, because the manager answers by destroying a cloned cut-scene, this player
    // included.
    m_onEndCallback.CallOnce();
}

void CTimelinePlayer::ExTalk(int nHeadID) {
    if (!m_pDirector) return;
    m_pDirector->Pause();
    const auto resume = [pDirector = m_pDirector](const engine::Any&, int) { pDirector->Resume(); };
    const sUI_Common_Dialog dialog{.nReplyID = nHeadID, .onHideCallback = {m_pDirector.Get(), resume}};
    // If the window does not open, no hide callback will come, so the director is resumed here.
    if (!ShowWnd(eUIWnd::UI_Common_Dialog, dialog)) m_pDirector->Resume();
}

bool CTimelinePlayer::OnVote(eMSG::EVENT eEvent, int, const engine::Any&) {
    // False is the vote against: it is given only to Vote_NotBlockInput, and only during play.
    return eEvent != eMSG::Vote_NotBlockInput || !m_bIsPlaying;
}

void CTimelineMark::sTimelineTrigger::Describe(engine::Schema<sTimelineTrigger>& schema) {
    schema.Field("bTrigger", &sTimelineTrigger::bTrigger);
    schema.Field("fTriggerTime", &sTimelineTrigger::fTriggerTime);
    schema.Field("pTriggerEvent", &sTimelineTrigger::pTriggerEvent);
}

void CTimelineMark::Describe(engine::Schema<CTimelineMark>& schema) {
    schema.Field("m_listTrigger", &CTimelineMark::m_listTrigger);
}

void CTimelineMark::OnCreated() {
    m_pDirector = GetNode().Get<engine::Director>();
}

void CTimelineMark::OnFrame() {
    for (sTimelineTrigger& rTrigger : m_listTrigger) {
        // Triggers are tested in list order, not by time, and several passed in one frame are all
        // called in that frame. One set for 2.5 waits at a play time of 2.4 and is called at 2.52.
        if (rTrigger.bTrigger || !m_pDirector || rTrigger.fTriggerTime > m_pDirector->PlayTime()) continue;
        // Marked before the call, so that a call leading back here does not repeat it.
        rTrigger.bTrigger = true;
        rTrigger.pTriggerEvent();
    }
}

void CTimelineEvent::Describe(engine::Schema<CTimelineEvent>& schema) {
    schema.Field("onPlay", &CTimelineEvent::onPlay);
    schema.Field("onStop", &CTimelineEvent::onStop);
}

void CTimelineEvent::OnCreated() {
    auto* pDirector = GetNode().Get<engine::Director>();
    if (!pDirector) return;
    pDirector->onPlayed.Add(this, [this] { onPlay(); });
    pDirector->onStopped.Add(this, [this] { onStop(); });
}
