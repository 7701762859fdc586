#include "ai/states/creature_reach.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "ai/ai_data.h"
#include "ai/ai_state.h"
#include "ai/places/navmesh_point_finder.h"
#include "combat/behaviours/behavior_config.h"
#include "combat/behaviours/behavior_part.h"
#include "combat/entity.h"
#include "combat/fight/fight_obj.h"
#include "combat/parts/rotation_part.h"
#include "core/game_system.h"
#include "data/language_mgr.h"
#include "engine/base/random.h"
#include "engine/scene/node.h"
#include "ui/tips_system.h"
#include "world/game_scene_mgr.h"

namespace {

// Shorter vectors have no direction worth comparing.
constexpr float kNearZero = 1e-5f;
constexpr float kDegreesPerRadian = 57.29578f;

}  // namespace

CEntity* EntityOf(const CAIState& state) {
    return state.owner() ? state.owner()->entity() : nullptr;
}

CBehaviorPart* BehaviorsOf(const CAIState& state) {
    CEntity* pEntity = EntityOf(state);
    return pEntity ? pEntity->behaviorPart.Get() : nullptr;
}

IFightObj* FightOf(const CAIState& state) {
    CEntity* pEntity = EntityOf(state);
    return pEntity ? pEntity->fightObj.Get() : nullptr;
}

void PlayBehavior(const CAIState& state, const std::string& szBehaviorName) {
    if (CBehaviorPart* pBehaviors = BehaviorsOf(state)) pBehaviors->SetBehavior(szBehaviorName, false);
}

void RemoveBehaviors(const CAIState& state, std::initializer_list<std::string_view> listBehaviorName) {
    CBehaviorPart* pBehaviors = BehaviorsOf(state);
    if (!pBehaviors) return;
    for (const std::string_view szName : listBehaviorName) pBehaviors->RemoveBehavior(std::string(szName));
}

bool AimMove(const CAIState& state, const std::string& szBehaviorName, engine::Vec3 v3TargetPos,
             const engine::Node* pRotateAt, float fStoppingDist) {
    CBehaviorPart* pBehaviors = BehaviorsOf(state);
    CBehaviorConfig* pConfig = pBehaviors ? pBehaviors->GetBehaviorConfig(szBehaviorName) : nullptr;
    if (!pConfig) return false;
    pConfig->Move_R_v3TargetPos = v3TargetPos;
    pConfig->Move_R_pRotateAt = const_cast<engine::Node*>(pRotateAt);
    pConfig->Move_R_fStoppingDist = fStoppingDist;
    return true;
}

bool MoveTo(const CAIState& state, const std::string& szMoveBehaviorName, engine::Vec3 v3TargetPos, float fStoppingDist,
            engine::Callback<const std::string&> onFinish, bool bRotateToPath) {
    if (!AimMove(state, szMoveBehaviorName, v3TargetPos, nullptr, fStoppingDist)) return false;
    CBehaviorPart* pBehaviors = BehaviorsOf(state);
    pBehaviors->GetBehaviorConfig(szMoveBehaviorName)->Move_bForceRotate2Path = bRotateToPath;
    pBehaviors->SetBehavior(szMoveBehaviorName, nullptr, nullptr, nullptr, std::move(onFinish), false);
    return true;
}

bool NeedRotateToward(const CAIState& state, const CEntity* pToward, float fTriggerRotateAngle) {
    if (fTriggerRotateAngle == 0) return true;
    CEntity* pEntity = EntityOf(state);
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
    return std::acos(fCos) * kDegreesPerRadian > fTriggerRotateAngle;
}

bool ShowHeadTalkFromRange(engine::Node* pTransform, const CRandomIntWithoutGap& range) {
    if (range.IsEmpty()) return false;
    std::vector<std::string> listText;
    for (int nID = range.Min; nID <= range.Max; ++nID) {
        std::string szText = Tr(nID);
        if (!szText.empty()) listText.push_back(std::move(szText));
    }
    if (listText.empty()) return false;
    const std::string& szLine = listText[engine::RandomInt(0, static_cast<int>(listText.size()))];
    if (ITipsSystem* pTips = Systems().tipsSystem.Get()) pTips->ShowHeadTalk(pTransform, szLine);
    return true;
}

sNavmeshNode FootprintOf(const CAIState& state) {
    const CAIData* pData = state.GetData();
    CEntity* pEntity = EntityOf(state);
    sNavmeshNode node;
    if (pEntity) {
        node.UID = pEntity->UID;
        node.v3Pos = pEntity->GetNode().Position();
    }
    node.fRadius = pData ? pData->Base_MoveRadius : 0.2f;
    return node;
}

bool StandsAlone(const CAIState& state) {
    const CAIData* pData = state.GetData();
    const CGameSceneMgr* pMgr = CGameSceneMgr::Instance();
    if (!pData || !pMgr) return true;
    const sNavmeshNode own = FootprintOf(state);
    return pMgr->GetNavmeshNodeList(own.v3Pos, 0, pData->Base_MoveRadius, pData->Base_MoveGridSize).size() == 1;
}

engine::Vec3 FreePointAround(const CAIState& state, engine::Vec3 v3Center, float fRadius, float fNodeInner,
                             float fRingInner) {
    const CAIData* pData = state.GetData();
    const sNavmeshNode finder = FootprintOf(state);
    if (!pData) return finder.v3Pos;
    const CGameSceneMgr* pMgr = CGameSceneMgr::Instance();
    const std::vector<sNavmeshNode> listNode =
        pMgr ? pMgr->GetNavmeshNodeList(v3Center, fNodeInner, fRadius, pData->Base_MoveGridSize)
             : std::vector<sNavmeshNode>{};
    return CNavmeshPointFinder::ByLogicGridDist(v3Center, fRadius, pData->Base_MoveGridSize, finder,
                                                pData->Base_MoveK_g, pData->Base_MoveK_j, listNode, fRingInner,
                                                fRadius);
}

float PlanarDistance(engine::Vec3 v3From, engine::Vec3 v3To) {
    return glm::length(engine::Vec2{v3To.x - v3From.x, v3To.y - v3From.y});
}

bool CArrivingMove::Go(const CAIState& state, engine::Vec3 v3Destination, engine::Callback<> onArrive) {
    if (!AimMove(state, m_szMoveBehaviorName, v3Destination, nullptr, 0)) return false;
    m_onArriveCallback = std::move(onArrive);
    BehaviorsOf(state)->SetBehavior(m_szMoveBehaviorName, nullptr, nullptr, nullptr,
                                    {this, &CArrivingMove::OnMoveBehaviorFinish}, false);
    return true;
}

void CArrivingMove::OnMoveBehaviorFinish(const std::string& /*szName*/) {
    m_onArriveCallback.CallOnce();
}
