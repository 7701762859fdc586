#include "lan/ai/creatures/ye_dan.h"

#include "engine/base/log.h"
#include "engine/scene/node.h"
#include "engine/scene/schema.h"
#include "lan/ai/machine/ai_data.h"
#include "lan/ai/machine/ai_transition.h"
#include "lan/ai/states/alert_states.h"
#include "lan/ai/states/fight_states.h"
#include "lan/ai/states/patrol_states.h"
#include "lan/combat/fight_obj.h"

namespace LAN {

namespace {

using eFight = CLanFightObj::eFightObjState;
constexpr float kSearchGap = 0.2f;

template <class E>
constexpr int Id(E eState) {
    return static_cast<int>(eState);
}

}  // namespace

void CLanAIFSM_YeDan::Describe(engine::Schema<CLanAIFSM_YeDan>& schema) {
    schema.Inherit<CLanAIFSM>();
}

void CLanAIFSM_YeDan::OnCreateState() {
    const auto* pData = GetData<CLanAIData_YeDan>();
    if (!pData) {
        if (!m_bWarnedNoRecord)
            engine::LogWarning("{}: no egg-thrower record; the creature stays where it is", GetNode().Path());
        m_bWarnedNoRecord = true;
        return;
    }
    using S = eAIState;
    ILanAIFSM& root = *this;

    auto* pPartrolGroup = AddNewLanState<CLanAIHState>(root, Id(S::H_Partrol), -1);
    if (pPartrolGroup) {
        auto* pPartrol = AddNewLanState<CLanAIState_PartrolTickFindTarget>(*pPartrolGroup, Id(S::Partrol_Partrol), -1,
                                                                           "stand", "walk", kSearchGap, true, false);
        pPartrolGroup->SetInitializeState(pPartrol);
    }
    auto* pSupport = AddNewLanState<CLanAIState_Support>(root, Id(S::Support), Id(S::QuitFight), "stand", "run");
    auto* pQuitFight = AddNewLanState<CLanAIState_QuitFight>(root, Id(S::QuitFight), Id(S::H_Partrol), "run");
    auto* pAttack = AddNewLanState<CLanAIHState>(root, Id(S::H_Attack), Id(S::QuitFight));
    CLanAIState_Seek* pSeek = nullptr;
    CLanAIState_Confront* pConfront = nullptr;
    if (pAttack) {
        pSeek = AddNewLanState<CLanAIState_Seek>(*pAttack, Id(S::Attack_Seek), Id(S::Attack_Attack), "run", true,
                                                 Id(S::Attack_Confront));
        AddNewLanState<CLanAIState_Attack>(*pAttack, Id(S::Attack_Attack), Id(S::Attack_Confront), "attack", false);
        pConfront = AddNewLanState<CLanAIState_Confront>(*pAttack, Id(S::Attack_Confront), Id(S::Attack_Seek), "stand",
                                                         "move_yunjiasu", "move_pingyi");
        AddNewLanState<CLanAIState_Attack>(*pAttack, Id(S::Attack_Throw), Id(S::Attack_Confront), "attack_throw",
                                           false);
        pAttack->SetInitializeState(pSeek);
    }
    SetInitializeState(pPartrolGroup);

    if (pPartrolGroup) {
        pPartrolGroup->AddTransition(NewLanTransition<CLanAITransition_HaveSupport>(root, Id(S::Support)));
        pPartrolGroup->AddTransition(
            NewLanTransition<CLanAITransition_EnterFightObjState>(root, Id(S::H_Attack), eFight::Fight));
    }
    if (pSupport) pSupport->AddTransition(NewLanTransition<CLanAITransition_HaveTarget>(root, Id(S::H_Attack)));
    if (pQuitFight) {
        pQuitFight->AddTransition(NewLanTransition<CLanAITransition_HaveTarget>(root, Id(S::H_Attack)));
        pQuitFight->AddTransition(NewLanTransition<CLanAITransition_HaveSupport>(root, Id(S::Support)));
    }
    if (pAttack) {
        pAttack->AddTransition(
            NewLanTransition<CLanAITransition_EnterFightObjState>(root, Id(S::QuitFight), eFight::Idle));
        pAttack->AddTransition(NewLanTransition<CLanAITransition_HaveSupport>(root, Id(S::Support)));
        // One throw timer for both the chase and the stand-off: it counts on across them and is not reset on entry.
        if (auto pThrow = NewLanTransition<CLanAITransition_TimeCount>(*pAttack, Id(S::Attack_Throw),
                                                                       pData->Custom_fTimeGapAttackThrow, false)) {
            ILanAITransition& throwTimer = KeepSharedTransition(std::move(pThrow));
            if (pSeek) pSeek->AddTransition(std::make_unique<CLanAISharedTransition>(throwTimer));
            if (pConfront) pConfront->AddTransition(std::make_unique<CLanAISharedTransition>(throwTimer));
        }
    }
}

}  // namespace LAN
