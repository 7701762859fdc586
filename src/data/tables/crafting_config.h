#pragma once

#include "data/tables/equipment_config.h"

class CDefaultWeaponConfigLoader;
class CDismantleConfigLoader;
class CMakeConfigLoader;
class CMakeOverrideConfigLoader;
class CRefitConfigLoader;

/// The recipe of an item.
struct sMakeConfig {
    using Loader = CMakeConfigLoader;
    void ReadColumns(const CRowReader& row);

    int nMaterialID = 0;
    int nBuildingID = 0;  ///< The building whose window lists the recipe.
    int nMakeEnum = 0;    ///< The category in that window.
    bool bShowAddButton = false;
    float fMakeTime = 1;  ///< Seconds.
    std::string szSound;
    int nDependentPart = 0;                 ///< An item that must be installed in the building; 0 for none.
    engine::OrderedMap<int, int> dicItems;  ///< Ingredient to its count per item made.
};

/// An item's making time and ingredients as a worker makes it, by the item's id; worker rows name these in
/// `listMakeOverride`.
struct sMakeOverrideConfig {
    using Loader = CMakeOverrideConfigLoader;
    void ReadColumns(const CRowReader& row);

    int nMaterialID = 0;
    float fMakeTime = 1;
    engine::OrderedMap<int, int> dicItems;
};

/// What taking one unit of an item apart gives back, by the item's id.
struct sDismantleConfig {
    using Loader = CDismantleConfigLoader;
    void ReadColumns(const CRowReader& row);

    int nMaterialID = 0;
    engine::OrderedMap<int, int> dicMaterial;  ///< What one unit gives back.
};

/// The slots of a weapon that takes parts.
struct sRefitConfig {
    using Loader = CRefitConfigLoader;

    struct sRefitSlotNode {
        std::vector<int> listItems;  ///< The parts that fit.
        std::string szImg_Icon;
        int nStringName = 0;
        std::string szStringName;
    };

    /// Reads the row by its columns: an empty cell keeps the default, and one that does not convert throws a CRowError.
    /// Each slot comes from SlotItemN, SlotImgN, SlotNameN and SlotNameTextN, from N = 1 up to the first missing
    /// SlotItemN.
    void ReadColumns(const CRowReader& row);

    int nMaterialID = 0;
    std::vector<sRefitSlotNode> listNode;
};

/// What a merchant pays for one unit of an item.
struct sRecoveryConfig {
    void ReadColumns(const CRowReader& row);

    int nMaterialID = 0;
    int nPrice = 0;
};

/// What a character falls back to in each empty slot.
struct sDefaultWeaponConfig {
    using Loader = CDefaultWeaponConfigLoader;
    void ReadColumns(const CRowReader& row);

    int nCustomID = 0;
    engine::OrderedMap<sEquipmentConfig::eEquipPart, int> dicEquipment;  ///< Every slot; 0 for nothing.
};

/// The recipes by id, and those of one building.
class CMakeConfigLoader final : public CKeyedConfigLoader<eGameConfigType::Make, sMakeConfig> {
public:
    /// In the table's order; empty for a building that makes nothing.
    ConfigList<sMakeConfig> GetConfigList(int nBuildingID) const {
        return Select(&sMakeConfig::nBuildingID, nBuildingID);
    }
    /// The name of a recipe category in the current language.
    std::string GetEnumString(int nMakeEnum) const;
};

/// The tables of the records above, by their key; a lookup of a key that is not there gives null.
class CMakeOverrideConfigLoader final : public CKeyedConfigLoader<eGameConfigType::MakeOverride, sMakeOverrideConfig> {
};
class CRefitConfigLoader final : public CKeyedConfigLoader<eGameConfigType::Refit, sRefitConfig> {};

/// What can be taken apart, by the item's id.
class CDismantleConfigLoader final : public CKeyedConfigLoader<eGameConfigType::Dismantle, sDismantleConfig> {
public:
    bool CanDismantle(int nMaterialID) const { return GetConfig(nMaterialID) != nullptr; }
};

/// What merchants pay, as lists by group; a row without a material is skipped.
class CRecoveryConfigLoader final : public CListConfigLoader<eGameConfigType::Recovery, sRecoveryConfig> {
    void ReadRow(const CRowReader& row) override;
};

/// The characters' fallback equipment by id; a row whose key is 0 is skipped.
class CDefaultWeaponConfigLoader final
    : public CKeyedConfigLoader<eGameConfigType::DefaultWeapon, sDefaultWeaponConfig> {
    void ReadRow(const CRowReader& row) override;
};
