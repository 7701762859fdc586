#pragma once

#include "data/config_loader.h"

class CBuildingConfigLoader;
class CBuildingSaleConfigLoader;
class CBuildingUpgradeConfigLoader;
class CRentConfigLoader;
class CSaleConfigLoader;

/// A kind of building that the player can put up: its class, its price as a condition group, the model, the working
/// slots, and the fuel and workers that it takes.
struct sBuildingConfig {
    using Loader = CBuildingConfigLoader;

    enum class eBuildingClass {
        Null,
        Produce,
        Make,
        Furnace,
        Farmland,
        ProduceWithoutWorker,
        Sale,
        Tent,
        Refit,
        Breed,
        Rent
    };

    /// Reads the row by its columns: an empty cell keeps the default, and one that does not convert throws a CRowError.
    void ReadColumns(const CRowReader& row);

    int nID = 0;
    eBuildingClass eClass = eBuildingClass::Null;
    std::string szParam;  ///< `Rent`: its room. `Sale`: the shop kind, "+" and the game seconds between sales.
    int nStringName = 0;
    std::string szStringName;
    int nStringDesc = 0;
    std::string szStringDesc;
    std::string szIcon;
    int nCondition = 0;  ///< The condition group that is its price.
    int nDependenBlueprint = 0;
    std::string szPrefab;
    int nWorkingInputNum = 0;  ///< Working slots at level 0; beds for a tent.
    int nFuelMaterialID = 0;
    int nFuelKeepTime = 0;  ///< Steps of 30 game seconds per unit; below 1 it needs no fuel.
    int nWorkerEnum = 0;
};

/// One level that a building can be raised to.
struct sBuildingUpgradeConfig {
    using Loader = CBuildingUpgradeConfigLoader;
    void ReadColumns(const CRowReader& row);

    int nId = 0;
    int nLevel = 0;
    int nStringUpgradeDesc = 0;
    std::string szStringUpgradeDesc;
    int nCondition = 0;
    int nAddInput = 0;  ///< Slots beyond those of level 0; lower levels do not add up.
};

/// A rental room.
struct sRentConfig {
    using Loader = CRentConfigLoader;
    void ReadColumns(const CRowReader& row);

    int nID = 0;
    int nBindScene = 0;
    int nRentValue = 0;  ///< Coins each morning, before furniture and the worker's bonus.
    bool bNeedWorker = false;
};

/// Something that the player's shops can sell.
struct sBuildingSaleConfig {
    using Loader = CBuildingSaleConfigLoader;
    void ReadColumns(const CRowReader& row);

    int nMaterialID = 0;
    int nEnum = 0;  ///< The shop kind.
    int nPrice = 0;
};

/// Something that customers buy from the player's sale list.
struct sSaleConfig {
    using Loader = CSaleConfigLoader;
    void ReadColumns(const CRowReader& row);

    int nMaterialID = 0;
    bool bHidePrice = false;
    int nPrice = 0;
    int nNumberMin = 0;
    int nNumberMax = 0;
    std::vector<int> listRandomReply;
};

/// The tables of the records above, by id; a lookup of an id that is not there gives null.
class CBuildingConfigLoader final : public CKeyedConfigLoader<eGameConfigType::Building, sBuildingConfig> {};
class CRentConfigLoader final : public CKeyedConfigLoader<eGameConfigType::Rent, sRentConfig> {};
/// What the shops can sell, by id; null for an id that is not there.
class CBuildingSaleConfigLoader final : public CKeyedConfigLoader<eGameConfigType::BuildingSale, sBuildingSaleConfig> {
};
class CSaleConfigLoader final : public CKeyedConfigLoader<eGameConfigType::Sale, sSaleConfig> {};

/// The levels of every building, several rows to a building.
class CBuildingUpgradeConfigLoader final
    : public CListConfigLoader<eGameConfigType::BuildingUpgrade, sBuildingUpgradeConfig> {
public:
    /// The first row of the building for that level; null when there is none.
    ConfigPtr<sBuildingUpgradeConfig> GetConfig(int nID, int nLevel) const { return FindLevel(nID, nLevel); }
};
