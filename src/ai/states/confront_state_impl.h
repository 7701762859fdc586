/*
 * Steers a creature around its target with three behaviours: idle, move and walk. OnActive draws
 * the distance and times and starts the first move; OnFixedUpdate then measures the distance at
 * each step and chooses between closing in, backing off, side-stepping and turning. Each move goes
 * through SetDestination, which drops the idle behaviour, and its finish callback brings idle
 * back. Side-steps and turns are started only from idle, so they depend on that return.
 */
#pragma once

// The shared stand-off's steps; included where a game instantiates it.

#include <vector>

#include "ai/places/navmesh_point_finder.h"
#include "ai/states/confront_state.h"
#include "ai/states/creature_reach.h"
#include "combat/behaviours/behavior.h"
#include "core/math_util.h"
#include "core/navmesh_util.h"
#include "engine/base/plane.h"
#include "engine/base/random.h"
#include "engine/scene/node.h"
#include "engine/scene/time.h"
#include "world/game_scene_mgr.h"

namespace confront_detail {

// A place nearer than this is not worth a move.
constexpr float kSmallestMove = 0.2f;

}  // namespace confront_detail

// Without a target it plays nothing and waits for its transitions.
template <class TState>
void TAIState_Confront<TState>::OnActive() {
    auto* pFight = FightOf(*this);
    auto* pTarget = pFight ? pFight->GetCurTarget() : nullptr;
    const auto* pData = this->GetData();
    if (!pTarget || !pData) return;
    m_fTargetKeepDist = pData->Confront_RandomKeepDist.Draw();
    m_fConfront_TriggerRadius = pData->Confront_TriggerRadius;
    m_fAttackTimeCount = 0;
    m_fAttackRandomGap = pData->Confront_AttackRandomTime.Draw();
    m_bIsWalking = false;
    m_bIsMoving = false;
    m_fWalkTimeCount = 0;
    m_fWalkRandomGap = pData->Confront_WalkRandomTime.Draw();
    engine::Node& target = pTarget->GetNode();
    // Fields are set before this call because the destination is worked out from the distance just
    // drawn.
    SetDestination(CalculateDestinationPosition(target), &target, 0, m_szMoveBehaviorName);
}

template <class TState>
engine::Vec3 TAIState_Confront<TState>::CalculateDestinationPosition(const engine::Node& pTran) const {
    const engine::Vec3 v3Own = this->transform() ? this->transform()->Position() : engine::Vec3{};
    const engine::Vec3 v3Point =
        FreePointAround(*this, pTran.Position(), m_fTargetKeepDist, m_fTargetKeepDist * 0.5f, m_fTargetKeepDist * 0.5f);
    // A place no more than 0.2 away gives the creature's own position, so a point 0.15 off does
    // not make it shuffle.
    return engine::PlanarDistance(v3Point, v3Own) > confront_detail::kSmallestMove ? v3Point : v3Own;
}

template <class TState>
void TAIState_Confront<TState>::SetDestination(engine::Vec3 v3Pos, const engine::Node* pRotateAt, float fStoppingDist,
                                               const std::string& szBehaviorName) {
    m_bIsMoving = true;
    RemoveBehaviors(*this, {m_szIdleBehaviorName});
    // The aim must be set before the behaviour starts. When AimMove fails, nothing is started, and
    // the idle behaviour is already gone.
    if (!AimMove(*this, szBehaviorName, v3Pos, pRotateAt, fStoppingDist)) return;
    BehaviorTickCallback onTick;
    // Left empty for a style that does not aim again, so its moves run to the place first chosen.
    if (m_style.bReaimWhileBraking) onTick = {this, &TAIState_Confront::OnBehaviorTickCallback};
    BehaviorsOf(*this)->SetBehavior(szBehaviorName, nullptr, nullptr, nullptr,
                                    {this, &TAIState_Confront::OnBehaviorFinishCallback}, std::move(onTick), false);
}

