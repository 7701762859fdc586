/*
 * Wires the dog's patrol, fetch, hint and follow states together and carries out the two errands
 * among them. Searches start from the local player's position, not the dog's, and go through the
 * lists of all operate points and all tagged objects. Timed transitions only establish that a
 * target exists; the state they lead to searches again and keeps its own reference. Both errands
 * check that reference every frame and leave for the patrol once the target is gone, and their
 * shared base then removes the behaviours and clears the reference.
 */
#include "lan/ai/creatures/gu_yong_dog.h"

#include <vector>

#include "ai/creatures/dog_targets.h"
#include "core/navmesh_util.h"
#include "engine/base/plane.h"
#include "engine/scene/node.h"
#include "engine/scene/schema.h"
#include "engine/scene/time.h"
#include "lan/ai/behavior_part.h"
#include "lan/ai/creatures/creature_graph.h"
#include "lan/ai/machine/ai_data.h"
#include "lan/ai/states/alert_states.h"
#include "lan/ai/states/creature_reach.h"
#include "lan/entities/auto_look_at.h"
#include "lan/entities/lan_entity.h"
#include "lan/entities/rotation_part.h"
#include "lan/player/main_character.h"
#include "lan/scene/operate_point.h"
#include "world/scenes/scene_marks.h"

