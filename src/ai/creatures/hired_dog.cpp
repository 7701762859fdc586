/*
 * Builds the hired dog's two state machines, one for home and one for an outing, with the states
 * and transitions that the outing needs. At home a collider trigger switches between the yard's
 * life and following the player. On an outing the dog roams until a transition finds loot or a
 * hidden thing near the player; the transition reports only that there is one, and the state
 * entered searches again for its own target. That state drops the target and its behaviours in
 * Leave, and goes back to roaming when the target is gone.
 */
#include "ai/creatures/hired_dog.h"

#include <vector>

#include "ai/creatures/dog_targets.h"

#include "ai/graph_builder.h"
#include "ai/states/creature_reach.h"
#include "ai/states/follow_state.h"
#include "ai/states/social_states.h"
#include "ai/transitions.h"
#include "combat/behaviours/behavior_config.h"
#include "combat/behaviours/behavior_part.h"
#include "combat/entity.h"
#include "core/navmesh_util.h"
#include "engine/base/plane.h"
#include "engine/canvas/controls.h"
#include "engine/scene/node.h"
#include "engine/scene/schema.h"
#include "engine/scene/time.h"
#include "world/display/auto_look_at.h"
#include "world/game_scene_mgr.h"
#include "world/points/operate_point.h"
#include "world/scenes/scene_marks.h"
#include "world/triggers/collider_trigger.h"

namespace {

using eTrigger = CAITransition_CharacterOperateColliderTrigger::eOperateType;
using eDist = CAITransition_CharacterDist::eCompareType;

using DogTargets::kDistTickSeconds;
using DogTargets::kSearchSeconds;
using DogTargets::kTipsRescanSeconds;

/// The nearest of the candidates tagged for the dog that the player can see.
template <class T>
T* ClosestSeenByPlayer(const std::vector<T*>& listCandidate, float fViewRange) {
    // Distance is measured from the player, not from the dog. With no player the answer is none,
    // so the find transitions do not hold and the searching states go to their exit state.
    const CEntity* pCharacter = CGameSceneMgr::GetCurrentCharacterEntity();
    if (!pCharacter) return nullptr;
    return DogTargets::ClosestSeenFrom(pCharacter->GetNode().Position(), listCandidate, fViewRange);
}

COperatePoint* FindLoot(float fViewRange) {
    const CGameSceneMgr* pMgr = CGameSceneMgr::Instance();
    if (!pMgr) return nullptr;
    std::vector<COperatePoint*> listPoint;
    for (const engine::Ref<COperatePoint>& pPoint : pMgr->GetAllOperatePoint()) listPoint.push_back(pPoint.Get());
    return ClosestSeenByPlayer(listPoint, fViewRange);
}

CSceneTagObject* FindHiddenThing(float fViewRange) {
    return ClosestSeenByPlayer(CSceneTagObject::GetAll(), fViewRange);
}

bool IsThere(const engine::Component* pTarget) {
    return pTarget && pTarget->IsActiveAndEnabled();
}

}  // namespace

void CAIData_GuYong_Dog_Home::Describe(engine::Schema<CAIData_GuYong_Dog_Home>& schema) {
    schema.Inherit<CAIData>();
    schema.Field("Custom_pColliderTrigger", &CAIData_GuYong_Dog_Home::Custom_pColliderTrigger);
}

void CAIData_GuYong_Dog_Out::Describe(engine::Schema<CAIData_GuYong_Dog_Out>& schema) {
    schema.Inherit<CAIData>();
    schema.Field("Custom_fViewRange", &CAIData_GuYong_Dog_Out::Custom_fViewRange);
    schema.Field("Custom_fTipsExitDist", &CAIData_GuYong_Dog_Out::Custom_fTipsExitDist);
    schema.Field("Custom_fBack2CharacterDist", &CAIData_GuYong_Dog_Out::Custom_fBack2CharacterDist);
    schema.Field("Custom_pProgressBar", &CAIData_GuYong_Dog_Out::Custom_pProgressBar);
}

