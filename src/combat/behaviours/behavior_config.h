#pragma once

#include <memory>
#include <string>
#include <vector>

#include "combat/properties/prop_value.h"
#include "data/tables/equipment_config.h"
#include "engine/base/math.h"
#include "engine/base/object.h"
namespace engine {
class Node;
template <class T>
class Schema;
}  // namespace engine

/// The kinds of behaviour. This game's factory builds 1 to 13; the two-player mode builds the rest itself.
enum class eBehaviorEnum {
    Null = 0,
    Move = 1,
    Attack_FlyFront = 2,
    Attack_NearSector = 3,
    Attack_NearBox = 4,
    Attack_Far = 5,
    PlayAnimation = 6,
    Attack_Ammo = 7,
    Attack_Jump = 8,
    Attack_Flash = 9,
    Attack_FlashAttackNearSector = 10,
    Attack_Far_Multi = 11,
    Attack_TurretShell = 12,
    Attack_Circle = 13,
    Special_Attack_Dazui = 14,
    Special_Attack_Haozhu = 15,
    Special_Attack_Shiyuan = 16,
    Attack_Throw = 17,
    Special_Attack_Huoyan = 18,
    Special_Attack_DaZhiZhu = 19,
    Special_Attack_LiuHuangChong = 20,
    Special_Attack_CiQiu = 21,
    Special_Attack_HaoZhuWang = 22,
    Special_Attack_DaHua = 23,
    Special_DaHua_Call = 24,
};

/// How one behaviour of an entity is named and tuned. The `_R_` fields are written by callers just before a start.
/// One instance shares its records between its part and its behaviours; a copy of the template gets records of its own.
struct CBehaviorConfig {
    /// One animation to play: on the owner, and optionally on a display object attached below one of its nodes.
    struct sAnimationConfig {
        static void Describe(engine::Schema<sAnimationConfig>& schema);

        /// Chosen when it equals the behaviour parameter; an empty one is the fallback.
        std::string szParam;
        std::string szAnimationName;
        std::string szPrefabName;
        std::string szPrefabParentTransform;
        std::string szPrefabAnimationName;
    };
    using AnimationList = std::vector<sAnimationConfig>;

    static void Describe(engine::Schema<CBehaviorConfig>& schema);

    CBehaviorConfig() = default;
    explicit CBehaviorConfig(eBehaviorEnum eKind) : eBehavior(eKind) {}

    /// The entry for this behaviour parameter, else the first without one; null when there is neither.
    static const sAnimationConfig* Choose(const AnimationList& list, const std::string& szParam);

    std::string szBehaviorName;
    eBehaviorEnum eBehavior = eBehaviorEnum::Null;

    engine::Vec3 Move_R_v3TargetPos{};
    bool Move_bForceRotate2Path = false;
    bool Move_bUseA = false;
    /// Speed units per second.
    float Move_fA = 0;
    /// Property keys; their final values over the property scale are speeds.
    int Move_nMaxSpeed = 0;
    int Move_nSplitSpeed = 0;
    float Move_fAnimaWalkScale = 1;
    float Move_fAnimaRunScale = 1;
    bool Move_bMultiDir = true;
    engine::Ref<engine::Node> Move_R_pRotateAt;
    float Move_R_fStoppingDist = 0;
    std::string Move_szAnimWalk_Front, Move_szAnimWalk_Left, Move_szAnimWalk_Right, Move_szAnimWalk_Back;
    std::string Move_szAnimRun_Front, Move_szAnimRun_Left, Move_szAnimRun_Right, Move_szAnimRun_Back;
    AnimationList Move_listAnimationConfig_WalkFront, Move_listAnimationConfig_WalkLeft,
        Move_listAnimationConfig_WalkRight, Move_listAnimationConfig_WalkBack;
    AnimationList Move_listAnimationConfig_RunFront, Move_listAnimationConfig_RunLeft,
        Move_listAnimationConfig_RunRight, Move_listAnimationConfig_RunBack;

    bool Attack_bPreNotRotate = false;
    /// 0 also means attack power, 202.
    int Attack_nPropertyKey_MaxPower = 202;
    engine::Ref<engine::Node> Attack_R_pTargetTransform;
    eFightStrength Attack_eStrength = eFightStrength::Null;
    int Attack_nEnum = 0;
    /// Seconds; 0 skips the phase.
    float Attack_fPrepareTime = 0;
    float Attack_fDoTime = 0;
    float Attack_fEndWait_Min = 0;
    float Attack_fEndWait_Max = 0;
    int Attack_nCombo_Probability = 0;
    int Attack_nCombo_LimitUpper = 0;
    /// The reach; for a projectile, how far it flies.
    float Attack_fAttackDist = 0;
    /// "id=chance" pairs joined by "+".
    std::string Attack_szBuffDic;
    std::string Attack_szDisplayPrefab;
    AnimationList Attack_listAnimationConfig_Prepare, Attack_listAnimationConfig_Fly, Attack_listAnimationConfig_Do,
        Attack_listAnimationConfig_Idle;
    std::string Attack_szPrefabName;
    float Attack_fFlySpeed = 0;
    float Attack_fFlyWidth = 0;
    float Attack_fFlyCheckAhead = 0;
    float Attack_fFlyAnimationSpeed = 1;
    bool Attack_bFlyOnNavmesh = false;
    bool Attack_bFlyCheckLOS = true;
    /// The full spread, in degrees.
    float Attack_fFarRandomAngle = 0;
    int Attack_nFarMoreNum = 0;
    float Attack_fSectorAngle = 0;
    float Attack_fBoxWidth = 0;
    int Attack_nSelfAddBuff = 0;
    float Attack_fJumpOffset = 0;
    float Attack_fJumpRadius = 0;
    std::string Attack_szAmmo_AudioHit, Attack_szAmmo_AudioWall, Attack_szAmmo_AudioMiss;

    bool PlayAnimation_bRandom = false;
    bool PlayAnimation_bLimitTime = false;
    float PlayAnimation_fKeepTime = 0;
    bool PlayAnimation_bAnimEndEventInterrupt = false;
    std::string PlayAnimation_szTickParam;
    AnimationList PlayAnimation_listAnimationConfig, PlayAnimation_listExitAnimationConfig;
};

/// The property key of an attack's power: the configured one, or the attack power for 0.
inline int AttackPowerKey(const CBehaviorConfig& config) {
    return config.Attack_nPropertyKey_MaxPower != 0 ? config.Attack_nPropertyKey_MaxPower
                                                    : DPropertyKey::gongji_gongjili_max;
}
