/*
 * Builds the butterfly's graph and its hiding state. The fight is a nested group of states, so the
 * transitions on the group can end it from whichever inner state is running. Hiding is a chain of
 * callbacks: the end of the first behaviour moves the creature and starts the second, whose end
 * sends out the spoken line and leaves the state. Breaking off or shutting down removes both
 * behaviours.
 */
#include "lan/ai/creatures/bian_yi_hu_die.h"

#include <vector>

#include <glm/geometric.hpp>

#include "engine/base/random.h"
#include "engine/scene/node.h"
#include "engine/scene/schema.h"
#include "lan/ai/behavior_part.h"
#include "lan/ai/creatures/creature_graph.h"
#include "lan/ai/machine/ai_data.h"
#include "lan/ai/machine/ai_transition.h"
#include "lan/ai/states/alert_states.h"
#include "lan/ai/states/creature_reach.h"
#include "lan/ai/states/fight_states.h"
#include "lan/ai/states/patrol_states.h"
#include "lan/combat/fight_obj.h"
#include "lan/entities/rotation_part.h"

namespace LAN {

namespace {

using namespace creature_graph;
/// A hiding place must lie farther than this from where the butterfly is.
constexpr float kHideFarther = 25;

}  // namespace

// The data is needed at once, because the transitions take their times and damage limit from it
// while the graph is built; without it no state is made.
void CLanAIFSM_BianYi_HuDie::OnCreateState() {
    const auto* pData = GetData<CLanAIData_BianYi_HuDie>();
    if (!pData) return;
    using S = eAIState;
    ILanAIFSM& root = *this;
    auto* pPartrol = AddNewLanState<CLanAIState_Partrol>(root, Id(S::Partrol), -1, "eat", "");
    SetInitializeState(pPartrol);
    auto* pQuitFight = AddNewLanState<CLanAIState_QuitFight>(root, Id(S::QuitFight), Id(S::Partrol), "run");
    auto* pAttack = AddNewLanState<CLanAIHState>(root, Id(S::H_Attack), Id(S::QuitFight));
    if (pAttack) {
        // Inside the group the chase exits to the near strike, both strikes exit to the stand-off,
        // and the stand-off exits to the chase again, so the round goes on until a transition of
        // the group ends it.
        auto* pSeek = AddNewLanState<CLanAIState_Seek>(*pAttack, Id(S::Attack_Seek), Id(S::Attack_Near), "run", true,
                                                       Id(S::Attack_Confront));
        pAttack->SetInitializeState(pSeek);
        auto* pConfront = AddNewLanState<CLanAIState_Confront>(*pAttack, Id(S::Attack_Confront), Id(S::Attack_Seek),
                                                               "stand", "move_yunjiasu", "move_pingyi");
        AddNewLanState<CLanAIState_Attack>(*pAttack, Id(S::Attack_Jump), Id(S::Attack_Confront), "attack_jump", true);
        AddNewLanState<CLanAIState_Attack>(*pAttack, Id(S::Attack_Near), Id(S::Attack_Confront), "attack_near", false);
        // One leap timer for the chase and the stand-off, which runs on across both and across fights.
        ILanAITransition* pJump = Shared<CLanAITransition_TimeCount>(*this, *pAttack, Id(S::Attack_Jump),
                                                                     pData->Custom_fTimeAttackJump, false);
        AddShared(pSeek, pJump);
        AddShared(pConfront, pJump);
        // Time spent and damage taken each lead to hiding on their own; a fight object gone idle
        // leads to quitting instead.
        pAttack->AddTransition(NewLanTransition<CLanAITransition_TimeCount>(root, Id(S::FightHide),
                                                                            pData->Custom_fTimeTransitionHide, true));
        pAttack->AddTransition(NewLanTransition<CLanAITransition_HitTotalValue>(root, Id(S::FightHide),
                                                                                pData->Custom_nValueTransitionHide));
        pAttack->AddTransition(
            NewLanTransition<CLanAITransition_EnterFightObjState>(root, Id(S::QuitFight), eFight::Idle));
    }
    // Exits straight to feeding, without the run of the quitting state. No transition is added to
    // it, so it ends through its own callbacks, even though it makes the fight object quit halfway
    // through.
    AddNewLanState<CLanAIState_BianYi_HuDie_FightHide>(root, Id(S::FightHide), Id(S::Partrol), "hide", "hide_end");
    if (pPartrol) pPartrol->AddTransition(NewLanTransition<CLanAITransition_HaveTarget>(root, Id(S::H_Attack)));
    // A butterfly on its way out of the fight can be drawn back into it by a new target.
    if (pQuitFight) pQuitFight->AddTransition(NewLanTransition<CLanAITransition_HaveTarget>(root, Id(S::H_Attack)));
}

// Only starts the folding; everything after hangs on the callback given here.
void CLanAIState_BianYi_HuDie_FightHide::OnActive() {
    CLanBehaviorPart* pBehaviors = BehaviorsOf(*this);
    if (!pBehaviors) return;
    pBehaviors->SetBehavior(m_szHideBehaviorName, nullptr, nullptr, nullptr,
                            {this, &CLanAIState_BianYi_HuDie_FightHide::OnHideFinishCallBack}, true);
}

// Runs once the butterfly has folded away. Without data, entity or listed hiding places it leaves
// the state at once, with no move, no unfolding and no line.
void CLanAIState_BianYi_HuDie_FightHide::OnHideFinishCallBack(const std::string& /*szBehaviorName*/) {
    const auto* pData = GetData<CLanAIData_BianYi_HuDie>();
    CLanEntity* pSelf = EntityOf(*this);
    if (!pData || !pSelf || pData->Custom_listHidePosition.empty()) return GoToExitState();
    const engine::Vec3 v3At = pSelf->GetNode().Position();
    std::vector<engine::Node*> listCandidate;
    for (const engine::Ref<engine::Node>& pPoint : pData->Custom_listHidePosition) {
        engine::Node* pNode = pPoint.Get();
        // The place used last is passed over, so that two moves in a row never end at the same
        // point; empty references are dropped too.
        if (!pNode || pNode == m_pMarkTransform.Get()) continue;
        const engine::Vec3 v3Point = pNode->Position();
        // Measured in x and y only, and exactly 25 is still too near: a point 15 across and 20 up
        // lies at 25 and is refused, while one 20 across and 20 up lies at about 28.3 and is kept.
        if (glm::distance(engine::Vec2{v3Point.x, v3Point.y}, engine::Vec2{v3At.x, v3At.y}) <= kHideFarther) continue;
        listCandidate.push_back(pNode);
    }
    // If no place qualifies, the butterfly stays where it is and keeps its old mark, but still
    // unfolds and leaves the fight.
    if (!listCandidate.empty()) {
        // Relies on RandomInt leaving out its upper bound: with three candidates the index must be
        // 0, 1 or 2.
        engine::Node* pChosen = listCandidate[engine::RandomInt(0, static_cast<int>(listCandidate.size()))];
        m_pMarkTransform = pChosen;
        if (pSelf->movementPart) {
            pSelf->movementPart->SetPositionForce(pChosen->Position());
        } else {
            pSelf->GetNode().SetPosition(pChosen->Position());
        }
        // The hiding point's right axis sets which way the butterfly faces as it unfolds.
        if (pSelf->rotationPart) pSelf->rotationPart->Rotate2Dir(pChosen->Right(), true);
    }
    if (CLanBehaviorPart* pBehaviors = BehaviorsOf(*this)) {
        pBehaviors->SetBehavior(m_szHideEndBehaviorName, nullptr, nullptr, nullptr,
                                {this, &CLanAIState_BianYi_HuDie_FightHide::OnHideEndFinishCallBack}, true);
    }
    // The fight is given up while the unfolding still plays, not at its end.
    if (CLanFightObj* pFight = FightOf(*this)) pFight->ForceQuitFight();
}

// The line's id is sent through the machine to everyone, so that each player's own character
// speaks. The state is left whether or not the line could be sent.
void CLanAIState_BianYi_HuDie_FightHide::OnHideEndFinishCallBack(const std::string& /*szBehaviorName*/) {
    const auto* pData = GetData<CLanAIData_BianYi_HuDie>();
    auto* pMachine = dynamic_cast<CLanAIFSM*>(owner());
    if (pData && pMachine) pMachine->SendToAll(&CLanAIFSM::RpcLocalPlayerHeadTalk, pData->Custom_nHeadTalkIDAtHide);
    GoToExitState();
}

// The state can be cut short while folding or while unfolding, so both behaviours are removed
// without asking which one is playing.
void CLanAIState_BianYi_HuDie_FightHide::OnBreakOff() {
    RemoveBehaviors(*this, {m_szHideBehaviorName, m_szHideEndBehaviorName});
}

void CLanAIState_BianYi_HuDie_FightHide::OnShutDown() {
    RemoveBehaviors(*this, {m_szHideBehaviorName, m_szHideEndBehaviorName});
}

}  // namespace LAN