void CAIFSM_GuYong_Dog_Home::OnCreateState() {
    const auto* pData = GetData<CAIData_GuYong_Dog_Home>();
    if (!pData) return;
    CColliderTrigger* pTrigger = pData->Custom_pColliderTrigger.Get();
    using G = CAIGraph<eAIState>;
    G graph(*this);
    constexpr G::Scope Normal = G::In(eAIState::H_Normal);

    // The trigger sits on the parent state, so entering the area takes the dog from roaming and
    // from visiting alike.
    graph.State<CAIHState>(G::Root, eAIState::H_Normal, G::Exit::None())
        .Initial()
        .To<CAITransition_CharacterOperateColliderTrigger>(eAIState::FollowCharacter, pTrigger, eTrigger::Enter);
    graph.State<CAIState_Partrol>(Normal, eAIState::Normal_Partrol, eAIState::Normal_Attract, "stand", "walk")
        .Initial();
    graph.State<CAIState_Attract>(Normal, eAIState::Normal_Attract, eAIState::Normal_Partrol, "stand");
    graph.State<CAIState_FollowCharacter>(G::Root, eAIState::FollowCharacter, G::Exit::None(), "yaoweiba", "run", false)
        .To<CAITransition_CharacterOperateColliderTrigger>(eAIState::H_Normal, pTrigger, eTrigger::Exit);
}

void CAIFSM_GuYong_Dog_Out::OnCreateState() {
    const auto* pData = GetData<CAIData_GuYong_Dog_Out>();
    if (!pData) return;
    // The distances are copied into the graph here, so a later change of the data does not reach
    // states already built; the progress bar is instead read from the data at each use.
    const float fView = pData->Custom_fViewRange;
    using G = CAIGraph<eAIState>;
    G graph(*this);

    graph.State<CAIState_GuYong_Dog_Partrol>(G::Root, eAIState::Partrol, G::Exit::None(), "stand", "run")
        .Initial()
        .To<CAITransition_GuYong_Dog_FindDrop>(eAIState::Collect, fView)
        .To<CAITransition_GuYong_Dog_FindTips>(eAIState::Tips, fView);
    graph.State<CAIState_GuYong_Dog_Drop>(G::Root, eAIState::Collect, eAIState::Partrol, "run", "collect", fView);
    // Two separate distances govern following: with 8 to start it and 3 to end it, a player 5 away
    // triggers neither, which keeps the dog from switching back and forth.
    graph.State<CAIState_GuYong_Dog_Tips>(G::Root, eAIState::Tips, eAIState::Partrol, "run", "tips", fView)
        .To<CAITransition_CharacterDist>(eAIState::Follow, pData->Custom_fTipsExitDist, kDistTickSeconds,
                                         eDist::Greater)
        .To<CAITransition_GuYong_Dog_FindDrop>(eAIState::Collect, fView);
    graph.State<CAIState_FollowCharacter>(G::Root, eAIState::Follow, G::Exit::None(), "stand", "run", true)
        .To<CAITransition_CharacterDist>(eAIState::Partrol, pData->Custom_fBack2CharacterDist, kDistTickSeconds,
                                         eDist::Less);
}

void CAIState_GuYong_Dog_Partrol::OnActive() {
    CEntity* pCharacter = CGameSceneMgr::GetCurrentCharacterEntity();
    AutoLookAt* pLook = transform() ? transform()->GetInChildren<AutoLookAt>() : nullptr;
    // Without a player or an AutoLookAt the dog roams with no head turning. The flag is raised
    // only along with SubLookAt, so that ReleaseLook undoes just what was done.
    if (pCharacter && pLook) {
        pLook->LookObj = &pCharacter->GetNode();
        pLook->SubLookAt();
        m_bSubLookAt = true;
    }
    CAIState_Partrol::OnActive();
}

void CAIState_GuYong_Dog_Partrol::OnBreakOff() {
    ReleaseLook();
    CAIState_Partrol::OnBreakOff();
}

void CAIState_GuYong_Dog_Partrol::OnShutDown() {
    ReleaseLook();
    CAIState_Partrol::OnShutDown();
}

void CAIState_GuYong_Dog_Partrol::ReleaseLook() {
    if (!m_bSubLookAt) return;
    m_bSubLookAt = false;
    if (AutoLookAt* pLook = transform() ? transform()->GetInChildren<AutoLookAt>() : nullptr) pLook->UnSubLookAt();
}