// The strike comes after a stand-off of the drawn time, counted only while the stand-off's own behaviours (or none)
// run: a hit or a display in between starts the count again.
template <class TState>
void TAIState_Confront<TState>::OnFixedUpdate() {
    auto* pBehaviors = BehaviorsOf(*this);
    const std::string szCur = pBehaviors ? pBehaviors->GetCurrentBehaviorName() : std::string();
    // An empty name counts as the stand-off's own, so the time also runs on while nothing plays.
    if (!szCur.empty() && !IsOwnBehavior(szCur)) {
        m_fAttackTimeCount = 0;
        return;
    }
    auto* pFight = FightOf(*this);
    auto* pTarget = pFight ? pFight->GetCurTarget() : nullptr;
    // Losing the target only pauses the count; it is not set back to 0 as it is by a foreign
    // behaviour.
    if (!pTarget || !this->transform()) return;
    m_fAttackTimeCount += engine::Time::Delta();
    if (m_fAttackTimeCount > m_fAttackRandomGap) {
        this->GoToExitState();
        return;
    }
    engine::Node& target = pTarget->GetNode();
    const float fDist = engine::PlanarDistance(this->transform()->Position(), target.Position());
    const bool bMustMove = MustMove(fDist);
    // Too far: the creature heads for the target itself and stops short by the kept distance. With
    // a distance of 4 and a target 7 away, outside the band, it aims at the target with a stopping
    // distance of 4. This is aimed again at each step, so it follows a moving target.
    if (fDist > m_fTargetKeepDist && bMustMove) {
        SetDestination(target.Position(), &target, m_fTargetKeepDist, m_szMoveBehaviorName);
    } else if (bMustMove && szCur != m_szMoveBehaviorName) {
        SetDestination(CalculateDestinationPosition(target), &target, 0, m_szMoveBehaviorName);
    } else if (szCur == m_szIdleBehaviorName && !m_style.bWalks) {
        if (NeedRotate()) this->Rotate2Target(false);
    } else if (szCur == m_szIdleBehaviorName) {
        // Counts idle time only, so moves and side-steps do not bring the next side-step closer.
        m_fWalkTimeCount += engine::Time::Delta();
        if (m_fWalkTimeCount >= m_fWalkRandomGap && !m_bIsWalking) {
            // Reset and drawn again before a place is looked for, so a failed search waits a whole
            // new gap instead of repeating at the next step.
            m_fWalkTimeCount = 0;
            if (const auto* pData = this->GetData()) m_fWalkRandomGap = pData->Confront_WalkRandomTime.Draw();
            const engine::Vec3 v3Walk = GetWalkPosition();
            if (engine::PlanarDistance(v3Walk, this->transform()->Position()) > confront_detail::kSmallestMove) {
                SetDestination({v3Walk.x, v3Walk.y, 0}, &target, 0, m_szWalkBehaviorName);
                // Stays set until a behaviour finishes or the state is entered again, and holds
                // back further side-steps until then.
                m_bIsWalking = true;
            }
        } else if (NeedRotate()) {
            this->Rotate2Target(false);
        }
    }
}

template <class TState>
bool TAIState_Confront<TState>::MustMove(float fDist) const {
    return CNavmeshPointFinder::IsTriggerAcceleratedMove(fDist, m_fTargetKeepDist, m_fConfront_TriggerRadius);
}

template <class TState>
bool TAIState_Confront<TState>::IsOwnBehavior(const std::string& szName) const {
    return szName == m_szIdleBehaviorName || szName == m_szWalkBehaviorName || szName == m_szMoveBehaviorName;
}

