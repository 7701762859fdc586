#pragma once

#include <string>
#include <vector>

#include "ai/ai_data.h"

namespace engine {
class Registry;
class SpriteRenderer;
}  // namespace engine

// The tuning records of the networked creatures. The values are set on the templates; the defaults below hold where a
// template leaves a field alone. Nothing changes them while the game runs.
namespace LAN {

/// The networked creature's record: the single-player record as it stands.
class CLanAIData : public CAIData {
public:
    static void Describe(engine::Schema<CLanAIData>& schema);
};

/// A scene object whose children are creatures placed beforehand, which their caller switches on.
using CallGroup = engine::Ref<engine::Node>;
using TransformList = std::vector<engine::Ref<engine::Node>>;

// Records without fields of their own, described as the networked creature's record.
class CLanAIData_BianYi_DuFeng : public CLanAIData {};
class CLanAIData_DaYeZhu : public CLanAIData {};
class CLanAIData_Duzhizhu : public CLanAIData {};
class CLanAIData_LieGou : public CLanAIData {};
class CLanAIData_Xiaozhizhu : public CLanAIData {};

/// A creature that buffs itself on a gap while it attacks.
class CLanAIData_BianYiNiu : public CLanAIData {
public:
    static void Describe(engine::Schema<CLanAIData_BianYiNiu>& schema);

    /// Seconds between two self-buffs.
    float Custom_AddBuff_TimeGap = 10;
    /// 0 adds nothing.
    int Custom_AddBuff_ID = 0;
};

class CLanAIData_DuJiaoShou : public CLanAIData {
public:
    static void Describe(engine::Schema<CLanAIData_DuJiaoShou>& schema);

    float Custom_AddBuff_TimeGap = 10;
    int Custom_AddBuff_ID = 0;
};

class CLanAIData_BianYi_FengChao : public CLanAIData {
public:
    static void Describe(engine::Schema<CLanAIData_BianYi_FengChao>& schema);

    CallGroup Custom_Call_Parent;
    /// Seconds between two timed releases in a fight.
    float Custom_Call_Gap = 10;
    int Custom_Call_Num = 1;
    /// Released per counted hit.
    int Custom_Call_HitNum = 1;
};

class CLanAIData_BianYi_HuDie : public CLanAIData {
public:
    static void Describe(engine::Schema<CLanAIData_BianYi_HuDie>& schema);

    float Custom_fTimeAttackJump = 10;
    /// The line shown over each player's own character when the hiding ends.
    int Custom_nHeadTalkIDAtHide = 0;
    float Custom_fTimeTransitionHide = 20;
    int Custom_nValueTransitionHide = 300;
    /// With none the hide state goes to its exit.
    TransformList Custom_listHidePosition;
};

class CLanAIData_CiQiu : public CLanAIData {
public:
    static void Describe(engine::Schema<CLanAIData_CiQiu>& schema);

    /// Degrees between two quills shot around the creature.
    int Custom_nSpawnAmmoAngleGap = 0;
    float Custom_fAmmoFlyDist = 0;
    float Custom_fAmmoFlySpeed = 0;
    float Custom_fAmmoFlyWidth = 0;
};

class CLanAIData_DaHua : public CLanAIData {
public:
    static void Describe(engine::Schema<CLanAIData_DaHua>& schema);

    float Custom_fCallTimeGap = 0;
    CallGroup Custom_Call_Parent;
    /// No summons while at least this many of the group are out.
    int Custom_nCallNumLimit = 0;
    float Custom_fThrowTimeGap = 0;
    /// Largest offset in x and in y of a creature summoned next to a target.
    float Custom_Fight_SpawnOffset = 0.3f;
    int Custom_nHideAddBuffID = 0;
    float Custom_fDiCiTimeGap = 0;
};

class CLanAIData_DaZhiZhu : public CLanAIData {
public:
    static void Describe(engine::Schema<CLanAIData_DaZhiZhu>& schema);

    CallGroup Custom_Call_Parent;
    TransformList Custom_listSpawnPoint;
};

class CLanAIData_EGui : public CLanAIData {
public:
    static void Describe(engine::Schema<CLanAIData_EGui>& schema);