CAIState_GuYong_Dog_Drop::CAIState_GuYong_Dog_Drop(std::string szMoveBehaviorName, std::string szDropBehaviorName,
                                                   float fViewRange)
    : m_fViewRange(fViewRange),
      m_szMoveBehaviorName(std::move(szMoveBehaviorName)),
      m_szDropBehaviorName(std::move(szDropBehaviorName)) {}

void CAIState_GuYong_Dog_Drop::OnActive() {
    m_bIsMoving = false;
    // The loot that fired the transition is not handed over and may be gone by now, hence the
    // fresh search and the early exit.
    m_pTargetPoint = FindLoot(m_fViewRange);
    if (!m_pTargetPoint) {
        GoToExitState();
        return;
    }
    MoveToTarget();
}

void CAIState_GuYong_Dog_Drop::MoveToTarget() {
    const COperatePoint* pPoint = m_pTargetPoint.Get();
    if (!pPoint) return;
    // Raised before MoveTo, so that an arrival reported during the call would not be overwritten.
    // The run is given the point's keep distance, the same limit that OnCollectDone tests.
    m_bIsMoving = true;
    MoveTo(*this, m_szMoveBehaviorName, pPoint->GetNode().Position(), pPoint->Tag_fTriggerKeepDist,
           {this, &CAIState_GuYong_Dog_Drop::OnMoveFinish}, true);
}

// A point that moves is followed: the run is aimed again each frame.
void CAIState_GuYong_Dog_Drop::OnUpdate() {
    // Tested while collecting as well as running: a point switched off halfway through the fill
    // ends the state.
    if (!IsThere(m_pTargetPoint.Get())) {
        GoToExitState();
        return;
    }
    if (m_bIsMoving) MoveToTarget();
}

void CAIState_GuYong_Dog_Drop::OnMoveFinish(const std::string& /*szName*/) {
    // Lowered first, or OnUpdate would start the run again over the collecting.
    m_bIsMoving = false;
    const COperatePoint* pPoint = m_pTargetPoint.Get();
    if (!pPoint) return;
    Rotate2Transform(&pPoint->GetNode(), false);
    // A point with no collect time is taken at once. With a time of 2, the behaviour plays and the
    // bar fills for 2 seconds before OnCollectDone is called.
    if (pPoint->fTagObjPlayAnimationTime <= 0) {
        OnCollectDone();
        return;
    }
    PlayBehavior(*this, m_szDropBehaviorName);
    m_fill.Start(ProgressBar(), pPoint->fTagObjPlayAnimationTime, {this, &CAIState_GuYong_Dog_Drop::OnCollectDone});
}

void CAIState_GuYong_Dog_Drop::OnCollectDone() {
    m_fill.Stop(ProgressBar());
    COperatePoint* pPoint = m_pTargetPoint.Get();
    if (IsThere(pPoint) && transform()) {
        // The point may have moved during the fill. With a keep distance of 1.5, a point now 2
        // away, height ignored, sends the dog running again and the collecting starts over on
        // arrival; at exactly 1.5 it is taken.
        if (engine::PlanarDistance(transform()->Position(), pPoint->GetNode().Position()) >
            pPoint->Tag_fTriggerKeepDist) {
            MoveToTarget();
            return;
        }
        pPoint->ReqOnClickOperatePoint();
    }
    GoToExitState();
}

engine::Slider* CAIState_GuYong_Dog_Drop::ProgressBar() const {
    const auto* pData = GetData<CAIData_GuYong_Dog_Out>();
    return pData ? pData->Custom_pProgressBar.Get() : nullptr;
}

void CAIState_GuYong_Dog_Drop::OnBreakOff() {
    Leave();
}

void CAIState_GuYong_Dog_Drop::OnShutDown() {
    Leave();
}

void CAIState_GuYong_Dog_Drop::Leave() {
    // A break-off in mid-collect does not pass through OnCollectDone, so the fill has to be
    // stopped here too.
    m_fill.Stop(ProgressBar());
    m_pTargetPoint = nullptr;
    m_bIsMoving = false;
    RemoveBehaviors(*this, {m_szMoveBehaviorName, m_szDropBehaviorName});
}

CAIState_GuYong_Dog_Tips::CAIState_GuYong_Dog_Tips(std::string szMoveBehaviorName, std::string szTipsBehaviorName,
                                                   float fViewRange)
    : m_fViewRange(fViewRange),
      m_szMoveBehaviorName(std::move(szMoveBehaviorName)),
      m_szTipsBehaviorName(std::move(szTipsBehaviorName)) {}

