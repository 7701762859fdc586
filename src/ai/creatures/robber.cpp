/*
 * Drives a robber from its patrol to a demand for goods, and from there to a fight or a peaceful
 * departure. Each peaceful state ends by GoToExitState, and the graph decides what follows: seek,
 * reply, exit, patrol. A fight is not entered by a direct jump: the reply state only sets a
 * target, and the transition on the H_Normal group reacts to it. Talks and the hand-over window
 * answer later through callbacks, which therefore check that their state still has an owner and an
 * entity.
 */
#include "ai/creatures/robber.h"

#include "ai/creatures/fighter_rows.h"
#include "ai/graph_builder.h"
#include "ai/states/confront_state.h"
#include "ai/states/creature_reach.h"
#include "ai/states/fight_states.h"
#include "ai/states/patrol_states.h"
#include "ai/states/watch_states.h"
#include "ai/transitions.h"
#include "combat/behaviours/behavior_part.h"
#include "combat/entity.h"
#include "combat/fight/fight_obj.h"
#include "core/game_system.h"
#include "data/language_mgr.h"
#include "engine/base/random.h"
#include "engine/scene/node.h"
#include "engine/scene/schema.h"
#include "engine/scene/time.h"
#include "ui/common_dialog.h"
#include "ui/tips_system.h"
#include "ui/ui_define.h"
#include "ui/ui_mgr.h"
#include "windows/character/condition_wnd_record.h"

namespace {

using eState = CAIFSM_JieFei::eAIState;
using eFight = IFightObj::eFightObjState;

// The receipt of a demand that the player refused.
constexpr int kReceiptRefuse = 0;

// Both the demand and the farewell open through here. The call does not wait for the player: the
// answer reaches onHide later, with the receipt as its second argument.
bool ShowTalk(int nReplyID, engine::Callback<const engine::Any&, int> onHide) {
    return ShowWnd(eUIWnd::UI_Common_Dialog, sUI_Common_Dialog{.nReplyID = nReplyID,
                                                               .bFadeIn = true,
                                                               .onHideCallback = std::move(onHide),
                                                               .bSaveTalkID = false,
                                                               .nSaveTalkID = 0});
}

// Asks whether the dialog window can be found, not whether it is on screen; for that,
// CAIState_JieFei_Exit uses IsWndVisible.
bool HasTalkWindow() {
    return FindWnd(eUIWnd::UI_Common_Dialog) != nullptr;
}

}  // namespace

void CAIData_JieFei::Describe(engine::Schema<CAIData_JieFei>& schema) {
    schema.Inherit<CAIData>();
    schema.Field("Custom_pExitPoint", &CAIData_JieFei::Custom_pExitPoint);
    schema.Field("Custom_fExitStayTime", &CAIData_JieFei::Custom_fExitStayTime);
    schema.Field("Custom_fSeekStartTime", &CAIData_JieFei::Custom_fSeekStartTime);
    schema.Field("Custom_fReplyKeepDist", &CAIData_JieFei::Custom_fReplyKeepDist);
    schema.Field("Custom_nReplyID", &CAIData_JieFei::Custom_nReplyID, "Reply");
    schema.Field("Custom_nConditionID", &CAIData_JieFei::Custom_nConditionID, "Condition");
    schema.Field("Custom_nExitReply", &CAIData_JieFei::Custom_nExitReply);
    schema.Field("Custom_listWarningHeadTalk", &CAIData_JieFei::Custom_listWarningHeadTalk, "text");
    schema.Field("Custom_pNumHeadTalk", &CAIData_JieFei::Custom_pNumHeadTalk);
}

