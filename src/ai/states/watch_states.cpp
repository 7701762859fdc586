/*
 * Three states take a creature from noticing something up to the brink of a fight. Each orders a
 * behaviour when activated and moves on through a finish callback, a timer or the per-frame
 * update. The warning state may chain a step into its warning and then stays put, while the noise
 * and threat states end by calling GoToExitState. Being broken off and being shut down share one
 * path that removes the state's behaviours, and the noise state also cancels its timers there.
 */
#include "ai/states/watch_states.h"

#include <limits>

#include "ai/ai_data.h"
#include "ai/states/creature_reach.h"
#include "ai/states/seek_state_impl.h"
#include "combat/behaviours/behavior_part.h"
#include "combat/entity.h"
#include "combat/fight/fight_obj.h"
#include "combat/parts/rotation_part.h"
#include "core/math_util.h"
#include "engine/scene/node.h"
#include "engine/scene/time.h"

namespace {

// CheckNoise's timers.
constexpr int kTimerStartDelay = 0;
// Timer ids are told apart in OnTimer, so a new one needs a case there and a place in the list
// that CancelTimers walks.
constexpr int kTimerArriveStay = 1;
constexpr int kTimerSearch = 2;
constexpr float kSearchSeconds = 0.2f;
// What CheckNoise waits when the creature has no tuning.
constexpr float kDefaultStartDelaySeconds = 1;
// With both defaults the creature stands 1 second, walks to the noise, stands 3 seconds more and
// leaves.
constexpr float kDefaultArriveStaySeconds = 3;

}  // namespace

// The header declares this instantiation extern, so the bodies from seek_state_impl.h are compiled
// here once for all users of the chase.
template class TAIState_Seek<CAIState>;

CAIState_Warning::CAIState_Warning(std::string szWarningBehaviorName, bool bMove, std::string szMoveBehaviorName,
                                   float fMoveDistance)
    : m_szWarningBehaviorName(std::move(szWarningBehaviorName)),
      m_szMoveBehaviorName(std::move(szMoveBehaviorName)),
      m_bMove(bMove),
      m_fMoveDistance(fMoveDistance) {}

void CAIState_Warning::OnActive() {
    if (m_bMove) {
        // Turning is held back during the step and allowed again by PlayWarning, which the end of
        // the step calls.
        m_bNeedRotate = false;
        CEntity* pEntity = EntityOf(*this);
        IFightObj* pFight = FightOf(*this);
        CEntity* pWatched = pFight ? pFight->GetCurWatching() : nullptr;
        CBehaviorPart* pBehaviors = BehaviorsOf(*this);
        CBehaviorConfig* pConfig = pBehaviors ? pBehaviors->GetBehaviorConfig(m_szMoveBehaviorName) : nullptr;
        if (pConfig && pWatched && pEntity) {
            // The step keeps whatever facing target the move had.
            const engine::Vec3 v3Own = pEntity->GetNode().Position();
            const engine::Vec3 v3Diff = pWatched->GetNode().Position() - v3Own;
            // Normalizing a zero vector would divide by zero. If both stand on the same point the
            // direction is zero and the step aims at the creature's own position.
            const engine::Vec3 v3Dir = glm::length(v3Diff) > 0 ? glm::normalize(v3Diff) : engine::Vec3{};
            pConfig->Move_R_fStoppingDist = 0;
            // With the creature at the origin, the watched one at (6, 8, 0) and a move distance of
            // 2, the direction is (0.6, 0.8, 0) and the aim is (1.2, 1.6, 0).
            pConfig->Move_R_v3TargetPos = v3Own + v3Dir * m_fMoveDistance;
            pBehaviors->SetBehavior(m_szMoveBehaviorName, nullptr, nullptr, nullptr,
                                    {this, &CAIState_Warning::OnReachCallback}, false);
        }
    } else {
        PlayWarning();
    }
    m_fHeadTalkTimeCount = 0;
    // No count can exceed this gap, so talk stays off unless the call below draws a real one.
    // Setting it after that call would wipe out the drawn gap.
    m_fHeadTalkTimeGap = std::numeric_limits<float>::max();
    ShowHeadTalk();
}

void CAIState_Warning::OnReachCallback(const std::string& /*szName*/) {
    PlayWarning();
}

void CAIState_Warning::PlayWarning() {
    PlayBehavior(*this, m_szWarningBehaviorName);
    m_bNeedRotate = true;
}

// A range with no text leaves the next line disabled.
void CAIState_Warning::ShowHeadTalk() {
    const CAIData* pData = GetData();
    // An early return leaves the gap as it was. That is the maximum right after activation, but on
    // a later call it is the last drawn gap, so OnUpdate tries again once that time has passed.
    if (!pData || !ShowHeadTalkFromRange(transform(), pData->Warning_RandomHeadTalk)) return;
    m_fHeadTalkTimeGap = pData->Warning_RandomTalkTime.Draw();
}

void CAIState_Warning::OnUpdate() {
    if (NeedRotate()) Rotate2Watching(false);
    m_fHeadTalkTimeCount += engine::Time::Delta();
    // The comparison is strict and the surplus is dropped. With a gap of 4 and frames of 0.5
    // seconds, the line comes at 4.5 and counting restarts from 0.
    if (m_fHeadTalkTimeCount > m_fHeadTalkTimeGap) {
        ShowHeadTalk();
        m_fHeadTalkTimeCount = 0;
    }
}