    int Custom_nHideAddBuffID = 0;
    float Custom_fHideTimeKeep = 0;
};

class CLanAIData_FaDianJi : public CLanAIData {
public:
    static void Describe(engine::Schema<CLanAIData_FaDianJi>& schema);

    /// Each counted hit adds one part in this many to the energy.
    int Custom_nHitCountSpawn = 0;
    CallGroup Custom_Call_Parent;
    engine::Ref<engine::Node> Custom_SpawnPoint;
    engine::Ref<engine::SpriteRenderer> Custom_pEnergyBar;
    /// Each drain step removes this much of 0.02 of a full bar.
    float Custom_fEnergyReduce = 0;
};

class CLanAIData_GuYong_Dog_Out : public CLanAIData {
public:
    static void Describe(engine::Schema<CLanAIData_GuYong_Dog_Out>& schema);

    float Custom_fViewRange = 0;
    float Custom_fTipsExitDist = 0;
    float Custom_fBack2CharacterDist = 0;
};

class CLanAIData_HaoZhu : public CLanAIData {
public:
    static void Describe(engine::Schema<CLanAIData_HaoZhu>& schema);

    float Custom_fChangeRotateAttackHPPercent = 0;
    float Custom_fRotateAttackSeekStopDist = 0;
    float Custom_fSpawnAmmoTimeGap = 0;
    int Custom_nSpawnAmmoAngleGap = 0;
    float Custom_fAmmoFlyDist = 0;
    float Custom_fAmmoFlySpeed = 0;
    float Custom_fAmmoFlyWidth = 0;
};

class CLanAIData_HaoZhuWang : public CLanAIData {
public:
    static void Describe(engine::Schema<CLanAIData_HaoZhuWang>& schema);

    float Custom_fTimeGapCall = 0;
    CallGroup Custom_Call_Parent;
    /// Summoned per call when the room holds exactly one player.
    int Custom_nCallNum_OnePlayer = 2;
    int Custom_nCallNum_TwoPlayer = 4;
    TransformList Custom_listSpawnPoint;
    float Custom_fTimeGapRotateAttack = 0;
    float Custom_fSpawnAmmoTimeGap = 0;
    int Custom_nSpawnAmmoAngleGap = 0;
};

class CLanAIData_HuoYan : public CLanAIData {
public:
    static void Describe(engine::Schema<CLanAIData_HuoYan>& schema);

    float Custom_fTimeGapAttackThrow = 0;
    float Custom_fTimeGapAttack2 = 0;
    float Custom_fTimeKeepAttack2 = 0;
    float Custom_fTimeGapAttack2CheckTrigger = 0;
};

class CLanAIData_JuWen : public CLanAIData {
public:
    static void Describe(engine::Schema<CLanAIData_JuWen>& schema);

    float Custom_fDistSeekFlyAttack = 0;
    float Custom_fTimeGapFlyAttack = 0;
    float Custom_fDistSeekAttack = 0;
    float Custom_fTimeGapAttack = 0;
};

class CLanAIData_Kaishu : public CLanAIData {
public:
    static void Describe(engine::Schema<CLanAIData_Kaishu>& schema);

    float Custom_fChangeRotateAttackHPPercent = 0;
    /// A drawn 0 means no flight before hiding.
    CRandomNum Custom_pHideFleeDist;
    float Custom_fDistHideEnd = 0;
    float Custom_fTimeCountHideEnd = 0;
};

class CLanAIData_LiuHuangChong : public CLanAIData {
public:
    static void Describe(engine::Schema<CLanAIData_LiuHuangChong>& schema);

    float Custom_fTimeGapMultiAttack = 0;
    /// One shot along each.
    TransformList Custom_listMultiAttackAngle;
    float Custom_fDistMultiAttackSeek = 0;
    float Custom_fTimeGapAreaAttack = 0;
    std::string Custom_szAreaAttackSpawnPrefab = "lan_wuqi_liuhuangchong_duwu.prefab";
    CallGroup Custom_pMonsterSpawnRoot;
};

class CLanAIData_Lu_BianYi : public CLanAIData {
public:
    static void Describe(engine::Schema<CLanAIData_Lu_BianYi>& schema);

