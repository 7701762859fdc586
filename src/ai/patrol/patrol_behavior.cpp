/*
 * Picks destinations for a creature and hands them to the patrol state, which does the walking and
 * calls back on arrival. The base class holds what the strategies share: access to tuning and
 * entity, the pause clock and the list of started routines. The waypoint and area strategies cycle
 * through pause, routine, walk and arrival, which opens the next pause; the two following ones
 * steer from OnUpdate instead. Walks and routines go through m_pMaster, so without a master none
 * starts.
 */
#include "ai/patrol/patrol_behavior.h"

#include <limits>

#include "ai/ai_state.h"
#include "ai/places/navmesh_point_finder.h"
#include "ai/places/npc_attract.h"
#include "combat/entity.h"
#include "combat/parts/rotation_part.h"
#include "core/math_util.h"
#include "core/navmesh_util.h"
#include "engine/base/plane.h"
#include "engine/base/random.h"
#include "engine/physics/collider.h"
#include "engine/scene/node.h"
#include "engine/scene/time.h"
#include "world/game_scene_mgr.h"

namespace {

bool IsActiveObject(const engine::Node* pNode) {
    return pNode && pNode->IsActiveInHierarchy();
}

}  // namespace

std::unique_ptr<CAIPartrolBehavior> CAIPartrolBehavior::New(eAIPartrolType eType) {
    // The position in this list is the enumerator's value. Swapping two classes would still
    // compile, but each type would then get the other's strategy.
    return NewPartrolStrategy<CAIPartrolBehavior, CAIPartrolBehavior_Point, CAIPartrolBehavior_WayPoint,
                              CAIPartrolBehavior_Area, CAIPartrolBehavior_NPCAttractArea, CAIPartrolBehavior_Follow,
                              CAIPartrolBehavior_FollowCharacter>(eType);
}

// The routines resume this strategy; none may outlive it.
void CAIPartrolBehavior::Release() {
    // Stopping needs the master, so it comes before the base call, which forgets it.
    StopPartrol();
    if (m_pMaster) {
        for (const engine::RoutineRef& routine : m_listRoutine) m_pMaster->PartrolState().StopRoutine(routine);
    }
    m_listRoutine.clear();
    TAIPartrolBehavior::Release();
}

void CAIPartrolBehavior::StartPartrol() {
    if (m_pMaster) m_partrolRoutine = RunRoutine(StartPartrolRoutine());
}

void CAIPartrolBehavior::StopPartrol() {
    if (m_pMaster && m_partrolRoutine) m_pMaster->PartrolState().StopRoutine(m_partrolRoutine);
    m_partrolRoutine = {};
}

engine::RoutineRef CAIPartrolBehavior::RunRoutine(engine::Routine routine) {
    // Sweeps out the refs of ended routines at each start, so the list does not grow over a long
    // patrol.
    std::erase_if(m_listRoutine, [](const engine::RoutineRef& held) { return !held; });
    if (!m_pMaster) return {};
    // A routine that ends in its first step comes back already false.
    engine::RoutineRef started = m_pMaster->PartrolState().StartRoutine(std::move(routine));
    if (started) m_listRoutine.push_back(started);
    return started;
}

engine::Routine CAIPartrolBehavior::StartPartrolRoutine() {
    co_await engine::NextFrame{};
}

CAIData* CAIPartrolBehavior::Data() const {
    return m_pMaster ? m_pMaster->PartrolState().GetData() : nullptr;
}

CEntity* CAIPartrolBehavior::GetEntity() const {
    const IAIFSM* pOwner = m_pMaster ? m_pMaster->PartrolState().owner() : nullptr;
    return pOwner ? pOwner->entity() : nullptr;
}

sNavmeshNode CAIPartrolBehavior::OwnFootprint() const {
    const CEntity* pEntity = GetEntity();
    const CAIData* pData = Data();
    return {pEntity ? pEntity->UID : engine::Uid{}, MoveRadiusOf(pData),
            transform ? transform->Position() : engine::Vec3{}};
}

void CAIPartrolBehavior::MoveTo(engine::Vec3 v3Destination) {
    // A pointer to a virtual method reaches the strategy's own override, so one MoveTo serves
    // strategies with different arrivals.
    if (m_pMaster) m_pMaster->SetDestination_Move(v3Destination, {this, &CAIPartrolBehavior::OnArriveCallback});
}

float CAIPartrolBehavior::FrameTime() {
    return engine::Time::Delta();
}

