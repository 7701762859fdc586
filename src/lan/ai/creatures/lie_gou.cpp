#include "lan/ai/creatures/lie_gou.h"

#include "engine/scene/registry.h"
#include "engine/scene/schema.h"
#include "lan/ai/creatures/bian_yi_hu_die.h"
#include "lan/ai/creatures/bian_yi_niu.h"
#include "lan/ai/creatures/boars.h"
#include "lan/ai/creatures/creature_graph.h"
#include "lan/ai/creatures/da_hua.h"
#include "lan/ai/creatures/fa_dian_ji.h"
#include "lan/ai/creatures/gu_yong_dog.h"
#include "lan/ai/creatures/kai_shu.h"
#include "lan/ai/creatures/liu_huang_chong.h"
#include "lan/ai/creatures/lu_bian_yi.h"
#include "lan/ai/creatures/plain_fighters.h"
#include "lan/ai/creatures/shan_dian_quan.h"
#include "lan/ai/creatures/shi_yuan.h"
#include "lan/ai/creatures/xiang_wei_xie.h"
#include "lan/ai/creatures/ye_dan.h"
#include "lan/ai/creatures/ye_ji.h"
#include "lan/ai/dog/gu_yong_dog_out.h"
#include "lan/ai/machine/ai_transition.h"
#include "lan/ai/states/alert_states.h"
#include "lan/ai/states/fight_states.h"
#include "lan/ai/states/patrol_states.h"

namespace LAN {

namespace {

using namespace creature_graph;

}  // namespace

void CLanAIFSM_LieGou::Describe(engine::Schema<CLanAIFSM_LieGou>& schema) {
    schema.Inherit<CLanAIFSM>();
}

void CLanAIFSM_LieGou::OnCreateState() {
    using S = eAIState;
    ILanAIFSM& root = *this;
    auto* pPartrol = AddNewLanState<CLanAIState_PartrolTickFindTarget>(root, Id(S::Partrol), -1, "stand", "walk",
                                                                       kSearchGap, true, false);
    auto* pWarning = AddNewLanState<CLanAIState_Warning>(root, Id(S::Warning), -1, "warning");
    auto* pSupport = AddNewLanState<CLanAIState_Support>(root, Id(S::Support), Id(S::QuitFight), "stand", "run");
    auto* pQuitFight = AddNewLanState<CLanAIState_QuitFight>(root, Id(S::QuitFight), Id(S::Partrol), "run");
    auto* pAttack = AddNewLanState<CLanAIHState>(root, Id(S::H_Attack), Id(S::QuitFight));
    if (pAttack) {
        auto* pSeek = AddNewLanState<CLanAIState_Seek>(*pAttack, Id(S::Attack_Seek), Id(S::Attack_Attack), "run", true,
                                                       Id(S::Attack_Confront));
        AddNewLanState<CLanAIState_Attack>(*pAttack, Id(S::Attack_Attack), Id(S::Attack_Confront), "attack", false);
        AddNewLanState<CLanAIState_Confront>(*pAttack, Id(S::Attack_Confront), Id(S::Attack_Seek), "warning",
                                             "move_yunjiasu", "move_pingyi");
        pAttack->SetInitializeState(pSeek);
    }
    SetInitializeState(pPartrol);

    if (pPartrol) {
        pPartrol->AddTransition(
            NewLanTransition<CLanAITransition_EnterFightObjState>(root, Id(S::Warning), eFight::Watching));
        pPartrol->AddTransition(NewLanTransition<CLanAITransition_HaveSupport>(root, Id(S::Support)));
        pPartrol->AddTransition(
            NewLanTransition<CLanAITransition_EnterFightObjState>(root, Id(S::H_Attack), eFight::Fight));
    }
    if (pWarning) {
        pWarning->AddTransition(
            NewLanTransition<CLanAITransition_EnterFightObjState>(root, Id(S::QuitFight), eFight::Idle));
        pWarning->AddTransition(NewLanTransition<CLanAITransition_HaveSupport>(root, Id(S::Support)));
        pWarning->AddTransition(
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
    }
}

void RegisterLanCreatures(engine::Registry& registry) {
    registry.Add<CLanAIFSM_LieGou>();
    registry.Add<CLanAIFSM_XiangWeiXie>();
    registry.Add<CLanAIFSM_DaYeZhu>();
    registry.Add<CLanAIFSM_HaoZhu>();
    registry.Add<CLanAIFSM_HaoZhuWang>();
    registry.Add<CLanAIFSM_YeJi>();
    registry.Add<CLanAIFSM_Kaishu, CLanAIFSM_Lu_BianYi, CLanAIFSM_BianYi_HuDie>();
    registry.Add<CLanAIFSM_FaDianJi, CLanAIFSM_YeDan, CLanAIFSM_ShanDianQuan, CLanAIFSM_GuYong_Dog_Out>();
    registry.Add<CLanAI_GuYong_Dog_Out>();
    registry.Add<CLanAIFSM_XiangWeiXie_Boss, CLanAIFSM_DaHua, CLanAIFSM_XiaoHua, CLanAIFSM_ShiYuan>();
    registry.Add<CLanAIFSM_BianYiNiu, CLanAIFSM_DuJiaoShou, CLanAIFSM_BianYi_DuFeng>();
    registry.Add<CLanAIFSM_CiQiu, CLanAIFSM_EGui, CLanAIFSM_HuoYan, CLanAIFSM_JuWen, CLanAIFSM_LiuHuangChong>();
}

}  // namespace LAN