void CAIFSM_JieFei::OnCreateState() {
    // Without the tuning record no state is added.
    if (!GetData<CAIData_JieFei>()) return;
    using G = CAIGraph<eState>;
    G graph(*this);
    constexpr G::Scope Normal = G::In(eState::H_Normal);

    // These two transitions belong to the group, so they can interrupt the patrol, the walk, the
    // talk and the departure alike.
    graph.State<CAIHState>(G::Root, eState::H_Normal, G::Exit::None())
        .Initial()
        .To<CAITransition_HaveTarget>(eState::H_Attack)
        .To<CAITransition_HaveSupport>(eState::Support);
    // The target is a sibling inside the group, hence the G::At with the Normal scope.
    graph.State<CAIState_Partrol>(Normal, eState::Normal_Partrol, G::Exit::None(), "stand", "walk")
        .Initial()
        .To<CAITransition_EnterFightObjState>(G::At(Normal, eState::Normal_Seek), eFight::Watching);
    // There are two ways out: reaching the watched one leads to the talk, and a fight state back
    // at Idle leads to the patrol.
    graph.State<CAIState_JieFei_WatchingSeek>(Normal, eState::Normal_Seek, eState::Normal_Reply, "stand", "run_warning")
        .To<CAITransition_EnterFightObjState>(G::At(Normal, eState::Normal_Partrol), eFight::Idle);
    graph.State<CAIState_JieFei_Reply>(Normal, eState::Normal_Reply, eState::Normal_Exit, "stand");
    graph.State<CAIState_JieFei_Exit>(Normal, eState::Normal_Exit, eState::Normal_Partrol, "stand", "walk");

    // The shared helpers supply the rows for the attack group, Support and QuitFight, which is why
    // those states have no State call here. QuitFightRow is given H_Normal as the state to go back
    // to.
    FightGroupRow(graph, eState::QuitFight);
    StandOffFightRows(graph);

    SupportRow(graph);
    QuitFightRow(graph, eState::H_Normal, "run");
}

CAIState_JieFei_WatchingSeek::CAIState_JieFei_WatchingSeek(std::string szStandBehaviorName,
                                                           std::string szMoveBehaviorName)
    : m_szStandBehaviorName(std::move(szStandBehaviorName)), m_szMoveBehaviorName(std::move(szMoveBehaviorName)) {}

bool CAIState_JieFei_WatchingSeek::OnCreate() {
    // The stand time is copied once, at creation, so a later change to the record does not reach
    // this state. Without a record it stays 0.
    if (const auto* pData = GetData<CAIData_JieFei>()) m_fStandTime = pData->Custom_fSeekStartTime;
    return true;
}

// The re-aim count starts full, so the first re-aim comes on the first physics step after the stand.
void CAIState_JieFei_WatchingSeek::OnActive() {
    m_fFixTimeCount = SUB_GAP_TIME;
    m_fStandTimeCount = 0;
    m_bStanding = true;
    PlayBehavior(*this, m_szStandBehaviorName);
    Rotate2Watching(false);
    ShowHeadTalk();
}

void CAIState_JieFei_WatchingSeek::ShowHeadTalk() {
    const auto* pData = GetData<CAIData_JieFei>();
    if (!pData || pData->Custom_listWarningHeadTalk.empty()) return;
    // The wait restarts before the line is chosen, so a line with empty text still uses up its
    // interval instead of being retried on the next frame.
    m_fTalkTimeCount = 0;
    m_fTalkTime = pData->Custom_pNumHeadTalk.Draw();
    const auto& listTalk = pData->Custom_listWarningHeadTalk;
    // The index has to stay below the size, so this relies on RandomInt leaving out its upper
    // bound: with 3 lines the call is RandomInt(0, 3) for indices 0 to 2.
    const std::string szText = Tr(listTalk[engine::RandomInt(0, static_cast<int>(listTalk.size()))]);
    ITipsSystem* pTips = Systems().tipsSystem.Get();
    if (!szText.empty() && pTips) pTips->ShowHeadTalk(transform(), szText);
}

// Without warning lines the interval stays 0, and the call above returns at once each frame.
void CAIState_JieFei_WatchingSeek::OnUpdate() {
    // The time is compared before it is added to, so the stand ends on the update after the limit
    // is reached. With a stand time of 1 and frames of 0.4 the count goes 0.4, 0.8, 1.2, and the
    // fourth update ends it.
    if (m_fStandTimeCount >= m_fStandTime)
        m_bStanding = false;
    else
        m_fStandTimeCount += engine::Time::Delta();
    // This does not depend on m_bStanding, so the warnings go on during the walk.
    if (m_fTalkTimeCount >= m_fTalkTime)
        ShowHeadTalk();
    else
        m_fTalkTimeCount += engine::Time::Delta();
}

