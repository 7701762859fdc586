/*
 * Gives the AI states free functions for acting on their creature: they look up the entity behind
 * a state, reach its parts through EntityParts and pass most of the work to the creature_reach
 * templates. A walk is aimed first, by writing the target into the behaviour's config, and started
 * second with SetBehavior, whose callback reports the arrival. On top of this, CArrivingMove turns
 * the arrival into a one-shot callback, and SettleNear uses the scene's footprints to decide
 * whether a creature may stay where it stopped.
 */
#include "ai/states/creature_reach.h"

#include "ai/states/creature_reach_impl.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "ai/ai_data.h"
#include "ai/ai_state.h"
#include "ai/places/navmesh_point_finder.h"
#include "combat/behaviours/behavior_config.h"
#include "combat/behaviours/behavior_part.h"
#include "combat/entity.h"
#include "combat/entity_parts.h"
#include "combat/fight/fight_obj.h"
#include "combat/parts/rotation_part.h"
#include "core/game_system.h"
#include "data/language_mgr.h"
#include "engine/base/random.h"
#include "engine/scene/node.h"
#include "ui/tips_system.h"
#include "world/game_scene_mgr.h"

CEntity* EntityOf(const CAIState& state) {
    return state.entity();
}

CBehaviorPart* BehaviorsOf(const CAIState& state) {
    return EntityParts::BehaviorsOf(EntityOf(state));
}

IFightObj* FightOf(const CAIState& state) {
    return EntityParts::FightOf(EntityOf(state));
}

void PlayBehavior(const CAIState& state, const std::string& szBehaviorName) {
    creature_reach::PlayBehavior(BehaviorsOf(state), szBehaviorName);
}

void RemoveBehaviors(const CAIState& state, std::initializer_list<std::string_view> listBehaviorName) {
    creature_reach::RemoveBehaviors(BehaviorsOf(state), listBehaviorName);
}

bool AimMove(const CAIState& state, const std::string& szBehaviorName, engine::Vec3 v3TargetPos,
             const engine::Node* pRotateAt, float fStoppingDist) {
    return creature_reach::AimMove(BehaviorsOf(state), szBehaviorName, v3TargetPos, pRotateAt, fStoppingDist);
}

bool MoveTo(const CAIState& state, const std::string& szMoveBehaviorName, engine::Vec3 v3TargetPos, float fStoppingDist,
            engine::Callback<const std::string&> onFinish, bool bRotateToPath) {
    if (!AimMove(state, szMoveBehaviorName, v3TargetPos, nullptr, fStoppingDist)) return false;
    // A successful aim proves that the behaviour part and this config exist, so neither is tested
    // again. The path flag is written even when false, or a true from an earlier move would stay
    // in the config.
    CBehaviorPart* pBehaviors = BehaviorsOf(state);
    pBehaviors->GetBehaviorConfig(szMoveBehaviorName)->Move_bForceRotate2Path = bRotateToPath;
    pBehaviors->SetBehavior(szMoveBehaviorName, nullptr, nullptr, nullptr, std::move(onFinish), false);
    return true;
}

bool NeedRotateToward(const CAIState& state, const CEntity* pToward, float fTriggerRotateAngle) {
    return creature_reach::NeedRotateToward<CEntity>(EntityOf(state), pToward, fTriggerRotateAngle);
}

bool ShowHeadTalkFromRange(engine::Node* pTransform, const CRandomIntWithoutGap& range) {
    if (range.IsEmpty()) return false;
    std::vector<std::string> listText;
    // Counted in 64 bits: a range that ends at the largest id would otherwise never end.
    for (std::int64_t nID = range.Min; nID <= range.Max; ++nID) {
        std::string szText = Tr(static_cast<int>(nID));
        // Blank texts are dropped before the draw, so it cannot land on one: for ids 10 to 12 with
        // no text at 11, the index is 0 or 1 and picks the text of 10 or 12.
        if (!szText.empty()) listText.push_back(std::move(szText));
    }
    if (listText.empty()) return false;
    const std::string& szLine = listText[engine::RandomInt(0, static_cast<int>(listText.size()))];
    if (ITipsSystem* pTips = Systems().tipsSystem.Get()) pTips->ShowHeadTalk(pTransform, szLine);
    return true;
}

sNavmeshNode FootprintOf(const CAIState& state) {
    return creature_reach::FootprintOf(state);
}

// Counts the footprints found at the creature's own spot. Its own is among them, so a count of one
// means nobody else is there and two means the place is shared. Without AI data or a scene manager
// nothing can be counted, and the creature passes as alone.
bool StandsAlone(const CAIState& state) {
    const CAIData* pData = state.GetData();
    const CGameSceneMgr* pMgr = CGameSceneMgr::Instance();
    if (!pData || !pMgr) return true;
    const sNavmeshNode own = FootprintOf(state);
    return pMgr->GetNavmeshNodeList(own.v3Pos, 0, pData->Base_MoveRadius, pData->Base_MoveGridSize).size() == 1;
}

engine::Vec3 FreePointAround(const CAIState& state, engine::Vec3 v3Center, float fRadius, float fNodeInner,
                             float fRingInner) {
    return creature_reach::FreePointAround(state.GetData(), FootprintOf(state), v3Center, fRadius, fNodeInner,
                                           fRingInner);
}

CEntity* EntityByUID(const CAIState& /*state*/, engine::Uid UID) {
    CGameSceneMgr* pMgr = CGameSceneMgr::Instance();
    return pMgr ? pMgr->GetEntity(UID) : nullptr;
}

// Zero without a fight object, which leaves a stopping distance it is added to unchanged.
float AttackRadiusOf(const CEntity& target) {
    return target.fightObj ? target.fightObj->Radius_Attack() : 0.0f;
}

bool CArrivingMove::Go(const CAIState& state, engine::Vec3 v3Destination, engine::Callback<> onArrive) {
    if (!AimMove(state, m_szMoveBehaviorName, v3Destination, nullptr, 0)) return false;
    // Stored before the behaviour starts, so the finish handler finds it however soon the move
    // ends. A later Go replaces it, while a Go that fails to aim leaves an earlier callback in
    // place.
    m_onArriveCallback = std::move(onArrive);
    BehaviorsOf(state)->SetBehavior(m_szMoveBehaviorName, nullptr, nullptr, nullptr,
                                    {this, &CArrivingMove::OnMoveBehaviorFinish}, false);
    return true;
}

void CArrivingMove::OnMoveBehaviorFinish(const std::string& /*szName*/) {
    m_onArriveCallback.CallOnce();
}

// The state is held by reference across the wait, so its owner must stop this routine before the
// state goes away; the other arguments are by value and live in the coroutine itself.
engine::Routine SettleNear(const CAIState& state, engine::Ref<engine::Node> pCenter, float fKeepDist, float fRingInner,
                           engine::Callback<> onSettled, engine::Callback<engine::Vec3, engine::Callback<>> walkTo) {
    co_await engine::NextFrame{};
    if (StandsAlone(state)) {
        onSettled();
        co_return;
    }
    // Looked up after the wait, since the node may vanish during that frame. A creature that
    // stands alone has already settled by now and does not need the node.
    const engine::Node* pNode = pCenter.Get();
    if (!pNode) co_return;
    walkTo(FreePointAround(state, pNode->Position(), fKeepDist, 0, fRingInner), std::move(onSettled));
}