namespace LAN {

namespace {

using eDist = CLanAITransition_CharacterDist::eCompareType;

using DogTargets::kDistTickSeconds;
using DogTargets::kSearchSeconds;
using DogTargets::kTipsRescanSeconds;

using creature_graph::Id;

// Does nothing for a dog without an entity or a rotation part, so callers need not test for
// either.
void TurnToward(const CLanAIState& state, const engine::Node& target) {
    const CLanEntity* pEntity = EntityOf(state);
    if (CLanRotationPart* pRotation = pEntity ? pEntity->rotationPart.Get() : nullptr)
        pRotation->Rotate2Transform(&target, false);
}

}  // namespace

bool IsDogTargetThere(const engine::Component* pTarget) {
    return pTarget && pTarget->GetNode().IsActiveInHierarchy();
}

// Nearest means nearest to the player. With drops 3 and 6 away from the player, the one at 3 is
// chosen even if the dog stands beside the other.
CLanOperatePoint* FindDogDrop(float fViewRange) {
    const CLanEntity* pPlayer = LocalCharacter();
    return pPlayer ? DogTargets::ClosestSeenFrom(pPlayer->GetNode().Position(), CLanOperatePoint::GetAll(), fViewRange)
                   : nullptr;
}

// The same search over the tagged scene objects, again measured from the player.
CSceneTagObject* FindDogTip(float fViewRange) {
    const CLanEntity* pPlayer = LocalCharacter();
    return pPlayer ? DogTargets::ClosestSeenFrom(pPlayer->GetNode().Position(), CSceneTagObject::GetAll(), fViewRange)
                   : nullptr;
}

void CLanAIFSM_GuYong_Dog_Out::OnCreateState() {
    const auto* pData = GetData<CLanAIData_GuYong_Dog_Out>();
    if (!pData) return;
    using S = eAIState;
    ILanAIFSM& root = *this;
    // Transitions and errand states share this one range. If a state searched less far than the
    // transition leading to it, it would find nothing, leave at once and be sent back by the next
    // search.
    const float fView = pData->Custom_fViewRange;
    // Patrol and follow are left through the transitions below, whereas the two errands end by
    // themselves and name the patrol as their exit.
    auto* pPartrol = AddNewLanState<CLanAIState_GuYong_Dog_Partrol>(root, Id(S::Partrol), -1, "stand", "run");
    AddNewLanState<CLanAIState_GuYong_Dog_Drop>(root, Id(S::Collect), Id(S::Partrol), "run", "collect", fView);
    auto* pTips = AddNewLanState<CLanAIState_GuYong_Dog_Tips>(root, Id(S::Tips), Id(S::Partrol), "run", "tips", fView);
    auto* pFollow = AddNewLanState<CLanAIState_FollowCharacter>(root, Id(S::Follow), -1, "stand", "run", true);
    SetInitializeState(pPartrol);

    // A drop found on entering the patrol wins over a hint: its check comes first.
    if (pPartrol) {
        pPartrol->AddTransition(NewLanTransition<CLanAITransition_GuYong_Dog_FindDrop>(root, Id(S::Collect), fView));
        pPartrol->AddTransition(NewLanTransition<CLanAITransition_GuYong_Dog_FindTips>(root, Id(S::Tips), fView));
    }
    if (pTips) {
        // Two separate distances keep the dog from flickering between states. If the record held 8
        // and 3, a player 9 away would start the follow, and only a distance under 3 would end it.
        pTips->AddTransition(NewLanTransition<CLanAITransition_CharacterDist>(
            root, Id(S::Follow), pData->Custom_fTipsExitDist, kDistTickSeconds, eDist::Greater));
        // A drop also interrupts the pointing at a hint. The fetch state gets no transitions here,
        // so neither a hint nor distance interrupts a fetch.
        pTips->AddTransition(NewLanTransition<CLanAITransition_GuYong_Dog_FindDrop>(root, Id(S::Collect), fView));
    }
    if (pFollow) {
        pFollow->AddTransition(NewLanTransition<CLanAITransition_CharacterDist>(
            root, Id(S::Partrol), pData->Custom_fBack2CharacterDist, kDistTickSeconds, eDist::Less));
    }
}

void CLanAIState_GuYong_Dog_Partrol::OnActive() {
    if (CLanAutoLookAt* pLook = HeadLookOf(*this)) {
        for (const engine::Ref<CLanEntity>& pPlayer : CLanMainCharacter::listPlayers()) {
            // Other players in the list are passed over; the head turns only to the player of this
            // machine.
            if (!pPlayer || !pPlayer->IsLocalPlayer()) continue;
            // The object to look at is set before the look is requested, so the request starts
            // with the right target.
            pLook->setLookObj(&pPlayer->GetNode());
            pLook->SubLookAt();
        }
    }
    // The base class does the patrolling itself, so each override here has to pass the call on.
    CLanAIState_Partrol::OnActive();
}

void CLanAIState_GuYong_Dog_Partrol::OnBreakOff() {
    GiveBackLook();
    CLanAIState_Partrol::OnBreakOff();
}

void CLanAIState_GuYong_Dog_Partrol::OnShutDown() {
    GiveBackLook();
    CLanAIState_Partrol::OnShutDown();
}

// Called from both ways the patrol can end, so that the look requested on entry does not last into
// a fetch or a follow.
void CLanAIState_GuYong_Dog_Partrol::GiveBackLook() {
    if (CLanAutoLookAt* pLook = HeadLookOf(*this)) pLook->UnSubLookAt();
}

void CLanAIState_GuYong_Dog_Drop::OnActive() {
    m_bIsMoving = false;
    // Without a local player there is no search and no target, and the next `OnUpdate` leaves the
    // state for that reason.
    if (!LocalCharacter()) return;
    m_pTargetPoint = FindDogDrop(m_fViewRange);
    if (!m_pTargetPoint) return GoToExitState();
    Move();
}

void CLanAIState_GuYong_Dog_Drop::Move() {
    // Set before anything can fail: if the run cannot be aimed now, `OnUpdate` sees the flag and
    // tries again next frame.
    m_bIsMoving = true;
    const CLanOperatePoint* pPoint = m_pTargetPoint.Get();
    CLanBehaviorPart* pBehaviors = BehaviorsOf(*this);
    if (!pPoint || !pBehaviors) return;
    if (!AimMove(*this, m_szMoveBehaviorName, pPoint->GetNode().Position(), nullptr, pPoint->Tag_fTriggerKeepDist))
        return;
    pBehaviors->SetBehavior(m_szMoveBehaviorName, nullptr, nullptr, nullptr,
                            {this, &CLanAIState_GuYong_Dog_Drop::OnReachCallback}, false);
}

// A point that moves is followed: the run is aimed again each frame.
void CLanAIState_GuYong_Dog_Drop::OnUpdate() {
    // Tested before the run is aimed again, so the dog does not go on towards a point that was
    // switched off or removed on the way.
    if (!IsDogTargetThere(m_pTargetPoint.Get())) return GoToExitState();
    if (m_bIsMoving) Move();
}

void CLanAIState_GuYong_Dog_Drop::OnReachCallback(const std::string& /*szBehaviorName*/) {
    // Cleared first, so that `OnUpdate` does not start the run again after an arrival; `Move` sets
    // it once more if the dog is still short.
    m_bIsMoving = false;
    CLanOperatePoint* pPoint = m_pTargetPoint.Get();
    if (pPoint) TurnToward(*this, pPoint->GetNode());
    const engine::Node* pSelf = transform();
    if (!IsDogTargetThere(pPoint) || !pSelf) return GoToExitState();
    // The end of the run does not prove an arrival, since the point may have moved meanwhile; the
    // distance is measured afresh before the point is worked.
    if (!DogTargets::ReachedPoint(pSelf->Position(), *pPoint)) {
        Move();
        return;
    }
    // On the host this works the point for the host's own player.
    pPoint->ReqOnClickOperatePoint();
    // Leaving straight after the request keeps it to one request for each fetch.
    GoToExitState();
}

void CLanAIState_GuYong_Dog_Tips::OnActive() {
    m_bMoving = false;
    UpdateState();
}

// Serves both the entry and the regular rescan, so a hint that has become the nearest to the
// player takes over from the present one.
void CLanAIState_GuYong_Dog_Tips::UpdateState() {
    if (!LocalCharacter()) return;
    CSceneTagObject* pFound = FindDogTip(m_fViewRange);
    if (!pFound) return GoToExitState();
    // The same hint again leaves the run or the pointing undisturbed; without this return each
    // rescan would send the dog running anew. Leaving the state clears the target, so on a later
    // stay the same hint counts as new.
    if (pFound == m_pTargetPoint.Get()) return;
    m_pTargetPoint = pFound;
    CLanBehaviorPart* pBehaviors = BehaviorsOf(*this);
    // The keep distance is 0, unlike for a drop: the run aims at the hint itself, and the test in
    // `OnUpdate` ends it when the dog is near enough.
    if (!pBehaviors || !AimMove(*this, m_szMoveBehaviorName, pFound->GetNode().Position(), nullptr, 0)) return;
    m_bMoving = true;
    pBehaviors->SetBehavior(m_szMoveBehaviorName, nullptr, nullptr, nullptr,
                            {this, &CLanAIState_GuYong_Dog_Tips::OnReachCallback}, false);
}

void CLanAIState_GuYong_Dog_Tips::OnUpdate() {
    const CSceneTagObject* pTarget = m_pTargetPoint.Get();
    const engine::Node* pSelf = transform();
    if (!IsDogTargetThere(pTarget) || !pSelf) return GoToExitState();
    if (m_bMoving) {
        // The run can end in two ways, by this distance test or by its own finish callback. Both
        // go through the same method, which clears the moving flag so that the test does not fire
        // again.
        if (DogTargets::ReachedHint(pSelf->Position(), *pTarget)) OnReachCallback(m_szMoveBehaviorName);
    } else {
        // Repeated every frame while pointing, so the dog keeps facing a hint that moves.
        TurnToward(*this, pTarget->GetNode());
    }
    // The count carries over from one stay to the next.
    if (engine::PollDue(m_fTimeCount, kTipsRescanSeconds)) UpdateState();
}

void CLanAIState_GuYong_Dog_Tips::OnReachCallback(const std::string& /*szBehaviorName*/) {
    m_bMoving = false;
    if (CLanBehaviorPart* pBehaviors = BehaviorsOf(*this)) pBehaviors->SetBehavior(m_szTipsBehaviorName, false);
}

// Only whether there is a drop matters here; which one is settled by the fetch state's own search
// on entry.
bool CLanAITransition_GuYong_Dog_FindDrop::CheckAchieve() {
    return FindDogDrop(m_fViewRange) != nullptr;
}

// Each search goes through the whole list of points, so it runs on a timer and not every frame.
// The count is not reset on entry, so the first search of a new patrol may come early.
void CLanAITransition_GuYong_Dog_FindDrop::OnUpdate() {
    if (engine::PollDue(m_fTimeCount, kSearchSeconds)) Tick();
}

bool CLanAITransition_GuYong_Dog_FindTips::CheckAchieve() {
    return FindDogTip(m_fViewRange) != nullptr;
}

// This count does restart on entry, so after returning to the patrol the dog waits out a full
// interval before a hint can draw it away again.
void CLanAITransition_GuYong_Dog_FindTips::OnUpdate() {
    if (engine::PollDue(m_fTimeCount, kSearchSeconds)) Tick();
}

}  // namespace LAN
