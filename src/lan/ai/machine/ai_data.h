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

/// The one-horned beast's tuning: the buff it gives itself while it fights, and how often.
class CLanAIData_DuJiaoShou : public CLanAIData {
public:
    static void Describe(engine::Schema<CLanAIData_DuJiaoShou>& schema);

    float Custom_AddBuff_TimeGap = 10;
    int Custom_AddBuff_ID = 0;
};

/// The poison wasps' nest's tuning: where its wasps sleep, and how many it lets out at each interval and at each blow.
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

/// The blighted butterfly's tuning: how often it leaps, when it hides and where, and its line at the hiding.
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

/// The quill ball's tuning: the spread of quills that it shoots around itself.
class CLanAIData_CiQiu : public CLanAIData {
public:
    static void Describe(engine::Schema<CLanAIData_CiQiu>& schema);

    /// Degrees between two quills shot around the creature.
    int Custom_nSpawnAmmoAngleGap = 0;
    float Custom_fAmmoFlyDist = 0;
    float Custom_fAmmoFlySpeed = 0;
    float Custom_fAmmoFlyWidth = 0;
};

/// The great flower's tuning: its calls of the small flowers and their limit, its throws and thorns, and its hiding
/// buff.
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

/// The great spider's tuning: the young that it lets out when it falls, and where.
class CLanAIData_DaZhiZhu : public CLanAIData {
public:
    static void Describe(engine::Schema<CLanAIData_DaZhiZhu>& schema);

    CallGroup Custom_Call_Parent;
    TransformList Custom_listSpawnPoint;
};

/// The hungry ghost's tuning: the buff that hides it after a blow, and for how long.
class CLanAIData_EGui : public CLanAIData {
public:
    static void Describe(engine::Schema<CLanAIData_EGui>& schema);

    int Custom_nHideAddBuffID = 0;
    float Custom_fHideTimeKeep = 0;
};

/// The dynamo's tuning: how the players' blows charge it, how fast the charge drains, its bar, and what it calls out
/// when full.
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

/// The hired dog's tuning on an outing: how far around its player it looks, when it gives up pointing and when it has
/// caught up.
class CLanAIData_GuYong_Dog_Out : public CLanAIData {
public:
    static void Describe(engine::Schema<CLanAIData_GuYong_Dog_Out>& schema);

    float Custom_fViewRange = 0;
    float Custom_fTipsExitDist = 0;
    float Custom_fBack2CharacterDist = 0;
};

/// The quill boar's tuning: when it turns to its second attack, and the quills that it shoots in it.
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

/// The boar king's tuning: its calls of its group, by the number of players, and the times of its spinning attack and
/// quills.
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

/// The flame creature's tuning: the timers of its throw and of its fire stream, and how long the stream lasts.
class CLanAIData_HuoYan : public CLanAIData {
public:
    static void Describe(engine::Schema<CLanAIData_HuoYan>& schema);

    float Custom_fTimeGapAttackThrow = 0;
    float Custom_fTimeGapAttack2 = 0;
    float Custom_fTimeKeepAttack2 = 0;
    float Custom_fTimeGapAttack2CheckTrigger = 0;
};

/// The giant mosquito's tuning: the distances and timers of its flight with a landing blow and of its second strike.
class CLanAIData_JuWen : public CLanAIData {
public:
    static void Describe(engine::Schema<CLanAIData_JuWen>& schema);

    float Custom_fDistSeekFlyAttack = 0;
    float Custom_fTimeGapFlyAttack = 0;
    float Custom_fDistSeekAttack = 0;
    float Custom_fTimeGapAttack = 0;
};

/// The tree rat's tuning: when it turns to its second attack, and how far it flees before it hides and for how long.
class CLanAIData_Kaishu : public CLanAIData {
public:
    static void Describe(engine::Schema<CLanAIData_Kaishu>& schema);

    float Custom_fChangeRotateAttackHPPercent = 0;
    /// A drawn 0 means no flight before hiding.
    CRandomNum Custom_pHideFleeDist;
    float Custom_fDistHideEnd = 0;
    float Custom_fTimeCountHideEnd = 0;
};

/// The sulphur worm's tuning: its spread of shots, its cloud attack and the cloud's template, and where the worms wait.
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

/// The mutant deer's tuning: when it walks or runs away, and the buff that it gives itself at each blow it takes.
class CLanAIData_Lu_BianYi : public CLanAIData {
public:
    static void Describe(engine::Schema<CLanAIData_Lu_BianYi>& schema);

    float Flee_fDistTriggerWalkAway = 0;
    CRandomNum Flee_fDistWalkAway;
    CRandomNum Flee_fDistRunAway;
    int Custom_nHitBuff = 0;
};

/// The spider mother's tuning: when she calls her young, by time and by the hurt taken, and where they come out.
class CLanAIData_Muzhizhu : public CLanAIData {
public:
    static void Describe(engine::Schema<CLanAIData_Muzhizhu>& schema);

    CallGroup Custom_Call_Parent;
    float Custom_fTimeCall = 0;
    int Custom_nReduceHpCall = 0;
    TransformList Custom_listSpawnPoint;
};

/// The lightning hound's tuning: how often it strikes what is about it, and the camp in whose name its lightning
/// strikes.
class CLanAIData_ShanDianQuan : public CLanAIData {
public:
    static void Describe(engine::Schema<CLanAIData_ShanDianQuan>& schema);

    /// Least seconds between two lightning strikes.
    float Custom_fTimeGapAttack = 0.5f;
    int Custom_nCampID = 0;
};

/// The ape's tuning: the timers of its far attack and its dash, and the worms that its call brings, by the number of
/// its foes.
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

/// The scorpion's tuning: how long it waits hidden before it shows itself, and how long a blow keeps it shown.
class CLanAIData_XiangWeiXie : public CLanAIData {
public:
    static void Describe(engine::Schema<CLanAIData_XiangWeiXie>& schema);

    float Custom_fSeekShowDelayTime = 0;
    float Custom_fOnHitShowTime = 0;
    /// Shown only while the creature is not hidden.
    engine::Ref<engine::Node> Custom_pHideUIRoot;
};

/// The great scorpion's tuning: the common scorpion's hiding, with its call of the small scorpions, its second sting
/// and its leap.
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

/// The wild egg-thrower's tuning: how often it throws.
class CLanAIData_YeDan : public CLanAIData {
public:
    static void Describe(engine::Schema<CLanAIData_YeDan>& schema);

    float Custom_fTimeGapAttackThrow = 0;
};

/// The pheasant's tuning: when it walks or runs away, and how far.
class CLanAIData_YeJi : public CLanAIData {
public:
    static void Describe(engine::Schema<CLanAIData_YeJi>& schema);

    /// How near an intruder or target comes before the creature walks away or flees.
    float Flee_fDistTriggerWalkAway = 0;
    CRandomNum Flee_fDistWalkAway;
    CRandomNum Flee_fDistRunAway;
};

/// The spider king's tuning: its calls of its young and their limit, where they come out, and how often it throws.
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
