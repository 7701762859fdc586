#pragma once

// How the shared states reach their creature, written once for both games' entities; each game's creature_reach
// forwards to these.

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "ai/ai_data.h"
#include "ai/places/navmesh_point_finder.h"
#include "combat/behaviours/behavior_config.h"
#include "combat/entity_parts.h"
#include "engine/base/math.h"
#include "engine/scene/node.h"
#include "world/game_scene_mgr.h"
#include "world/territory.h"

namespace creature_reach {

// Shorter vectors have no direction worth comparing.
constexpr float kNearZero = 1e-5f;

template <class TBehaviorPart>
bool AimMove(TBehaviorPart* pBehaviors, const std::string& szBehaviorName, engine::Vec3 v3TargetPos,
             const engine::Node* pRotateAt, float fStoppingDist) {
    CBehaviorConfig* pConfig = pBehaviors ? pBehaviors->GetBehaviorConfig(szBehaviorName) : nullptr;
    if (!pConfig) return false;
    pConfig->Move_R_v3TargetPos = v3TargetPos;
    pConfig->Move_R_pRotateAt = const_cast<engine::Node*>(pRotateAt);
    pConfig->Move_R_fStoppingDist = fStoppingDist;
    return true;
}

/// Plays a behaviour that others may break off, with no callbacks; nothing without a behaviour part.
template <class TBehaviorPart>
void PlayBehavior(TBehaviorPart* pBehaviors, const std::string& szBehaviorName) {
    if (pBehaviors) pBehaviors->SetBehavior(szBehaviorName, false);
}

template <class TBehaviorPart>
void RemoveBehaviors(TBehaviorPart* pBehaviors, std::initializer_list<std::string_view> listBehaviorName) {
    if (!pBehaviors) return;
    for (const std::string_view szName : listBehaviorName) pBehaviors->RemoveBehavior(std::string(szName));
}

template <class TEntity>
bool NeedRotateToward(const TEntity* pEntity, const TEntity* pToward, float fTriggerRotateAngle) {
    if (fTriggerRotateAngle == 0) return true;
    if (!pToward || !pEntity || !pEntity->rotationPart) return false;
    const engine::Vec3 v3Facing = pEntity->rotationPart->v3CurrentDir();
    const engine::Vec3 v3Diff = pToward->GetNode().Position() - pEntity->GetNode().Position();
    if (glm::length(v3Diff) < kNearZero) return false;
    const engine::Vec3 v3Way = glm::normalize(v3Diff);
    const engine::Vec2 v2Facing{v3Facing.x, v3Facing.y};
    const engine::Vec2 v2Way{v3Way.x, v3Way.y};
    const float fFacingLength = glm::length(v2Facing);
    const float fWayLength = glm::length(v2Way);
    if (fFacingLength < kNearZero || fWayLength < kNearZero) return false;
    const float fCos = std::clamp(glm::dot(v2Facing, v2Way) / (fFacingLength * fWayLength), -1.0f, 1.0f);
    return std::acos(fCos) * engine::kDegreesPerRadian > fTriggerRotateAngle;
}

/// The footprint of an entity of that id where its node stands.
inline sNavmeshNode Footprint(const CAIData* pData, engine::Uid UID, const engine::Node* pNode) {
    sNavmeshNode node;
    node.UID = UID;
    if (pNode) node.v3Pos = pNode->Position();
    node.fRadius = MoveRadiusOf(pData);
    return node;
}

/// The footprint of the state's creature where it stands; at the origin, with no id, once the creature is gone.
template <class TState>
sNavmeshNode FootprintOf(const TState& state) {
    const auto* pEntity = state.entity();
    return Footprint(state.GetData(), pEntity ? EntityParts::UidOf(*pEntity) : engine::Uid{},
                     pEntity ? &pEntity->GetNode() : nullptr);
}

inline engine::Vec3 FreePointAround(const CAIData* pData, const sNavmeshNode& finder, engine::Vec3 v3Center,
                                    float fRadius, float fNodeInner, float fRingInner) {
    if (!pData) return finder.v3Pos;
    const CGameSceneMgr* pMgr = CGameSceneMgr::Instance();
    const std::vector<sNavmeshNode> listNode =
        pMgr ? pMgr->GetNavmeshNodeList(v3Center, fNodeInner, fRadius, pData->Base_MoveGridSize)
             : std::vector<sNavmeshNode>{};
    return CNavmeshPointFinder::ByLogicGridDist(v3Center, fRadius, pData->Base_MoveGridSize, finder,
                                                pData->Base_MoveK_g, pData->Base_MoveK_j, listNode, fRingInner,
                                                fRadius);
}

/// Whether the point lies inside the territory; never without a territory.
inline bool InsideTerritory(const CTerritory* pTerritory, engine::Vec3 v3Pos) {
    return pTerritory && pTerritory->Holds(v3Pos);
}

/// Where a creature moves off to: the best cell of the grid of that radius about the centre that passes the test,
/// clear of the footprints handed in; the creature's own position when none passes.
inline engine::Vec3 GridFleePoint(const CAIData& data, const sNavmeshNode& finder,
                                  std::span<const sNavmeshNode> listNode, engine::Vec3 v3Centre, float fDistance,
                                  const CNavmeshPointFinder::IsValidPosDelegate& isValid, bool bRandomSameScore) {
    return CNavmeshPointFinder::ByLogicGridDist(v3Centre, fDistance, data.Base_MoveGridSize, finder, data.Base_MoveK_g,
                                                data.Base_MoveK_j, listNode, 0, fDistance, std::span(&isValid, 1),
                                                bRandomSameScore);
}

/// The same, clear of the scene's footprints that reach within that distance of `v3Around`: of whom it moves off
/// from, or of itself.
inline engine::Vec3 GridFleePoint(const CAIData& data, const sNavmeshNode& finder, engine::Vec3 v3Around,
                                  engine::Vec3 v3Centre, float fDistance,
                                  const CNavmeshPointFinder::IsValidPosDelegate& isValid, bool bRandomSameScore) {
    const CGameSceneMgr* pMgr = CGameSceneMgr::Instance();
    const std::vector<sNavmeshNode> listNode =
        pMgr ? pMgr->GetNavmeshNodeList(v3Around, 0, fDistance, data.Base_MoveGridSize) : std::vector<sNavmeshNode>{};
    return GridFleePoint(data, finder, listNode, v3Centre, fDistance, isValid, bRandomSameScore);
}

}  // namespace creature_reach
