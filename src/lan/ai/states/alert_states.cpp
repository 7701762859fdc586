/*
 * Drives a creature by starting named behaviours on its behaviour part, then reacting to their
 * callbacks or polling in OnUpdate. OnActive sets a state up, and OnBreakOff and OnShutDown both
 * remove its behaviours, so the cleanup is the same whichever way the state ends. A walk is first
 * aimed with AimMove and started with SetBehavior only if that succeeded. The support and
 * walk-back states leave through GoToExitState, while the warning and follow states stay until a
 * transition takes the creature out.
 */
#include "lan/ai/states/alert_states.h"

#include <limits>

#include "ai/patrol/follow_pace.h"
#include "ai/states/creature_reach.h"
#include "ai/states/support_run.h"
#include "engine/base/plane.h"
#include "engine/base/random.h"
#include "engine/scene/node.h"
#include "engine/scene/time.h"
#include "lan/ai/behavior_part.h"
#include "lan/ai/machine/ai_data.h"
#include "lan/ai/states/creature_reach.h"
#include "lan/combat/fight_obj.h"
#include "lan/entities/auto_look_at.h"
#include "lan/entities/lan_entity.h"
#include "lan/player/main_character.h"

namespace LAN {

void CLanAIState_Warning::OnActive() {
    PlayBehavior(*this, m_szWarningBehaviorName);
    m_fHeadTalkTimeCount = 0;
    // Must come before ShowHeadTalk: if there is no line to say, the gap stays at the maximum and
    // the timer in effect never runs out. Otherwise a gap drawn on an earlier entry would still be
    // in force.
    m_fHeadTalkTimeGap = std::numeric_limits<float>::max();
    ShowHeadTalk();
}

// Without a line to say, the gap stays as it is; no draw of the time follows.
void CLanAIState_Warning::ShowHeadTalk() {
    const CAIData* pData = GetData();
    if (!pData || !ShowHeadTalkFromRange(transform(), pData->Warning_RandomHeadTalk)) return;
    m_fHeadTalkTimeGap = pData->Warning_RandomTalkTime.Draw();
}

void CLanAIState_Warning::OnUpdate() {
    if (NeedRotate()) Rotate2Watching(false);
    m_fHeadTalkTimeCount += engine::Time::Delta();
    // The comparison is strict: with a gap of 5, a count of exactly 5 still waits for the next
    // frame.
    if (m_fHeadTalkTimeCount <= m_fHeadTalkTimeGap) return;
    ShowHeadTalk();
    // Reset even when no line was shown, so a failed attempt is tried again after the same gap and
    // not on every frame.
    m_fHeadTalkTimeCount = 0;
}

bool CLanAIState_Warning::NeedRotate() const {
    const CAIData* pData = GetData();
    const CLanFightObj* pFight = FightOf(*this);
    return NeedRotateToward(*this, pFight ? pFight->GetCurWatching() : nullptr,
                            pData ? pData->Base_fTriggerRotateAngle : 0.0f);
}

void CLanAIState_Warning::OnBreakOff() {
    RemoveBehaviors(*this, {m_szWarningBehaviorName});
}

void CLanAIState_Warning::OnShutDown() {
    RemoveBehaviors(*this, {m_szWarningBehaviorName});
}

void CLanAIState_Support::OnActive() {
    PlayBehavior(*this, m_szStandBehaviorName);
    const CLanFightObj* pFight = FightOf(*this);
    // The stand behaviour is already playing here; leaving the state removes it through Leave.
    if (!pFight || !pFight->GetCurSupport()) return GoToExitState();
    // The first order goes out on the first update.
    m_fTimeCount = support_run::kRenewSeconds;
}

void CLanAIState_Support::OnUpdate() {
    if (engine::PollDue(m_fTimeCount, support_run::kRenewSeconds)) Move();
}

void CLanAIState_Support::Move() {
    const CLanFightObj* pFight = FightOf(*this);
    const CLanEntity* pAlly = pFight ? pFight->GetCurSupport() : nullptr;
    const engine::Node* pSelf = transform();
    // Both the poll and the finish callback come through here, so a lost or near ally ends the
    // state even in the middle of a run.
    if (!pAlly || !pSelf || !support_run::NeedsRun(pSelf->Position(), pAlly->GetNode().Position()))
        return GoToExitState();
    // A failed aim does not leave the state; the next poll tries again. Passing this test is also
    // what the unchecked use of BehaviorsOf below relies on.
    if (!AimMove(*this, m_szMoveBehaviorName, pAlly->GetNode().Position(), nullptr, support_run::kStoppingDist)) return;
    // The break-off callback, fourth in the list, is left null: a run that is broken off is simply
    // ordered again by the next poll.
    BehaviorsOf(*this)->SetBehavior(m_szMoveBehaviorName, nullptr, nullptr, nullptr,
                                    {this, &CLanAIState_Support::OnMoveBehaviorFinish}, false);
}

void CLanAIState_Support::OnMoveBehaviorFinish(const std::string& /*szBehaviorName*/) {
    PlayBehavior(*this, m_szStandBehaviorName);
    const CLanFightObj* pFight = FightOf(*this);
    const CLanEntity* pAlly = pFight ? pFight->GetCurSupport() : nullptr;
    const engine::Node* pSelf = transform();
    // Move tests NeedsRun on its own, so the run restarts only when both distance tests call for
    // it; if they disagree, Move leaves the state.
    if (pAlly && pSelf && support_run::StillFar(pSelf->Position(), pAlly->GetNode().Position())) return Move();
    GoToExitState();
}

void CLanAIState_Support::Leave() {
    RemoveBehaviors(*this, {m_szStandBehaviorName, m_szMoveBehaviorName});
    m_fTimeCount = 0;
}

void CLanAIState_QuitFight::OnActive() {
    const CAIData* pData = GetData();
    if (!pData || !AimMove(*this, m_szMoveBehaviorName, pData->QuitFight_v3TargetPos, nullptr, 0))
        return GoToExitState();
    // The same handler serves break-off and finish. This state has no OnUpdate to renew the walk,
    // so without the break-off callback an interrupted creature would stay here until some
    // transition fired.
    BehaviorsOf(*this)->SetBehavior(m_szMoveBehaviorName, nullptr, nullptr,
                                    {this, &CLanAIState_QuitFight::OnBehaviorFinishCallback},
                                    {this, &CLanAIState_QuitFight::OnBehaviorFinishCallback}, false);
}

void CLanAIState_QuitFight::OnBehaviorFinishCallback(const std::string& /*szName*/) {
    GoToExitState();
}

void CLanAIState_QuitFight::RemoveMove() {
    RemoveBehaviors(*this, {m_szMoveBehaviorName});
}

bool CLanAIState_FollowCharacter::Talks() const {
    const CAIData* pData = GetData();
    return pData && !pData->Follow_RandomHeadTalk.IsEmpty();
}

void CLanAIState_FollowCharacter::OnActive() {
    CLanEntity* pCharacter = LocalCharacter();
    // With no local character the transform stays null and OnUpdate returns at once on every
    // frame. The character is looked up only here, so one that appears later is not followed until
    // the state is entered again.
    if (!pCharacter) return;
    m_pCharacterTransform = &pCharacter->GetNode();
    // Without the flag the angle keeps its initial 0. With it, one angle is drawn for each entry
    // and held, so the goal does not jump from side to side between frames.
    if (m_bRandomAngle) m_fRandomAngle = engine::RandomFloat(-kFollowSideAngle, kFollowSideAngle);
    if (Talks()) {
        m_fRandomTalkTimeCount = 0;
        // GetData is used unchecked because Talks has just returned true, which requires a record.
        m_fRandomTalk = GetData()->Follow_RandomTalkTime.Draw();
    }
    if (CLanAutoLookAt* pLook = HeadLookOf(*this)) {
        pLook->SubLookAt();
        pLook->setLookObj(&pCharacter->GetNode());
    }
}

void CLanAIState_FollowCharacter::OnUpdate() {
    const engine::Node* pCharacter = m_pCharacterTransform.Get();
    const engine::Node* pSelf = transform();
    const CAIData* pData = GetData();
    if (!pCharacter || !pSelf || !pData) return;
    // An empty goal means no new order: a walk already under way goes on untouched.
    if (const auto v3Goal = FollowGoal(pSelf->Position(), pCharacter->Position(), *pData, m_fRandomAngle))
        SetDestination_Move(*v3Goal, {this, &CLanAIState_FollowCharacter::OnArriveCallback});
    // Talks is tested first, so the talk timer is not polled while there is nothing to say. The
    // wait is drawn anew after each attempt.
    if (!Talks() || !engine::PollDue(m_fRandomTalkTimeCount, m_fRandomTalk)) return;
    ShowHeadTalk();
    m_fRandomTalk = pData->Follow_RandomTalkTime.Draw();
}

void CLanAIState_FollowCharacter::SetDestination_Move(engine::Vec3 destination, engine::Callback<> onArriveCallback) {
    m_bIsStand = false;
    if (!AimMove(*this, m_szMoveBehaviorName, destination, nullptr, 0)) return;
    // Stored only once the aim has succeeded; after a failed aim the callback of an earlier walk
    // stays in place.
    m_onArriveCallback = std::move(onArriveCallback);
    BehaviorsOf(*this)->SetBehavior(m_szMoveBehaviorName, nullptr, nullptr, nullptr,
                                    {this, &CLanAIState_FollowCharacter::OnMoveBehaviorFinish}, false);
}

void CLanAIState_FollowCharacter::OnMoveBehaviorFinish(const std::string& /*szBehaviorName*/) {
    m_onArriveCallback.CallOnce();
}

void CLanAIState_FollowCharacter::ShowHeadTalk() {
    if (const CAIData* pData = GetData()) ShowHeadTalkFromRange(transform(), pData->Follow_RandomHeadTalk);
}

// The head keeps its look object; only the request is withdrawn.
void CLanAIState_FollowCharacter::Leave() {
    // With the transform null, OnUpdate does nothing until OnActive finds a character again. The
    // callback is dropped before the behaviours are removed, so a finish reported during removal
    // would have nothing to run.
    m_pCharacterTransform = nullptr;
    m_onArriveCallback = nullptr;
    RemoveBehaviors(*this, {m_szIdleBehaviorName, m_szMoveBehaviorName});
    if (CLanAutoLookAt* pLook = HeadLookOf(*this)) pLook->UnSubLookAt();
}

}  // namespace LAN