void CAIState_GuYong_Dog_Tips::OnActive() {
    m_bMoving = false;
    Choose();
}

void CAIState_GuYong_Dog_Tips::Choose() {
    CSceneTagObject* pFound = FindHiddenThing(m_fViewRange);
    if (!pFound) {
        GoToExitState();
        return;
    }
    // The same target again leaves the run or the pointing undisturbed.
    if (pFound == m_pTargetPoint.Get()) return;
    m_pTargetPoint = pFound;
    // The flag keeps its value when MoveTo returns false: a dog that was standing then only turns
    // to the new target.
    if (MoveTo(*this, m_szMoveBehaviorName, pFound->GetNode().Position(), 0,
               {this, &CAIState_GuYong_Dog_Tips::OnMoveFinish}, true))
        m_bMoving = true;
}

void CAIState_GuYong_Dog_Tips::OnUpdate() {
    const CSceneTagObject* pTarget = m_pTargetPoint.Get();
    if (!IsThere(pTarget) || !pTarget->GetNode().IsActiveInHierarchy() || !transform()) {
        GoToExitState();
        return;
    }
    if (m_bMoving) {
        // The run is given a distance of 0, so this test on each frame can end it earlier, as soon
        // as the hint counts as reached; OnMoveFinish covers a run that goes all the way.
        if (DogTargets::ReachedHint(transform()->Position(), *pTarget)) Arrive();
    } else {
        Rotate2Transform(&pTarget->GetNode(), false);
    }
    // The count carries over from one stay to the next.
    if (engine::PollDue(m_fTimeCount, kTipsRescanSeconds)) Choose();
}

void CAIState_GuYong_Dog_Tips::OnMoveFinish(const std::string& /*szName*/) {
    Arrive();
}

void CAIState_GuYong_Dog_Tips::Arrive() {
    m_bMoving = false;
    PlayBehavior(*this, m_szTipsBehaviorName);
}

void CAIState_GuYong_Dog_Tips::OnBreakOff() {
    Leave();
}

void CAIState_GuYong_Dog_Tips::OnShutDown() {
    Leave();
}

void CAIState_GuYong_Dog_Tips::Leave() {
    // Must be cleared: were it kept, re-entering with the same thing nearest would make Choose
    // return early and the dog would not set off.
    m_pTargetPoint = nullptr;
    m_bMoving = false;
    RemoveBehaviors(*this, {m_szMoveBehaviorName, m_szTipsBehaviorName});
}

void CAITransition_GuYong_Dog_FindDrop::OnExecute(eMSG::EVENT /*eEvent*/, int /*dwSrcID*/,
                                                  const engine::Any& /*sData*/) {
    Tick();
}

bool CAITransition_GuYong_Dog_FindDrop::CheckAchieve() {
    return FindLoot(m_fViewRange) != nullptr;
}

void CAITransition_GuYong_Dog_FindDrop::OnActive() {
    m_fTimeCount = 0;
    Events::Sub(this, eMSG::OperatePoint_Show);
}

void CAITransition_GuYong_Dog_FindDrop::OnBreakOff() {
    // Unsubscribed on break-off, shutdown and release alike, because the event system was given
    // this object itself and must not call it once it is gone.
    Events::UnSub(this, eMSG::OperatePoint_Show);
}

void CAITransition_GuYong_Dog_FindDrop::OnShutDown() {
    Events::UnSub(this, eMSG::OperatePoint_Show);
}

void CAITransition_GuYong_Dog_FindDrop::OnRelease() {
    Events::UnSub(this, eMSG::OperatePoint_Show);
}

void CAITransition_GuYong_Dog_FindDrop::OnUpdate() {
    // The event tells only of points being shown; polling also finds loot that was there before
    // and that the player has now walked up to.
    if (engine::PollDue(m_fTimeCount, kSearchSeconds)) Tick();
}

bool CAITransition_GuYong_Dog_FindTips::CheckAchieve() {
    return FindHiddenThing(m_fViewRange) != nullptr;
}

void CAITransition_GuYong_Dog_FindTips::OnUpdate() {
    if (engine::PollDue(m_fTimeCount, kSearchSeconds)) Tick();
}
