/*
 * Hands the registry the creature machine classes of the two-player mode as template arguments, in
 * one run with no branch or state of its own. Nothing is built here: a class becomes findable
 * under its own name, and a scene's creature gets its machine later. A new creature therefore
 * needs both its header included here and its class in one of the `Add` lists.
 */
#include "lan/ai/creatures/register.h"

#include "engine/scene/registry.h"
#include "lan/ai/creatures/bian_yi_feng_chao.h"
#include "lan/ai/creatures/bian_yi_hu_die.h"
#include "lan/ai/creatures/bian_yi_niu.h"
#include "lan/ai/creatures/boars.h"
#include "lan/ai/creatures/da_hua.h"
#include "lan/ai/creatures/fa_dian_ji.h"
#include "lan/ai/creatures/gu_yong_dog.h"
#include "lan/ai/creatures/kai_shu.h"
#include "lan/ai/creatures/lie_gou.h"
#include "lan/ai/creatures/liu_huang_chong.h"
#include "lan/ai/creatures/lu_bian_yi.h"
#include "lan/ai/creatures/plain_fighters.h"
#include "lan/ai/creatures/shan_dian_quan.h"
#include "lan/ai/creatures/shi_yuan.h"
#include "lan/ai/creatures/spiders.h"
#include "lan/ai/creatures/xiang_wei_xie.h"
#include "lan/ai/creatures/ye_dan.h"
#include "lan/ai/creatures/ye_ji.h"
#include "lan/ai/dog/gu_yong_dog_out.h"

namespace LAN {

void RegisterLanCreatures(engine::Registry& registry) {
    registry.Add<CLanAIFSM_LieGou>();
    registry.Add<CLanAIFSM_XiangWeiXie>();
    registry.Add<CLanAIFSM_DaYeZhu>();
    registry.Add<CLanAIFSM_HaoZhu>();
    registry.Add<CLanAIFSM_HaoZhuWang>();
    registry.Add<CLanAIFSM_YeJi>();
    registry.Add<CLanAIFSM_Kaishu, CLanAIFSM_Lu_BianYi, CLanAIFSM_BianYi_HuDie>();
    registry.Add<CLanAIFSM_FaDianJi, CLanAIFSM_YeDan, CLanAIFSM_ShanDianQuan, CLanAIFSM_GuYong_Dog_Out>();
    // A type of its own beside `CLanAIFSM_GuYong_Dog_Out` above; the names differ only by `FSM`,
    // and both are registered.
    registry.Add<CLanAI_GuYong_Dog_Out>();
    registry.Add<CLanAIFSM_XiangWeiXie_Boss, CLanAIFSM_DaHua, CLanAIFSM_XiaoHua, CLanAIFSM_ShiYuan>();
    registry.Add<CLanAIFSM_BianYiNiu, CLanAIFSM_DuJiaoShou, CLanAIFSM_BianYi_DuFeng, CLanAIFSM_BianYi_FengChao>();
    registry.Add<CLanAIFSM_CiQiu, CLanAIFSM_EGui, CLanAIFSM_HuoYan, CLanAIFSM_JuWen, CLanAIFSM_LiuHuangChong>();
    // `CLanAIFSM_ShiZhu` builds no states, yet it is listed so that a creature naming it still
    // finds a machine.
    registry.Add<CLanAIFSM_DaZhiZhu, CLanAIFSM_Xiaozhizhu, CLanAIFSM_Duzhizhu, CLanAIFSM_Muzhizhu, CLanAIFSM_ZhiZhuWang,
                 CLanAIFSM_ShiZhu>();
}

}  // namespace LAN