void CAIState_JieFei_WatchingSeek::OnFixedUpdate() {
    const IFightObj* pFight = FightOf(*this);
    if (m_bStanding || !pFight || !pFight->GetCurWatching()) return;
    // Aiming again at every gap lets the walk follow someone who moves. The count is not advanced
    // during the stand, because the test above returns first.
    if (engine::PollDue(m_fFixTimeCount, SUB_GAP_TIME)) SetDestination();
}

void CAIState_JieFei_WatchingSeek::SetDestination() {
    const IFightObj* pFight = FightOf(*this);
    const CEntity* pWatched = pFight ? pFight->GetCurWatching() : nullptr;
    const auto* pData = GetData<CAIData_JieFei>();
    if (!pData || !pWatched) return;
    // The keep distance makes the walk end short of the watched one. A true result is also what
    // the next statement relies on, since it uses BehaviorsOf without a test for null.
    if (!AimMove(*this, m_szMoveBehaviorName, pWatched->GetNode().Position(), nullptr, pData->Custom_fReplyKeepDist))
        return;
    BehaviorsOf(*this)->SetBehavior(m_szMoveBehaviorName, nullptr, nullptr, nullptr,
                                    {this, &CAIState_JieFei_WatchingSeek::OnBehaviorFinishCallback}, false);
}

void CAIState_JieFei_WatchingSeek::OnBehaviorFinishCallback(const std::string& /*szName*/) {
    GoToExitState();
}

void CAIState_JieFei_WatchingSeek::OnBreakOff() {
    Leave();
}

void CAIState_JieFei_WatchingSeek::OnShutDown() {
    Leave();
}

void CAIState_JieFei_WatchingSeek::Leave() {
    // Either behaviour may be playing when the state ends, so both are named.
    RemoveBehaviors(*this, {m_szStandBehaviorName, m_szMoveBehaviorName});
}

CAIState_JieFei_Reply::CAIState_JieFei_Reply(std::string szStandBehavior)
    : m_szStandBehavior(std::move(szStandBehavior)) {}

void CAIState_JieFei_Reply::OnActive() {
    PlayBehavior(*this, m_szStandBehavior);
    const auto* pData = GetData<CAIData_JieFei>();
    if (!pData || !HasTalkWindow()) return;
    ShowTalk(pData->Custom_nReplyID, {this, &CAIState_JieFei_Reply::OnReplyCallback});
}

// An answer can arrive after the robber has moved on. If it was attacked while the talk was open,
// it is fighting or in another state by then, and the late answer must neither open the hand-over
// nor send it away.
bool CAIState_JieFei_Reply::StillTalking() const {
    const IAIFSM* pOwner = owner();
    const IFightObj* pFight = FightOf(*this);
    if (!pOwner || !EntityOf(*this) || pOwner->GetCurState() != this) return false;
    return !(pFight && pFight->IsFighting());
}

void CAIState_JieFei_Reply::OnReplyCallback(const engine::Any& /*pReceiptData*/, int nReceipt) {
    if (!StillTalking() || !GetData<CAIData_JieFei>()) return;
    // Only receipt 0 is a refusal. Any other number, 1 or 2 for example, goes on to the hand-over
    // window.
    if (nReceipt == kReceiptRefuse) {
        FightTheWatched();
        return;
    }
    const auto* pData = GetData<CAIData_JieFei>();
    ShowWnd(eUIWnd::UI_Game_ConditionWnd,
            sUI_Game_ConditionWnd{.szWndTitle = Tr(kTextHandOverTitle),
                                  .szDesc = Tr(kTextHandOverDesc),
                                  .nConditionGroupID = pData->Custom_nConditionID,
                                  .szButtonText = Tr(kTextHandOverButton),
                                  .onSuccessCallback = {this, &CAIState_JieFei_Reply::OnConditionSuccCallback},
                                  .onCloseCallback = {this, &CAIState_JieFei_Reply::OnConditionFailCallback}});
}

void CAIState_JieFei_Reply::OnConditionSuccCallback() {
    // The exit of this state is Normal_Exit, so paying leads to the farewell and the walk away.
    if (StillTalking()) GoToExitState();
}

