/*
 * Builds the item records and supplies their texts. ReadRow picks the record type from the row's
 * class, fills the columns common to all items and stores the record. The readers of the separate
 * kinds take their columns from tables of their own, so the type chosen at the start decides what
 * can be filled in later. The text methods turn a stored pair of text id and wording into what is
 * shown.
 */
#include "data/tables/material_config.h"

#include "data/language_mgr.h"
#include "data/row_reader.h"
#include "data/tables/equipment_config.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"

namespace {

// The type made here is what As tests for later. A tool's record also passes as equipment, because
// sToolConfig derives from sEquipmentConfig.
std::shared_ptr<sMaterialConfig> MakeRecord(sMaterialConfig::eMaterialClass eClass) {
    using enum sMaterialConfig::eMaterialClass;
    switch (eClass) {
        case Equipment: return std::make_shared<sEquipmentConfig>();
        case Fertilizer: return std::make_shared<sFertilizerConfig>();
        case Animal: return std::make_shared<sAnimalConfig>();
        case Tool: return std::make_shared<sToolConfig>();
        case Mount: return std::make_shared<sMountConfig>();
        case Furniture: return std::make_shared<sFurnitureConfig>();
        case Bait: return std::make_shared<sBaitConfig>();
        // Null, Material, Crop and numbers outside the enum get the plain record, as would a new
        // class until it has a case here.
        default: return std::make_shared<sMaterialConfig>();
    }
}

/// Reads "Name=1+2|Other=3". A malformed entry is logged and costs only itself.
void ReadUseFuncs(std::string_view szCell, sMaterialConfig& config) {
    if (szCell.empty()) return;
    for (const auto& szEntry : engine::Split(szCell, '|')) {
        const auto listPart = engine::Split(szEntry, '=');
        // "Name=1+2|Other" gives one effect, Name with the parameters 1 and 2; Other has no '='
        // and is logged. A second '=' in an entry makes three parts, which is rejected as well.
        if (listPart.size() == 2) {
            config.listUseFunc.push_back({listPart[0], engine::Split(listPart[1], '+')});
        } else {
            engine::LogError("物资表，id = {}的UseFunc配置错误", config.nID);
        }
    }
}

}  // namespace

void sMaterialConfig::ReadColumns(const CRowReader& row) {
    row.Column("Class", eClass);
    row.Column("Id", nID);
    row.Column("Type", eType);
    row.Column("Priority", nPriority);
    row.Text("Name", nStringName, szStringName);
    row.Text("Desc", nStringDesc, szStringDesc);
    row.Text("DetailDesc", nStringDetailDesc, szStringDetailDesc);
    row.Text("UseTips", nStringUseTips, szStringUseTips);
    row.Column("Icon", szIcon);
    row.Column("CanDrop", bCanDrop);
    row.Column("CanUse", bCanUse);
    row.Column("UseDestroy", bUseDestroy);
    // Has to come after Id, since a malformed entry is logged with nID, which would still be 0
    // before.
    ReadUseFuncs(row.Cell("UseFunc"), *this);
    row.Column("PickType", ePickType);
    row.Column("IsImportant", bIsImportent);
    row.Column("InputMedicament", bInputMedicament);
    row.Column("MedicamentIndex", nMedicamentIndex);
    row.Column("GM_AddNum", nGM_AddNum);
    row.Text("ConditionTips", nStringConditionTips, szStringConditionTips);
    row.Text("ConditionUseTips", nStringConditionUseTips, szStringConditionUseTips);
    row.Column("ConditionUse", nConditionUse);
    row.Column("DependBlueprint", nDependBlueprint);
    row.Text("MapTips", nStringMapTips, szStringMapTips);
    row.Column("Endurance", nEndurance);
    row.Column("DestroyNoEndurance", bDestoryNoEndurance);
    row.Column("CannotCombine", bCannotCombine);
    row.Text("RepairBt", nStringRepairBt, szStringRepairBt);
    row.Column("ConditionRepair", nConditionRepair);
    // Derived, so it has to follow the column above; an empty cell leaves 0 there and the flag
    // false.
    bCanRepair = nConditionRepair != 0;
    row.Column("UIBelongType", nUIBelongType);
    row.Column("UIBelongSubType", nUIBelongSubType);
}

// Leaves out the item's common columns, which ReadRow takes from the material table; the other
// kinds below do the same.
void sFertilizerConfig::ReadColumns(const CRowReader& row) {
    row.Column("SpeedUpPercent", nSpeedUpPercent);
    row.Column("KeepTime", nKeepTime);
}

void sAnimalConfig::ReadColumns(const CRowReader& row) {
    row.Column("ProduceTime", nProduceTime);
    row.Column("ProductID", nProductID);
    row.Column("ProductNum", nProductNum);
    row.Column("Prefab", szPrefab);
    row.Column("FertilizerList", listFertilizer);
}

void sMountConfig::ReadColumns(const CRowReader& row) {
    row.Column("MoveSpeed", nMoveSpeed);
    row.Column("AnimationScale", fAnimationScale);
    row.Column("PlayerAnimation_Idle", nPlayerAnimation_Idle);
    row.Column("PlayerAnimation_Move", nPlayerAnimation_Move);
    row.Column("Prefab", szPrefab);
    row.Column("Footprint", szFootprint);
}

void sFurnitureConfig::ReadColumns(const CRowReader& row) {
    row.Column("FurnitureEnum", nFurnitureEnum);
    row.Column("RentValue", nRentValue);
    row.Column("Prefab", szPrefab);
}

void sBaitConfig::ReadColumns(const CRowReader& row) {
    row.Column("NeedTime", nNeedTime);
    row.Column("TriggerParam", dicTriggerParam);
}

void CMaterialConfigLoader::ReadRow(const CRowReader& row) {
    auto pRecord = MakeRecord(static_cast<sMaterialConfig::eMaterialClass>(row.Int("Class")));
    // ReadColumns is not virtual, so this call through the base pointer runs sMaterialConfig's
    // version whatever the record's type. The kind's own fields keep their defaults until its
    // table is read; a virtual call would look for those columns in this row.
    pRecord->ReadColumns(row);
    Store(row, std::move(pRecord));
}

std::string CMaterialConfigLoader::GetStringByUISubType(int nSubType) const {
    // Listed one by one because the text ids follow no formula: 11 to 14 map to 1021 to 1024, but
    // 15 maps to 1031.
    static const engine::OrderedMap<int, int> kHeadings = {
        {11, 1021}, {12, 1022}, {13, 1023}, {14, 1024}, {15, 1031}, {21, 1025}, {22, 1026},
        {23, 1033}, {31, 1027}, {32, 1028}, {33, 1029}, {34, 1030}, {35, 1032},
    };
    return Tr(kHeadings.GetOr(nSubType));
}

std::string sMaterialConfig::Name() const {
    return TableText(nStringName, szStringName);
}

std::string sMaterialConfig::Desc() const {
    return TableText(nStringDesc, szStringDesc);
}

std::string sMaterialConfig::DetailDesc() const {
    return TableText(nStringDetailDesc, szStringDetailDesc);
}

std::string sMaterialConfig::UseTips() const {
    return TableText(nStringUseTips, szStringUseTips);
}

std::string sMaterialConfig::ConditionTips() const {
    // ConditionUseTips is a separate text with its own pair of fields, not read here.
    return TableText(nStringConditionTips, szStringConditionTips);
}
