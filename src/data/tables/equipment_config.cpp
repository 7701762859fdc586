/*
 * Reads the columns that equipment and tools add to an item, and links equipment to the refit
 * table. The two readers fill records whose basic item fields come from the material table, so
 * neither reads an id or a name. OrganizeConnectConfig then marks what can be refitted, and
 * IsEquipmentPrefabName searches the loaded rows for a model name.
 */
#include "data/tables/equipment_config.h"

#include <algorithm>

#include "data/config_loader.h"
#include "data/row_reader.h"
#include "data/tables/crafting_config.h"

void sEquipmentConfig::ReadColumns(const CRowReader& row) {
    row.Column("NoiseRadius", nNoiseRadius);
    row.Text("PropDesc", nStringPropDesc, szStringPropDesc);
    row.Column("AvatarResourceID", listAvatarResourceID);
    row.Column("EquipPart", ePart);
    row.Column("BindLight", eBindLight);
    row.Column("OperateMode", eOperate);
    row.Column("AnimationType", eAnimation);
    row.Column("Strength_NotFull", eStrength_NotFull);
    row.Column("Strength_Full", eStrength_Full);
    row.Column("Ammo", nAmmo);
    row.Column("Defense", nDefense);
    row.Column("HPUpper", nHPUpper);
    row.Column("AttackPower_Min", nAttackPower_Min);
    row.Column("AttackPower_Max", nAttackPower_Max);
    row.Column("MoveSpeed", nMoveSpeed);
    row.Column("AttackMoveSpeed", nAttackMoveSpeed);
    row.Column("AttackRange", nAttackRange);
    row.Column("AttackDamageGain", nAttackDamageGain);
    row.Column("AttackAngle_Start", nAttackAngle_Start);
    row.Column("AttackAngle_End", nAttackAngle_End);
    row.Column("AttackShootSpeed", nAttackShootSpeed);
    row.Column("ChargeTime", nChargeTime);
    row.Column("AttackDoTime", nAttackDoTime);
    row.Column("AttackBuff", dicAttackBuff);
    row.Column("FlySpeed", nFlySpeed);
    row.Column("BindBehaviorID", nBindBehaviorID);
    row.Column("BindBuffID", listBindBuffID);
    row.Column("PrefabName", szPrefabName);
    row.Column("PrefabName_Display", szPrefabName_Display);
    row.Column("CameraSize", fCameraSize);
    row.Column("Audio_AttackMiss", szAudio_AttackMiss);
    row.Column("Audio_AttackNormal", szAudio_AttackNormal);
    row.Column("Audio_AttackWeak", szAudio_AttackWeak);
    row.Column("TemplateName", szTemplateName);
    row.Column("EquipMaxNum", bEquipMaxNum);
    row.Column("ReduceEnergy", nReduceEnergy);
    // Each entry holds three numbers: parts 4, 10 and 20 become nEnumID 4, nValue 10 and nPercent
    // 20. Entries are appended, so reading a row into the same record twice would list them twice.
    for (const auto& szEntry : row.Entries("ProduceSpeed")) {
        const auto listPart = row.Parts(szEntry, 3);
        listProduceSpeed.push_back({row.ToInt(listPart[0]), row.ToInt(listPart[1]), row.ToInt(listPart[2])});
    }
    row.Column("WorkerEnum", listWorkerEnum);
    row.Column("EnduranceByTime", nEnduranceByTime);
    row.Column("PlaceTime", fPlaceTime);
    row.Column("AttackEnum", nAttackEnum);
    row.Column("DefenseEnum", dicDefenseEnum);
    row.Column("RefitEnduranceUnlimit", bRefitEnduranceUnlimit);
}

void sToolConfig::ReadColumns(const CRowReader& row) {
    row.Column("Animation", nAnimation);
    row.Column("DemagePower", nDemagePower);
    row.Column("ToolPrefab", szToolPrefab);
    row.Column("PrefabBone", szPrefabBone);
    // Shares its column name with the equipment's nNoiseRadius but fills a field of its own, so a
    // tool holds both values.
    row.Column("NoiseRadius", fNoiseRadius);
}

void CEquipmentConfigLoader::OrganizeConnectConfig() {
    // The refit rows must be loaded by now, since an item without a match is marked false. The
    // match is by item id.
    const auto* pRefit = m_pOwner->GetConfigLoader<CRefitConfigLoader>(eGameConfigType::Refit);
    for (const auto& pConfig : GetAllConfig())
        Complete(*pConfig).bCanRefit = pRefit->GetConfig(pConfig->nID) != nullptr;
}

bool IsEquipmentPrefabName(std::string_view szName) {
    // szPrefabName stays empty in a row that names no model, so an empty name would otherwise
    // match such a row.
    if (szName.empty()) return false;
    return std::ranges::any_of(Table<CEquipmentConfigLoader>().GetAllConfig(),
                               [szName](const auto& pRow) { return pRow && pRow->szPrefabName == szName; });
}
