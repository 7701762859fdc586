/*
 * Names the creature types to the engine registry in one function, mostly as pairs of a tuning
 * record and the machine that reads it. Machines ask for their record by type through GetData, so
 * the two belong together here. State classes such as CAIState_TuZi_Flee are not listed, because a
 * machine creates them through its graph in OnCreateState.
 */
#include "ai/creatures/register.h"

#include "ai/creatures/ally_spawners.h"
#include "ai/creatures/army.h"
#include "ai/creatures/beetles.h"
#include "ai/creatures/boar.h"
#include "ai/creatures/callers.h"
#include "ai/creatures/customers.h"
#include "ai/creatures/grazers.h"
#include "ai/creatures/hiding_dog.h"
#include "ai/creatures/hired_dog.h"
#include "ai/creatures/hive.h"
#include "ai/creatures/infected.h"
#include "ai/creatures/mantis.h"
#include "ai/creatures/mercenaries.h"
#include "ai/creatures/mutants.h"
#include "ai/creatures/nests.h"
#include "ai/creatures/rattlesnake.h"
#include "ai/creatures/refuge_animals.h"
#include "ai/creatures/robber.h"
#include "ai/creatures/runners.h"
#include "ai/creatures/scene_people.h"
#include "ai/creatures/scripted_people.h"
#include "ai/creatures/struck_objects.h"
#include "ai/creatures/teammates.h"
#include "ai/creatures/tentacles.h"
#include "ai/creatures/wild_fighters.h"
#include "ai/creatures/workers.h"
#include "engine/scene/registry.h"