// The first departure comes after a random share of one pause.
void CAIPartrolBehavior::BeginFirstPause(float& fTimeCount, bool& bWaitForPartrol) {
    const CAIData* pData = Data();
    if (!pData) return;
    bWaitForPartrol = true;
    m_fPauseSeconds = pData->Partrol_fPauseTime;
    // The draw is time already waited, not time left: with a pause of 4 s and a draw of 1, the
    // creature leaves after 3 s.
    fTimeCount = engine::RandomFloat(0, m_fPauseSeconds);
}

void CAIPartrolBehavior::BeginPause(float& fTimeCount, bool& bWaitForPartrol) {
    const CAIData* pData = Data();
    bWaitForPartrol = true;
    fTimeCount = 0;
    m_fPauseSeconds = pData ? pData->Partrol_fPauseTime : std::numeric_limits<float>::infinity();
}

// Neither a walk in progress nor a pause looks at the tuning, which lies far off in memory.
bool CAIPartrolBehavior::PauseOver(float& fTimeCount, bool& bWaitForPartrol) const {
    if (!bWaitForPartrol) return false;
    fTimeCount += FrameTime();
    // True in a single frame per pause: with a pause of 2 s, a count of 1.99 and a frame of 0.02
    // s, the count reaches 2.01, and the cleared flag makes later calls false until another pause
    // begins.
    if (fTimeCount < m_fPauseSeconds) return false;
    fTimeCount = 0;
    bWaitForPartrol = false;
    return true;
}

engine::Routine CAIPartrolBehavior_Point::StartPartrolRoutine() {
    if (IsActiveObject(transform.Get())) MoveTo(m_v3TargetPos);
    co_await engine::NextFrame{};
}

void CAIPartrolBehavior_Point::OnArriveCallback() {
    if (CEntity* pEntity = GetEntity(); pEntity && pEntity->rotationPart) {
        pEntity->rotationPart->Rotate2Dir(m_v3TargetDir, false);
    }
    CAIPartrolBehavior::OnArriveCallback();
}

void CAIPartrolBehavior_WayPoint::OnActive() {
    const CAIData* pData = Data();
    if (pData && !pData->Partrol_listPoint.empty()) BeginFirstPause(m_fTimeCount, m_bWaitForPartrol);
}

void CAIPartrolBehavior_WayPoint::OnUpdate() {
    if (PauseOver(m_fTimeCount, m_bWaitForPartrol)) StartPartrol();
}

engine::Routine CAIPartrolBehavior_WayPoint::StartPartrolRoutine() {
    const CAIData* pData = Data();
    if (pData && IsActiveObject(transform.Get())) {
        const auto& listPoint = pData->Partrol_listPoint;
        const bool bInside = waypointIndex >= 0 && waypointIndex < static_cast<int>(listPoint.size());
        const engine::Node* pPoint = bInside ? listPoint[waypointIndex].Get() : nullptr;
        // An index outside the list or a point that is gone gives a walk to where the creature
        // stands, whose arrival then moves the index on.
        MoveTo(pPoint ? pPoint->Position() : transform->Position());
    }
    co_return;
}

void CAIPartrolBehavior_WayPoint::OnArriveCallback() {
    CAIPartrolBehavior::OnArriveCallback();
    const CAIData* pData = Data();
    const int nPoints = pData ? static_cast<int>(pData->Partrol_listPoint.size()) : 0;
    // With fewer than two points there is nowhere to go next, so no pause begins and the creature
    // stays standing.
    if (nPoints < 2) return;
    BeginPause(m_fTimeCount, m_bWaitForPartrol);
    // The index moves on at arrival, not at departure, so a walk that is broken off keeps its
    // target. With three points, 2 is followed by 0.
    waypointIndex = (waypointIndex + 1) % nPoints;
}

void CAIPartrolBehavior_Area::Release() {
    // The routine reads the polygon, so it is stopped before the lists are emptied.
    CAIPartrolBehavior::Release();
    ClearArea();
}

void CAIPartrolBehavior_Area::OnCreate() {
    // Read at creation, so moving the collider later does not move the area.
    ReadArea(Data());
}

void CAIPartrolBehavior_Area::OnActive() {
    if (HasArea()) BeginFirstPause(m_fTimeCount, m_bWaitForPartrol);
}

void CAIPartrolBehavior_Area::OnUpdate() {
    if (PauseOver(m_fTimeCount, m_bWaitForPartrol)) StartPartrol();
}

