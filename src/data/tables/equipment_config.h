#pragma once

#include "data/tables/material_config.h"

enum class eFightStrength { Null, Slight, Normal, Heavy };

/// A weapon, a piece of armour, ammunition, a placed or thrown item, or a weapon part.
/// Most of its numbers are added to the wearer's properties, in the properties' own scale.
struct sEquipmentConfig : sMaterialConfig {
    enum class eEquipPart { Null, Start = 0, Head, Body, Leg, Shoulder, Shortcut, Bag, End };
    enum class eOperateType { Null, Attack_Near, Attack_Far, Throw, Place, Use };
    enum class eAnimationType { Null, Quantou, Huikan, Changmao, Gongjian, Shouqiang, Qiangzhi, Dangong };
    enum class eBindLightType { Null, Spot };

    /// How much a worker who wears the item speeds up one kind of work.
    struct sSpeedData {
        int nEnumID = 0;
        int nValue = 0;
        int nPercent = 0;
    };

    /// Reads the row by its columns: an empty cell keeps the default, and one that does not convert throws a CRowError.
    /// ProduceSpeed is a list of entries of three numbers each.
    void ReadColumns(const CRowReader& row);

    eEquipPart ePart = eEquipPart::Null;
    std::vector<int> listAvatarResourceID;
    eOperateType eOperate = eOperateType::Null;
    eAnimationType eAnimation = eAnimationType::Null;
    int nBindBehaviorID = 0;          ///< The attack behaviour of a weapon in the shortcut slot.
    std::vector<int> listBindBuffID;  ///< Held by the wearer.
    eFightStrength eStrength_NotFull = eFightStrength::Null;
    eFightStrength eStrength_Full = eFightStrength::Null;
    int nStringPropDesc = 0;
    std::string szStringPropDesc;
    int nDefense = 0;
    int nHPUpper = 0;
    int nAttackPower_Min = 0;
    int nAttackPower_Max = 0;
    int nMoveSpeed = 0;
    int nAttackMoveSpeed = 0;
    int nAttackRange = 0;
    int nAttackAngle_Start = 0;
    int nAttackAngle_End = 0;
    int nChargeTime = 0;
    int nAttackDoTime = 0;
    int nAttackDamageGain = 0;
    int nAttackShootSpeed = 0;
    engine::OrderedMap<int, int> dicAttackBuff;  ///< Buff to the chance that a hit applies it.
    int nFlySpeed = 0;
    float fCameraSize = 0;  ///< 0 leaves the camera alone.
    int nReduceEnergy = 0;
    bool bRefitEnduranceUnlimit = false;  ///< A weapon with this part does not wear.
    int nAmmo = 0;
    std::string szPrefabName;
    std::string szPrefabName_Display;  ///< Shown while placing or throwing.
    std::string szTemplateName;        ///< The figure of a soldier or worker who carries it.
    std::string szAudio_AttackMiss;
    std::string szAudio_AttackNormal;
    std::string szAudio_AttackWeak;
    bool bEquipMaxNum = false;  ///< Equipping takes the whole stack.
    int nNoiseRadius = 0;
    std::vector<sSpeedData> listProduceSpeed;
    std::vector<int> listWorkerEnum;  ///< The trades that may wear it.
    eBindLightType eBindLight = eBindLightType::Null;
    int nEnduranceByTime = 0;  ///< Durability lost per 60 game seconds of wearing.
    float fPlaceTime = 0;      ///< Seconds.
    int nAttackEnum = 0;
    engine::OrderedMap<int, int> dicDefenseEnum;  ///< Attack type to the defence against it.
    bool bCanRefit = false;                       ///< Refit.csv has a row for it.
};

/// Equipment that works the world's points (an axe, a pick, a rod): its working animation, the damage of one working
/// hit, the model in the hand and on which bone, and the noise that working makes.
struct sToolConfig : sEquipmentConfig {
    void ReadColumns(const CRowReader& row);

    int nAnimation = 0;
    int nDemagePower = 0;  ///< Damage of one working hit.
    std::string szToolPrefab;
    std::string szPrefabBone;
    float fNoiseRadius = 0;
};

/// Holds only the items that have a row of their own in Equipment.csv.
class CEquipmentConfigLoader final : public CFillingConfigLoader<eGameConfigType::Equipment, sEquipmentConfig> {
public:
    void OrganizeConnectConfig() override;
};

/// Whether some equipment row names that template as its model: the only weapon models that another machine may ask
/// this one to load.
bool IsEquipmentPrefabName(std::string_view szName);

/// Adds the tools' own columns to their equipment's records.
class CToolConfigLoader final : public CFillingConfigLoader<eGameConfigType::Tool, sToolConfig> {};