template <class TState>
engine::Vec3 TAIState_Confront<TState>::GetWalkPosition() const {
    const engine::Vec3 v3Own = this->transform() ? this->transform()->Position() : engine::Vec3{};
    const auto* pFight = FightOf(*this);
    const auto* pTarget = pFight ? pFight->GetCurTarget() : nullptr;
    const auto* pData = this->GetData();
    if (!pTarget || !pData) return v3Own;
    const engine::Vec3 v3Target = pTarget->GetNode().Position();
    // The present distance is the radius, not the drawn one, so a side-step neither closes in nor
    // backs off.
    const float fRadius = engine::PlanarDistance(v3Own, v3Target);
    float fAngle = pData->Confront_RandomMoveAngle.Draw();
    // Tosses for which side is tried first; the loop below tries the other side if that one is not
    // free.
    if (engine::RandomFloat(0, 2) > 1) fAngle = -fAngle;
    const engine::Vec3 v3Diff = v3Own - v3Target;
    // Normalizing a zero vector would give invalid numbers, so a creature exactly on its target
    // gets a zero direction, and the candidate is the target's own position.
    const engine::Vec3 v3Dir = glm::length(v3Diff) > 0 ? glm::normalize(v3Diff) : engine::Vec3{};
    const sNavmeshNode finder = FootprintOf(*this);
    const std::vector<sNavmeshNode> listNode = FootprintsAround(v3Target, fRadius);
    for (const float fTurn : {-fAngle, fAngle}) {
        // Turns the direction from target to creature and scales it back to the radius. With the
        // target at (0, 0) and the creature at (3, 4), the radius is 5 and a quarter turn leads to
        // (4, -3) or (-4, 3).
        const engine::Vec3 v3Candidate = v3Target + CVectorUtil::RotationMatrixV3(v3Dir, fTurn) * fRadius;
        // A candidate must lie on the navmesh, have a clear line to the creature and not be
        // covered by another creature's footprint. Failing one test moves on to the other side.
        if (!CNavmeshUtil::PointIsOnNavmesh(engine::Flat(v3Candidate))) continue;
        if (!CNavmeshUtil::CheckLOS(engine::Flat(v3Candidate), engine::Flat(v3Own))) continue;
        if (CNavmeshPointFinder::IsCoverNavmeshNode(v3Candidate, finder, listNode)) continue;
        return v3Candidate;
    }
    return v3Own;
}

template <class TState>
std::vector<sNavmeshNode> TAIState_Confront<TState>::FootprintsAround(engine::Vec3 v3Target, float fRadius) const {
    const auto* pData = this->GetData();
    const CGameSceneMgr* pMgr = CGameSceneMgr::Instance();
    // An empty list means no footprint rules a place out, so the side-step is then checked against
    // the navmesh alone.
    if (!pData || !pMgr) return {};
    return pMgr->GetNavmeshNodeList(v3Target, fRadius * 0.5f, fRadius, pData->Base_MoveGridSize);
}

template <class TState>
bool TAIState_Confront<TState>::NeedRotate() const {
    const auto* pData = this->GetData();
    const auto* pFight = FightOf(*this);
    return NeedRotateToward(*this, pFight ? pFight->GetCurTarget() : nullptr,
                            pData ? pData->Base_fTriggerRotateAngle : 0.0f);
}

// Near the end of a move the ring place is chosen again, in case the target has moved meanwhile.
template <class TState>
void TAIState_Confront<TState>::OnBehaviorTickCallback(const std::string& szName, const std::string& /*szParam*/) {
    auto* pFight = FightOf(*this);
    auto* pTarget = pFight ? pFight->GetCurTarget() : nullptr;
    if (szName != m_szMoveBehaviorName || !pTarget || !this->transform()) return;
    engine::Node& target = pTarget->GetNode();
    // A move whose target is back within the band is left to brake where it was going.
    if (!MustMove(engine::PlanarDistance(this->transform()->Position(), target.Position()))) return;
    SetDestination(CalculateDestinationPosition(target), &target, 0, m_szMoveBehaviorName);
}

template <class TState>
void TAIState_Confront<TState>::OnBehaviorFinishCallback(const std::string& /*szName*/) {
    // Each finished move or side-step starts the idle count afresh, so a full gap of idling comes
    // before the next side-step. The strike time is not touched here and runs on.
    m_fWalkTimeCount = 0;
    m_bIsWalking = false;
    m_bIsMoving = false;
    PlayBehavior(*this, m_szIdleBehaviorName);
    this->Rotate2Target(false);
}

template <class TState>
void TAIState_Confront<TState>::OnBreakOff() {
    // All three are removed, whichever is playing, so none of them outlasts the state.
    RemoveBehaviors(*this, {m_szIdleBehaviorName, m_szWalkBehaviorName, m_szMoveBehaviorName});
}

template <class TState>
void TAIState_Confront<TState>::OnShutDown() {
    OnBreakOff();
}