// Keeps off others' footprints when it can; the last draw is taken anyway.
engine::Routine CAIPartrolBehavior_Area::StartPartrolRoutine() {
    if (!HasArea() || !IsActiveObject(transform.Get())) co_return;
    // One draw a frame: after nine covered points the tenth is walked to untested. The pause flag
    // is already down, so OnUpdate starts no second routine while this one is drawing.
    for (int nDraw = 1; nDraw <= kMaxDraws; ++nDraw) {
        const engine::Vec2 v2Point = CMathUtil::GetRandomPoint(vertices, triangles);
        const engine::Vec3 v3Point{v2Point.x, v2Point.y, 0};
        // Only the footprints near the point can cover it.
        const sNavmeshNode finder = OwnFootprint();
        const CGameSceneMgr* pMgr = CGameSceneMgr::Find();
        const std::vector<sNavmeshNode> listNode =
            pMgr ? pMgr->GetNavmeshNodesNear(v3Point, finder.fRadius) : std::vector<sNavmeshNode>{};
        if (nDraw == kMaxDraws || !CNavmeshPointFinder::IsCoverNavmeshNode(v3Point, finder, listNode)) {
            MoveTo(v3Point);
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

void CAIPartrolBehavior_Area::OnArriveCallback() {
    CAIPartrolBehavior::OnArriveCallback();
    if (!HasArea()) return;
    BeginPause(m_fTimeCount, m_bWaitForPartrol);
}

void CAIPartrolBehavior_NPCAttractArea::OnActive() {
    const CAIData* pData = Data();
    if (!pData) return;
    if (CNPCAttract* pArea = pData->Partrol_pNPCAttractArea.Get()) {
        Execute(pArea);
    } else {
        StartPartrol();
    }
}

engine::Routine CAIPartrolBehavior_NPCAttractArea::StartPartrolRoutine() {
    co_await engine::NextFrame{};
    while (true) {
        // Fetched again in each round, since the tuning may have changed during a wait of several
        // seconds.
        const CAIData* pData = Data();
        if (!pData || !pData->Partrol_methodFindNPCAttractArea) co_return;
        if (CNPCAttract* pArea = pData->Partrol_methodFindNPCAttractArea()) {
            // The search ends with the first place found, even if that place refuses the creature.
            Execute(pArea);
            co_return;
        }
        co_await engine::Seconds{engine::RandomFloat(kRetryMinSeconds, kRetryMaxSeconds)};
    }
}

void CAIPartrolBehavior_NPCAttractArea::Execute(CNPCAttract* pArea) {
    CAIData* pData = Data();
    const CEntity* pEntity = GetEntity();
    // A refusal returns before the tuning is written, so the place recorded earlier stays.
    if (!pData || !pArea || !pArea->CanEnter(pEntity, pData->Partrol_listNpcAttractEnumInfo)) return;
    // Recorded so that OnBreakOff knows which place to give the position back to.
    pData->Partrol_pNPCAttractArea = pArea;
    const int nPosID = pArea->GetValidPosID(pEntity);
    const engine::Vec2 v2Pos = pArea->GetPosByPosID(nPosID);
    // Entering before the walk starts holds the position during the approach.
    pArea->Enter(pEntity, nPosID, pData->Partrol_listNpcAttractEnumInfo);
    MoveTo({v2Pos.x, v2Pos.y, 0});
}

void CAIPartrolBehavior_NPCAttractArea::OnArriveCallback() {
    CAIPartrolBehavior::OnArriveCallback();
    if (m_pMaster) m_pMaster->PartrolState().GoToExitState();
}

void CAIPartrolBehavior_NPCAttractArea::OnBreakOff() {
    const CAIData* pData = Data();
    if (CNPCAttract* pArea = pData ? pData->Partrol_pNPCAttractArea.Get() : nullptr) pArea->Exit(GetEntity());
    StopPartrol();
}

// Once 0.1 s outside the band, the destination follows the point every frame.
void CAIPartrolBehavior_Follow::OnUpdate() {
    const CAIData* pData = Data();
    const engine::Node* pPoint = pData ? pData->Partrol_pSinglePoint.Get() : nullptr;
    if (!pPoint || !transform) return;
    const engine::Vec3 v3Self = transform->Position();
    const engine::Vec3 v3Point = pPoint->Position();
    const float d = glm::distance(v3Self, v3Point);
    if (!CNavmeshPointFinder::IsTriggerAcceleratedMove(d, m_fKeepDist, m_fTriggerRadius)) {
        m_fTimeCount = 0;
        return;
    }
    // The test comes before the frame time is added: with frames of 0.05 s the count reads 0,
    // 0.05, then 0.1, and the third frame outside the band gives the first move.
    if (m_fTimeCount >= m_fTimeGap) {
        const engine::Vec3 v3Away = v3Self - v3Point;
        // Right on the point there is no direction to normalize; the zero vector makes the point
        // itself the goal.
        const engine::Vec3 v3Dir = glm::length(v3Away) > 0 ? glm::normalize(v3Away) : engine::Vec3{};
        MoveTo(v3Point + v3Dir * m_fKeepDist);
    }
    m_fTimeCount += FrameTime();
}

void CAIPartrolBehavior_FollowCharacter::OnActive() {
    m_bMoving2PlayerPos = false;
    const CEntity* pCharacter = CGameSceneMgr::GetCurrentCharacterEntity();
    // The character is fixed for the whole stay; if another becomes current, the next OnActive
    // picks it up.
    m_pCharacterTransform = pCharacter ? &pCharacter->GetNode() : nullptr;
    DrawDistances(Data());
}

void CAIPartrolBehavior_FollowCharacter::OnUpdate() {
    const engine::Node* pCharacter = m_pCharacterTransform.Get();
    if (!pCharacter || !transform) return;
    const engine::Vec3 v3Self = transform->Position();
    const engine::Vec3 v3Character = pCharacter->Position();
    const float fDist = glm::distance(v3Self, v3Character);
    if (const auto v3Goal = Step(v3Self, v3Character, Data(), FrameTime())) MoveTo(*v3Goal);
    // The flag outlasts the band test, so this can fire in a frame in which Step returned nothing.
    if (ReachedCharacter(fDist)) OnArriveCallback();
}

void CAIPartrolBehavior_FollowCharacter::OnArriveCallback() {
    // Clearing the flag keeps ReachedCharacter from firing again in the next frame. The base
    // method is not called, because FixPos settles when the creature stands.
    m_bMoving2PlayerPos = false;
    RunRoutine(FixPos());
}

// Alone where it stopped, it turns to the character; on another's footprint it moves to a free place nearby.
engine::Routine CAIPartrolBehavior_FollowCharacter::FixPos() {
    co_await engine::NextFrame{};
    const CAIData* pData = Data();
    const CGameSceneMgr* pMgr = CGameSceneMgr::Find();
    if (!pData || !pMgr || !transform) co_return;
    const sNavmeshNode finder = OwnFootprint();
    // The creature's own footprint is among those counted, so a size of 1 means that nobody else
    // is there.
    if (pMgr->GetNavmeshNodeList(finder.v3Pos, 0, pData->Base_MoveRadius, pData->Base_MoveGridSize).size() == 1) {
        OnArriveEnd();
        co_return;
    }
    const engine::Node* pCharacter = m_pCharacterTransform.Get();
    if (!pCharacter) co_return;
    const engine::Vec3 v3Character = pCharacter->Position();
    const std::vector<sNavmeshNode> listNode =
        pMgr->GetNavmeshNodeList(v3Character, 0, m_fKeepDist, pData->Base_MoveGridSize);
    const engine::Vec3 v3Point =
        CNavmeshPointFinder::ByLogicGridDist(v3Character, m_fKeepDist, pData->Base_MoveGridSize, finder,
                                             pData->Base_MoveK_g, pData->Base_MoveK_j, listNode, 0, m_fKeepDist);
    // Arrival goes to OnArriveEnd, not OnArriveCallback, which would start FixPos again after each
    // shuffle.
    if (m_pMaster) m_pMaster->SetDestination_Move(v3Point, {this, &CAIPartrolBehavior_FollowCharacter::OnArriveEnd});
}

void CAIPartrolBehavior_FollowCharacter::Rotate2Character() {
    CEntity* pEntity = GetEntity();
    if (m_pCharacterTransform && pEntity && pEntity->rotationPart) {
        pEntity->rotationPart->Rotate2Transform(m_pCharacterTransform.Get(), false);
    }
}

void CAIPartrolBehavior_FollowCharacter::OnArriveEnd() {
    Rotate2Character();
    if (m_pMaster) m_pMaster->Stand();
}

void CAIPartrolBehavior_FollowCharacter::OnBreakOff() {
    Leave();
}

void CAIPartrolBehavior_FollowCharacter::OnShutDown() {
    Leave();
}

void CAIPartrolBehavior_FollowCharacter::Leave() {
    // StopPartrol does not reach a FixPos under way; without the character, that routine ends
    // before it seeks a free place, and Rotate2Character does nothing.
    m_pCharacterTransform = nullptr;
    StopPartrol();
}