    float Flee_fDistTriggerWalkAway = 0;
    CRandomNum Flee_fDistWalkAway;
    CRandomNum Flee_fDistRunAway;
    int Custom_nHitBuff = 0;
};

class CLanAIData_Muzhizhu : public CLanAIData {
public:
    static void Describe(engine::Schema<CLanAIData_Muzhizhu>& schema);

    CallGroup Custom_Call_Parent;
    float Custom_fTimeCall = 0;
    int Custom_nReduceHpCall = 0;
    TransformList Custom_listSpawnPoint;
};

class CLanAIData_ShanDianQuan : public CLanAIData {
public:
    static void Describe(engine::Schema<CLanAIData_ShanDianQuan>& schema);

    /// Least seconds between two lightning strikes.
    float Custom_fTimeGapAttack = 0.5f;
    int Custom_nCampID = 0;
};

class CLanAIData_ShiYuan : public CLanAIData {
public:
    static void Describe(engine::Schema<CLanAIData_ShiYuan>& schema);

    float Custom_fTimeGapFarAttack = 0;
    float Custom_fTimeGapFlyAttack = 0;
    float Custom_fFlyAttackSeekDist = 0;
    float Custom_fDistCallSeek = 0;
    /// Summoned per call when the creature has exactly one target.
    int Custom_nCallNum_OnePlayer = 2;
    int Custom_nCallNum_TwoPlayer = 4;
    TransformList Custom_listSpawnPoint;
    CallGroup Custom_pCallRoot_Liuhuangchong;
    CallGroup Custom_pCallRoot_Liuhuangchongdead;
};

class CLanAIData_XiangWeiXie : public CLanAIData {
public:
    static void Describe(engine::Schema<CLanAIData_XiangWeiXie>& schema);

    float Custom_fSeekShowDelayTime = 0;
    float Custom_fOnHitShowTime = 0;
    /// Shown only while the creature is not hidden.
    engine::Ref<engine::Node> Custom_pHideUIRoot;
};

class CLanAIData_XiangWeiXie_Boss : public CLanAIData {
public:
    static void Describe(engine::Schema<CLanAIData_XiangWeiXie_Boss>& schema);

    float Custom_fSeekShowDelayTime = 0;
    float Custom_fOnHitShowTime = 0;
    engine::Ref<engine::Node> Custom_pHideUIRoot;
    float Custom_fTimeCall = 0;
    CallGroup Custom_Call_Parent;
    TransformList Custom_listSpawnPoint;
    float Custom_fTimeAttack2 = 0;
    float Custom_fDistAttack2Seek = 0;
    float Custom_fTimeAttackFly = 0;
    float Custom_fDistAttackFly = 0;
};

/// Nothing in the two-player game reads its fields.
class CLanAIData_XiaoHua : public CLanAIData {
public:
    static void Describe(engine::Schema<CLanAIData_XiaoHua>& schema);

    float attackDamage = 10;
    float attackDelay = 3;
};

class CLanAIData_YeDan : public CLanAIData {
public:
    static void Describe(engine::Schema<CLanAIData_YeDan>& schema);

    float Custom_fTimeGapAttackThrow = 0;
};

class CLanAIData_YeJi : public CLanAIData {
public:
    static void Describe(engine::Schema<CLanAIData_YeJi>& schema);

    /// How near an intruder or target comes before the creature walks away or flees.
    float Flee_fDistTriggerWalkAway = 0;
    CRandomNum Flee_fDistWalkAway;
    CRandomNum Flee_fDistRunAway;
};

class CLanAIData_ZhiZhuWang : public CLanAIData {
public:
    static void Describe(engine::Schema<CLanAIData_ZhiZhuWang>& schema);

    float Custom_fCallTimeGap = 0;
    CallGroup Custom_Call_Parent;
    int Custom_nCallNumLimit = 0;
    TransformList Custom_listSpawnPoint;
    float Custom_fThrowTimeGap = 0;
    CallGroup Custom_Call_MiniParent;
};

}  // namespace LAN