// Closing the hand-over is a refusal too.
void CAIState_JieFei_Reply::OnConditionFailCallback() {
    if (owner() && EntityOf(*this)) FightTheWatched();
}

// Turns the one it watches into its target and changes no state itself; CAITransition_HaveTarget
// on the H_Normal group then leads into the attack. If nobody is watched any more, nothing
// happens.
void CAIState_JieFei_Reply::FightTheWatched() {
    IFightObj* pFight = FightOf(*this);
    CEntity* pWatched = pFight ? pFight->GetCurWatching() : nullptr;
    if (pWatched) pFight->SetCurTargetStraightly(pWatched);
}

void CAIState_JieFei_Reply::OnBreakOff() {
    // Only the behaviour is removed. An open window is not closed here, so its callbacks can still
    // come after the state has ended.
    RemoveBehaviors(*this, {m_szStandBehavior});
}

void CAIState_JieFei_Reply::OnShutDown() {
    RemoveBehaviors(*this, {m_szStandBehavior});
}

CAIState_JieFei_Exit::CAIState_JieFei_Exit(std::string szStandBehaviorName, std::string szMoveBehaviorName)
    : m_szStandBehaviorName(std::move(szStandBehaviorName)), m_szMoveBehaviorName(std::move(szMoveBehaviorName)) {}

void CAIState_JieFei_Exit::OnActive() {
    m_bStay = false;
    m_fTimeCount = 0;
    const auto* pData = GetData<CAIData_JieFei>();
    if (!pData || !HasTalkWindow()) return;
    // With no farewell set, or with a dialog already on screen, it walks at once, so its own talk
    // does not cut into the one being shown.
    if (pData->Custom_nExitReply == 0 || IsWndVisible(eUIWnd::UI_Common_Dialog)) {
        Move();
        return;
    }
    ShowTalk(pData->Custom_nExitReply, {this, &CAIState_JieFei_Exit::OnReplyCallback});
}

// Whatever was answered to the farewell, it walks.
void CAIState_JieFei_Exit::OnReplyCallback(const engine::Any& /*pReceiptData*/, int /*nReceipt*/) {
    if (owner() && EntityOf(*this)) Move();
}

void CAIState_JieFei_Exit::Move() {
    const auto* pData = GetData<CAIData_JieFei>();
    const engine::Node* pExit = pData ? pData->Custom_pExitPoint.Get() : nullptr;
    // The stopping distance is 0, unlike in the approach: it walks right up to the exit point.
    // Without an exit point no walk starts.
    if (!pExit || !AimMove(*this, m_szMoveBehaviorName, pExit->Position(), nullptr, 0)) return;
    BehaviorsOf(*this)->SetBehavior(m_szMoveBehaviorName, nullptr, nullptr, nullptr,
                                    {this, &CAIState_JieFei_Exit::OnReachCallback}, false);
}

void CAIState_JieFei_Exit::OnReachCallback(const std::string& /*szName*/) {
    // Arrival is what starts the clock in OnUpdate, so neither the farewell nor the walk counts
    // towards the stay.
    m_bStay = true;
    RemoveBehaviors(*this, {m_szMoveBehaviorName});
    PlayBehavior(*this, m_szStandBehaviorName);
}

void CAIState_JieFei_Exit::OnUpdate() {
    const auto* pData = GetData<CAIData_JieFei>();
    if (!m_bStay || !pData) return;
    m_fTimeCount += engine::Time::Delta();
    // With a stay of 2 and frames of 0.5 it leaves on the fourth update after arrival, when the
    // count is exactly 2. A stay of 0 ends on the first update.
    if (m_fTimeCount < pData->Custom_fExitStayTime) return;
    // Cleared before leaving, so that a further update cannot ask for the exit a second time.
    m_bStay = false;
    GoToExitState();
}

void CAIState_JieFei_Exit::OnBreakOff() {
    Leave();
}

void CAIState_JieFei_Exit::OnShutDown() {
    Leave();
}

// Used for both a break-off and a shutdown, which may come during the walk or during the stay, so
// it names both behaviours.
void CAIState_JieFei_Exit::Leave() {
    RemoveBehaviors(*this, {m_szStandBehaviorName, m_szMoveBehaviorName});
}
