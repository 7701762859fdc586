#include "lan/ai/creatures/kai_shu.h"

#include <vector>

#include "ai/states/creature_reach_impl.h"
#include "engine/base/plane.h"
#include "engine/scene/node.h"
#include "engine/scene/schema.h"
#include "engine/scene/time.h"
#include "lan/ai/behavior_part.h"
#include "lan/ai/creatures/creature_graph.h"
#include "lan/ai/machine/ai_data.h"
#include "lan/ai/machine/ai_transition.h"
#include "lan/ai/states/alert_states.h"
#include "lan/ai/states/creature_reach.h"
#include "lan/ai/states/fight_states.h"
#include "lan/ai/states/patrol_states.h"
#include "lan/combat/fight_obj.h"

namespace LAN {

namespace {

using namespace creature_graph;

}  // namespace

void CLanAIFSM_Kaishu::OnCreateState() {
    const auto* pData = GetData<CLanAIData_Kaishu>();
    if (!pData) return;
    using S = eAIState;
    ILanAIFSM& root = *this;
    CLanAIHState* pAttack = AddRoamAndFight(*this, RoamIds<S>());
    if (pAttack) {
        // One test of the hit points for the chase and the stand-off: below the fraction it runs off, leaving the
        // fight group whatever it was doing in it.
        ShareInChaseAndStandOff<CLanAITransition_HPPercent>(*this, root, AddChaseStrikeAndStandOff<S>(*pAttack),
                                                            Id(S::Flee), pData->Custom_fChangeRotateAttackHPPercent,
                                                            CLanAITransition_HPPercent::eCompareType::Low);
    }
    AddNewLanState<CLanAIState_Kaishu_Flee>(root, Id(S::Flee), Id(S::QuitFight), "run", "hide", "hide_keep",
                                            "hide_end");
}

void CLanAIState_Kaishu_Flee::OnActive() {
    m_fHideKeepTimeCount = 0;
    m_bHide = false;
    FindPosFlee();
}

CLanEntity* CLanAIState_Kaishu_Flee::ReferenceTarget() const {
    const CLanFightObj* pFight = FightOf(*this);
    const CLanEntity* pSelf = EntityOf(*this);
    if (!pFight || !pSelf) return nullptr;
    const engine::Vec3 v3Self = pSelf->GetNode().Position();
    // The last by network id that is here and not on top of it.
    CLanEntity* pReference = nullptr;
    for (const auto& [UID, node] : pFight->dicTarget()) {
        CLanEntity* pTarget = EntityByUID(*this, UID);
        if (pTarget && engine::PlanarDistance(pTarget->GetNode().Position(), v3Self) > 0) pReference = pTarget;
    }
    return pReference;
}

bool CLanAIState_Kaishu_Flee::TargetWithin(engine::Vec3 v3Pos, float fDist) const {
    const CLanFightObj* pFight = FightOf(*this);
    if (!pFight) return false;
    for (const auto& [UID, node] : pFight->dicTarget()) {
        const CLanEntity* pTarget = EntityByUID(*this, UID);
        if (pTarget && engine::PlanarDistance(pTarget->GetNode().Position(), v3Pos) < fDist) return true;
    }
    return false;
}

void CLanAIState_Kaishu_Flee::FindPosFlee() {
    const auto* pData = GetData<CLanAIData_Kaishu>();
    CLanBehaviorPart* pBehaviors = BehaviorsOf(*this);
    const CLanEntity* pSelf = EntityOf(*this);
    if (!pData || !pBehaviors || !pSelf) return;
    // With nobody to run from (it only helped a friend) there is nowhere to run to: it hides where it stands, and
    // comes out as soon as no foe is near, instead of standing in this state for good.
    const CLanEntity* pReference = ReferenceTarget();
    if (!pReference) return OnMoveFinishCallback(m_szRunBehaviorName);
    if (!pBehaviors->GetBehaviorConfig(m_szRunBehaviorName)) return GoToExitState();
    m_fHideFleeDist = pData->Custom_pHideFleeDist.Draw();
    if (m_fHideFleeDist <= 0) return OnMoveFinishCallback(m_szRunBehaviorName);

    const CNavmeshPointFinder::IsValidPosDelegate isValid = [this](engine::Vec3 v3Pos) { return IsValidPos(v3Pos); };
    const engine::Vec3 v3Point =
        creature_reach::GridFleePoint(*pData, FootprintOf(*this), pReference->GetNode().Position(),
                                      pSelf->GetNode().Position(), m_fHideFleeDist, isValid, false);
    AimMove(*this, m_szRunBehaviorName, v3Point, nullptr, 0);
    pBehaviors->SetBehavior(m_szRunBehaviorName, nullptr, nullptr, {this, &CLanAIState_Kaishu_Flee::OnForeignBreakOff},
                            {this, &CLanAIState_Kaishu_Flee::OnMoveFinishCallback}, false);
}

bool CLanAIState_Kaishu_Flee::IsValidPos(engine::Vec3 v3Pos) const {
    const CLanFightObj* pFight = FightOf(*this);
    if (!pFight) return false;
    if (const CTerritory* pTerritory = pFight->pTerritory.Get(); pTerritory && pTerritory->IsBeyond(v3Pos))
        return false;
    return !TargetWithin(v3Pos, m_fHideFleeDist);
}

void CLanAIState_Kaishu_Flee::OnMoveFinishCallback(const std::string& /*szBehaviorName*/) {
    if (CLanBehaviorPart* pBehaviors = BehaviorsOf(*this)) {
        pBehaviors->SetBehavior(m_szHideBehaviorName, nullptr, nullptr,
                                {this, &CLanAIState_Kaishu_Flee::OnForeignBreakOff},
                                {this, &CLanAIState_Kaishu_Flee::OnHideFinishCallback}, false);
    }
}

void CLanAIState_Kaishu_Flee::OnHideFinishCallback(const std::string& /*szBehaviorName*/) {
    PlayBehavior(*this, m_szHideKeepBehaviorName);
    m_bHide = true;
}

void CLanAIState_Kaishu_Flee::StartHideEnd() {
    m_bHide = false;
    if (CLanBehaviorPart* pBehaviors = BehaviorsOf(*this)) {
        pBehaviors->SetBehavior(m_szHideEndBehaviorName, nullptr, nullptr,
                                {this, &CLanAIState_Kaishu_Flee::OnForeignBreakOff},
                                {this, &CLanAIState_Kaishu_Flee::OnHideEndCallBack}, false);
    }
}

void CLanAIState_Kaishu_Flee::OnUpdate() {
    const auto* pData = GetData<CLanAIData_Kaishu>();
    const CLanEntity* pSelf = EntityOf(*this);
    if (!m_bHide || !pData || !pSelf) return;
    m_fHideKeepTimeCount += engine::Time::Delta();
    if (m_fHideKeepTimeCount > pData->Custom_fTimeCountHideEnd) {
        m_fHideKeepTimeCount = 0;
        StartHideEnd();
    }
    if (TargetWithin(pSelf->GetNode().Position(), pData->Custom_fDistHideEnd)) return;
    StartHideEnd();
}

void CLanAIState_Kaishu_Flee::OnHideEndCallBack(const std::string& /*szBehaviorName*/) {
    const CLanFightObj* pFight = FightOf(*this);
    if (pFight && pFight->GetState() == eFight::Fight) return FindPosFlee();
    GoToExitState();
}

// A stun that breaks off the run, the hiding or the coming out would leave it in this state for good, since the
// state has no transitions: it leaves as the flight would have ended.
void CLanAIState_Kaishu_Flee::OnForeignBreakOff(const std::string& /*szBehaviorName*/) {
    m_bHide = false;
    GoToExitState();
}

void CLanAIState_Kaishu_Flee::OnBreakOff() {
    RemoveBehaviors(*this, {m_szRunBehaviorName, m_szHideBehaviorName, m_szHideEndBehaviorName});
}

void CLanAIState_Kaishu_Flee::OnShutDown() {
    RemoveBehaviors(*this, {m_szRunBehaviorName, m_szHideBehaviorName, m_szHideEndBehaviorName});
}

}  // namespace LAN