bool CAIState_Warning::NeedRotate() const {
    if (!m_bNeedRotate) return false;
    const CAIData* pData = GetData();
    const IFightObj* pFight = FightOf(*this);
    // Without a fight object the watched entity is passed as null, and without tuning the trigger
    // angle is 0.
    return NeedRotateToward(*this, pFight ? pFight->GetCurWatching() : nullptr,
                            pData ? pData->Base_fTriggerRotateAngle : 0.0f);
}

void CAIState_Warning::OnBreakOff() {
    // Either behaviour may be the current one, depending on whether the step has ended, so both
    // are named.
    RemoveBehaviors(*this, {m_szWarningBehaviorName, m_szMoveBehaviorName});
}

void CAIState_Warning::OnShutDown() {
    OnBreakOff();
}

CAIState_CheckNoise::CAIState_CheckNoise(std::string szStandBehaviorName, std::string szMoveBehaviorName)
    : m_szMoveBehaviorName(std::move(szMoveBehaviorName)), m_szStandBehaviorName(std::move(szStandBehaviorName)) {}

// Without a source of its own it goes where the previous noise came from.
void CAIState_CheckNoise::OnActive() {
    Stand();
    const CAIData* pData = GetData();
    if (pData) ShowHeadTalkFromRange(transform(), pData->CheckNoise_RandomHeadTalkStart);
    if (pData && pData->CheckNoise_pTargetObject) {
        // The position is taken once, here and in OnReceiveNoise, so the walk goes to where the
        // source was and does not follow it if it moves.
        m_v3TargetPos = pData->CheckNoise_pTargetObject->Position();
        Rotate2Transform(pData->CheckNoise_pTargetObject.Get(), false);
    }
    Timers::Once(this, kTimerStartDelay, pData ? pData->CheckNoise_fStartDelayTime : kDefaultStartDelaySeconds);
    // The search repeats five times a second through standing, walking and the final stay, until
    // CancelTimers ends it.
    Timers::Repeat(this, kTimerSearch, kSearchSeconds);
}

void CAIState_CheckNoise::OnTimer(int nTimerID) {
    switch (nTimerID) {
        case kTimerStartDelay: Move(); break;
        case kTimerArriveStay:
            if (const CAIData* pData = GetData())
                ShowHeadTalkFromRange(transform(), pData->CheckNoise_RandomHeadTalkArrive);
            // Leaving comes last, after the arrival line has been asked for, because it hands
            // control to another state.
            GoToExitState();
            break;
        case kTimerSearch:
            if (IFightObj* pFight = FightOf(*this)) {
                pFight->TickFindWatching();
                pFight->TickFindSupport();
                pFight->TickFindTarget();
            }
            break;
        default: break;
    }
}

void CAIState_CheckNoise::Move() {
    if (!AimMove(*this, m_szMoveBehaviorName, m_v3TargetPos, nullptr, 0)) return;
    BehaviorsOf(*this)->SetBehavior(m_szMoveBehaviorName, nullptr, nullptr, nullptr,
                                    {this, &CAIState_CheckNoise::OnMoveBehaviorFinish}, false);
}

// A stay already under way is not restarted by a later arrival.
void CAIState_CheckNoise::OnMoveBehaviorFinish(const std::string& /*szName*/) {
    Stand();
    const CAIData* pData = GetData();
    Timers::Once(this, kTimerArriveStay, pData ? pData->CheckNoise_fArriveStayTime : kDefaultArriveStaySeconds);
}

// The start delay stays set, so the walk is ordered once more when it ends.
void CAIState_CheckNoise::OnReceiveNoise(engine::Node* pSource) {
    // A noise without a source changes nothing, and the earlier goal is kept.
    if (!pSource) return;
    if (const CAIData* pData = GetData()) ShowHeadTalkFromRange(transform(), pData->CheckNoise_RandomHeadTalkStart);
    m_v3TargetPos = pSource->Position();
    Move();
}

void CAIState_CheckNoise::Stand() {
    PlayBehavior(*this, m_szStandBehaviorName);
}

void CAIState_CheckNoise::OnBreakOff() {
    RemoveBehaviors(*this, {m_szStandBehaviorName, m_szMoveBehaviorName});
    CancelTimers();
}

void CAIState_CheckNoise::OnShutDown() {
    OnBreakOff();
}

void CAIState_CheckNoise::OnRelease() {
    // Release can come without a break-off, and a timer still pending would then call a handler
    // that is gone.
    CancelTimers();
}

void CAIState_CheckNoise::CancelTimers() {
    // All three are cancelled without tracking which are pending, so this can run again on release
    // after a break-off.
    for (const int nTimerID : {kTimerStartDelay, kTimerArriveStay, kTimerSearch}) Timers::Cancel(this, nTimerID);
}

CAIState_Threat::CAIState_Threat(std::string szBehaviorName) : m_szBehaviorName(std::move(szBehaviorName)) {}

void CAIState_Threat::OnActive() {
    if (CBehaviorPart* pBehaviors = BehaviorsOf(*this))
        pBehaviors->SetBehavior(m_szBehaviorName, nullptr, nullptr, nullptr,
                                {this, &CAIState_Threat::OnBehaviorFinishCallback}, false);
}

void CAIState_Threat::OnBehaviorFinishCallback(const std::string& /*szName*/) {
    GoToExitState();
}

void CAIState_Threat::OnUpdate() {
    // Repeated on every update, so the creature keeps turning after a target that moves during the
    // display.
    Rotate2Target(false);
}

void CAIState_Threat::OnBreakOff() {
    RemoveBehaviors(*this, {m_szBehaviorName});
}

void CAIState_Threat::OnShutDown() {
    OnBreakOff();
}
