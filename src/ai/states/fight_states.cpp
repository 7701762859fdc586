/*
 * Holds the states that support an ally, walk back out of a fight and flee to a fixed point, and
 * instantiates the shared attack state. The three follow one pattern: OnActive or an update aims a
 * move behaviour and starts it with a member function as its finish callback, which then stands,
 * moves again or leaves by the exit. Breaking off and shutting down both take the state's
 * behaviours off the creature, so that no finish callback reaches a state that has been left.
 */
#include "ai/states/fight_states.h"

#include <vector>

#include "ai/ai_data.h"
#include "ai/states/attack_state_impl.h"
#include "ai/states/creature_reach.h"
#include "ai/states/support_run.h"
#include "combat/behaviours/behavior_part.h"
#include "combat/entity.h"
#include "combat/fight/fight_obj.h"
#include "engine/base/plane.h"
#include "engine/base/random.h"
#include "engine/scene/node.h"
#include "engine/scene/time.h"
#include "world/game_scene_mgr.h"

// The header declares this instantiation extern, so the template's code is generated here once,
// from attack_state_impl.h, and other users of the header link to it.
template class TAIState_Attack<CAIState>;

CAIState_Support::CAIState_Support(std::string szStandBehaviorName, std::string szMoveBehaviorName)
    : m_szMoveBehaviorName(std::move(szMoveBehaviorName)), m_szStandBehaviorName(std::move(szStandBehaviorName)) {}

void CAIState_Support::OnActive() {
    Stand();
    IFightObj* pFight = FightOf(*this);
    if (!pFight || !pFight->GetCurSupport()) {
        GoToExitState();
        return;
    }
    // Starts the timer already full, so the first update runs to the ally at once instead of
    // waiting out a whole renewal period.
    m_fTimeCount = support_run::kRenewSeconds;
}

void CAIState_Support::OnUpdate() {
    m_fTimeCount += engine::Time::Delta();
    if (m_fTimeCount < support_run::kRenewSeconds) return;
    Move();
    m_fTimeCount = 0;
}

// Beside the ally, one unit off on each axis with a random side each.
void CAIState_Support::Move() {
    IFightObj* pFight = FightOf(*this);
    CEntity* pAlly = pFight ? pFight->GetCurSupport() : nullptr;
    CEntity* pEntity = EntityOf(*this);
    if (!pAlly || !pEntity || !support_run::NeedsRun(pEntity->GetNode().Position(), pAlly->GetNode().Position())) {
        GoToExitState();
        return;
    }
    // The draw gives 0 or 1, so with the ally at (10, 4) the target is x 9 or 11 and y 3 or 5,
    // about 1.41 away in the plane. The height stays the ally's.
    const float fSideX = engine::RandomInt(0, 2) == 0 ? -1.0f : 1.0f;
    const float fSideY = engine::RandomInt(0, 2) == 0 ? -1.0f : 1.0f;
    const engine::Vec3 v3Target = pAlly->GetNode().Position() + engine::Vec3{fSideX, fSideY, 0};
    if (!AimMove(*this, m_szMoveBehaviorName, v3Target, nullptr, support_run::kStoppingDist)) return;
    BehaviorsOf(*this)->SetBehavior(m_szMoveBehaviorName, nullptr, nullptr, nullptr,
                                    {this, &CAIState_Support::OnMoveBehaviorFinish}, false);
}

void CAIState_Support::OnMoveBehaviorFinish(const std::string& /*szName*/) {
    Stand();
    IFightObj* pFight = FightOf(*this);
    CEntity* pAlly = pFight ? pFight->GetCurSupport() : nullptr;
    CEntity* pEntity = EntityOf(*this);
    // The ally may have walked on during the run, so the distance is measured afresh. This extra
    // move does not touch the timer, and the regular renewal keeps its rhythm.
    if (pAlly && pEntity && support_run::StillFar(pEntity->GetNode().Position(), pAlly->GetNode().Position())) {
        Move();
        return;
    }
    GoToExitState();
}

void CAIState_Support::Stand() {
    PlayBehavior(*this, m_szStandBehaviorName);
}

void CAIState_Support::OnBreakOff() {
    Leave();
}

void CAIState_Support::OnShutDown() {
    Leave();
}

void CAIState_Support::Leave() {
    // Either behaviour may be playing or queued at this point, so both are removed.
    RemoveBehaviors(*this, {m_szStandBehaviorName, m_szMoveBehaviorName});
    m_fTimeCount = 0;
}

CAIState_QuitFight::CAIState_QuitFight(std::string szMoveBehaviorName)
    : m_szMoveBehaviorName(std::move(szMoveBehaviorName)) {}

void CAIState_QuitFight::OnActive() {
    const CAIData* pData = GetData();
    // A stopping distance of 0 sends the creature to the point itself. With no data or no such
    // behaviour no arrival would ever be reported, so the state leaves right away.
    if (!pData || !AimMove(*this, m_szMoveBehaviorName, pData->QuitFight_v3TargetPos, nullptr, 0)) {
        GoToExitState();
        return;
    }
    BehaviorsOf(*this)->SetBehavior(m_szMoveBehaviorName, nullptr, nullptr, nullptr,
                                    {this, &CAIState_QuitFight::OnBehaviorFinishCallback}, false);
}

void CAIState_QuitFight::OnBehaviorFinishCallback(const std::string& /*szName*/) {
    GoToExitState();
}

void CAIState_QuitFight::OnBreakOff() {
    RemoveBehaviors(*this, {m_szMoveBehaviorName});
}

void CAIState_QuitFight::OnShutDown() {
    OnBreakOff();
}

CAIState_FleeToPoint::CAIState_FleeToPoint(std::string szMoveBehavior, std::string szStandBehavior,
                                           engine::Node* pTargetTransform)
    : m_szMoveBehavior(std::move(szMoveBehavior)),
      m_szStandBehavior(std::move(szStandBehavior)),
      m_pTargetTransform(pTargetTransform) {}

void CAIState_FleeToPoint::OnActive() {
    // Without a target or a move behaviour the state stays active and does nothing, as it never
    // calls for its own exit.
    if (!m_pTargetTransform || !AimMove(*this, m_szMoveBehavior, m_pTargetTransform->Position(), nullptr, 0)) return;
    BehaviorsOf(*this)->SetBehavior(m_szMoveBehavior, nullptr, nullptr, nullptr,
                                    {this, &CAIState_FleeToPoint::OnReachCallback}, false);
}

void CAIState_FleeToPoint::OnReachCallback(const std::string& /*szName*/) {
    PlayBehavior(*this, m_szStandBehavior);
}

void CAIState_FleeToPoint::OnBreakOff() {
    RemoveBehaviors(*this, {m_szMoveBehavior, m_szStandBehavior});
}

void CAIState_FleeToPoint::OnShutDown() {
    OnBreakOff();
}

void CAIState_FleeToPoint::OnRelease() {
    m_pTargetTransform = nullptr;
}