// A new creature needs its header among the includes and its types in one of these calls. A
// misspelt type stops the build, but a type left out does not, so compare the list with the
// headers after adding one.
void RegisterCreatures(engine::Registry& registry) {
    // Add takes a list of types of varying length: two pairs here, a single pair in the next call.
    registry.Add<CAIData_YeZhu, CAIFSM_YeZhu, CAIData_BianYiFeng, CAIFSM_BianYiFeng>();
    registry.Add<CAIData_BusinessBuyer, CAIFSM_BusinessBuyer>();
    registry.Add<CAIData_Ganran_Chaoxue, CAIFSM_Ganran_Chaoxue, CAIData_Jiachongchaoxue, CAIFSM_Jiachongchaoxue>();
    registry.Add<CAIData_Jiachong, CAIFSM_Jiachong, CAIData_Baozhajiachong, CAIFSM_Baozhajiachong,
                 CAIData_Jiachong_Shichao, CAIFSM_Jiachong_Shichao>();
    registry.Add<CAIData_Ganran_Jiachong, CAIFSM_Ganran_Jiachong, CAIData_Ganranzhe, CAIFSM_Ganranzhe>();
    registry.Add<CAIData_FengChao, CAIFSM_FengChao, CAIData_Zibaochongmu, CAIFSM_Zibaochongmu>();
    // The plain Chushouguai and its _atk and _def forms each have a record and a machine of their
    // own, so a form added later needs both as well.
    registry.Add<CAIData_Chushou, CAIFSM_Chushou, CAIData_Chushouguai, CAIFSM_Chushouguai, CAIData_Chushouguai_atk,
                 CAIFSM_Chushouguai_atk, CAIData_Chushouguai_def, CAIFSM_Chushouguai_def>();
    registry.Add<CAIData_Worker, CAIFSM_Worker, CAIData_WorkerProduce, CAIFSM_WorkerProduce>();
    registry.Add<CAIData_GuYong_Dog_Home, CAIFSM_GuYong_Dog_Home, CAIData_GuYong_Dog_Out, CAIFSM_GuYong_Dog_Out>();
    registry.Add<CAIData_Dog_Hide, CAIFSM_Dog_Hide>();
    registry.Add<CAIData_NPCAttractable, CAIFSM_NPCAttractable, CAIData_NPC_DaZhaoHu, CAIFSM_NPC_DaZhaoHu,
                 CAIData_Run2Point, CAIFSM_Run2Point, CAIData_YinHu, CAIFSM_YinHu>();
    registry.Add<CAIData_YeZhuWang, CAIFSM_YeZhuWang, CAIData_LieGou, CAIFSM_LieGou, CAIData_XiaoZhiZhu,
                 CAIFSM_XiaoZhiZhu, CAIData_PangXie, CAIFSM_PangXie>();
    registry.Add<CAIData_ShanYang, CAIFSM_ShanYang, CAIData_MianYang, CAIFSM_MianYang, CAIData_BianYiLu,
                 CAIFSM_BianYiLu, CAIData_YeJi, CAIFSM_YeJi>();
    // These machines treat a missing record differently. CAIFSM_XiangWeiShe then builds no states,
    // while CAIFSM_TuZi still builds its graph, but its flight finds no burrow to run to.
    registry.Add<CAIData_TuZi, CAIFSM_TuZi, CAIData_XiaoYeZhu, CAIFSM_XiaoYeZhu, CAIData_TangLang, CAIFSM_TangLang,
                 CAIData_XiangWeiShe, CAIFSM_XiangWeiShe>();
    registry.Add<CAIData_Meiqiguan, CAIFSM_Meiqiguan, CAIData_LuoShi, CAIFSM_LuoShi, CAIData_BaZi, CAIFSM_BaZi>();
    // The endings BuQiang, MuGong, TieNu and MuGun come back under Teamate_ and HireTeamate_
    // below, so look at the prefix before changing or copying an entry.
    registry.Add<CAIData_Army_BuQiang, CAIFSM_Army_BuQiang, CAIData_Army_ChangMao, CAIFSM_Army_ChangMao,
                 CAIData_Army_HuoQiang, CAIFSM_Army_HuoQiang, CAIData_Army_MuGong, CAIFSM_Army_MuGong,
                 CAIData_Army_MuGun, CAIFSM_Army_MuGun, CAIData_Army_TieNu, CAIFSM_Army_TieNu, CAIData_Army_TieDao,
                 CAIFSM_Army_TieDao, CAIData_Army_JiTianChui, CAIFSM_Army_JiTianChui>();
    // The machine reads its record while building its graph and adds no states without it, so the
    // two entries have to stay together.
    registry.Add<CAIData_JieFei, CAIFSM_JieFei>();
    registry.Add<CAIData_Teamate_BuQiang, CAIFSM_Teamate_BuQiang, CAIData_Teamate_FanQuGong, CAIFSM_Teamate_FanQuGong,
                 CAIData_Teamate_HuoQiang, CAIFSM_Teamate_HuoQiang, CAIData_Teamate_MuGong, CAIFSM_Teamate_MuGong,
                 CAIData_Teamate_TieNu, CAIFSM_Teamate_TieNu, CAIData_Teamate_ShiZiNu, CAIFSM_Teamate_ShiZiNu,
                 CAIData_Teamate_ChangMao, CAIFSM_Teamate_ChangMao, CAIData_Teamate_MuGun, CAIFSM_Teamate_MuGun,
                 CAIData_Teamate_GangChui, CAIFSM_Teamate_GangChui, CAIData_Teamate_JingGun, CAIFSM_Teamate_JingGun,
                 CAIData_Teamate_LangYaBang, CAIFSM_Teamate_LangYaBang, CAIData_Teamate_TieDao, CAIFSM_Teamate_TieDao,
                 CAIData_Teamate_XiaoFangFu, CAIFSM_Teamate_XiaoFangFu, CAIData_Teamate_Home, CAIFSM_Teamate_Home>();
    // The last machine is spelt HireTemate while its record is spelt HireTeamate; a text search
    // for one spelling does not find the other.
    registry.Add<CAIData_HireTeamate_BuQiang, CAIFSM_HireTeamate_BuQiang, CAIData_HireTeamate_MuGong,
                 CAIFSM_HireTeamate_MuGong, CAIData_HireTeamate_TieNu, CAIFSM_HireTeamate_TieNu,
                 CAIData_HireTeamate_XianDanQiang, CAIFSM_HireTeamate_XianDanQiang, CAIData_HireTeamate_MuGun,
                 CAIFSM_HireTemate_MuGun>();
    // The spawners stand outside the pairing of record and machine: each is registered as a single
    // type.
    registry.Add<CSoliderSpawner, CHireSpwaner>();
    registry.Add<CAIData_BianYiHuangChongLaoDa, CAIFSM_BianYiHuangChongLaoDa, CAIData_BossHuangSiHai,
                 CAIFSM_BossHuangSiHai, CAIData_Gugong, CAIFSM_Gugong, CAIData_JianJiaoZhe, CAIFSM_JianJiaoZhe>();
    registry.Add<CAIData_BianYiNiu, CAIFSM_BianYiNiu, CAIData_Bianyi_Fuchouzhe, CAIFSM_Bianyi_Fuchouzhe,
                 CAIData_JuXingTanKe, CAIFSM_JuXingTanKe, CAIData_Outuzhe, CAIFSM_Outuzhe, CAIData_NewGuideBoss,
                 CAIFSM_NewGuideBoss, CAIData_Paotashou, CAIFSM_Paotashou>();
    registry.Add<CAIData_JingBaoRen, CAIFSM_JingBaoRen, CAIData_TuiCheGuai, CAIFSM_TuiCheGuai>();
    // Here too the spelling differs within a pair, LaoLieHu for the record and LaoLiehu for the
    // machine. CAIFSM_LaoJunRen is listed without a record of its own name.
    registry.Add<CAIData_LaoLieHu, CAIFSM_LaoLiehu, CAIData_Wuqizhuanjia_Zhatang, CAIFSM_Wuqizhuanjia_Zhatang,
                 CAIFSM_LaoJunRen>();
}
