#pragma once

#include "data/config_loader.h"

class CFarmlandConfigLoader;
class CFurnaceConfigLoader;
class CProduceConfigLoader;

/// What farmland grows from a seed.
struct sFarmlandConfig {
    using Loader = CFarmlandConfigLoader;
    void ReadColumns(const CRowReader& row);

    int nMaterialID = 0;
    int nMakeTime = 0;  ///< In steps of 30 game seconds.
    int nMakeMaterialID = 0;
    int nMakeNum = 0;
    std::vector<int> listFertilizer;
    std::string szPrefab_Input;
    std::string szPrefab_Output;
};

/// What a furnace turns one unit of an input into.
struct sFurnaceConfig {
    using Loader = CFurnaceConfigLoader;

    /// Material 0 means no output.
    struct sSplitItemConfig {
        int nID = 0;
        int nNum = 0;
    };

    /// Reads the row by its columns: an empty cell keeps the default, and one that does not convert throws a CRowError.
    /// Item_1 and Item_2 are each an output of two numbers, or none when empty.
    void ReadColumns(const CRowReader& row);

    int nMaterialID = 0;
    sSplitItemConfig pItem_1;
    sSplitItemConfig pItem_2;
    int nMakeTime = 0;  ///< In steps of 30 game seconds.
};

/// What a production building makes, one unit per cycle.
struct sProduceConfig {
    using Loader = CProduceConfigLoader;
    void ReadColumns(const CRowReader& row);

    int nBuildingID = 0;
    int nMaterialID = 0;
    int nMakeTime = 0;    ///< In steps of 30 game seconds.
    int nEffectEnum = 0;  ///< The kind of work that equipment and talents must name to speed it up.
};

/// The tables of the records above, by id; a lookup of an id that is not there gives null.
class CFarmlandConfigLoader final : public CKeyedConfigLoader<eGameConfigType::Farmland, sFarmlandConfig> {};
class CFurnaceConfigLoader final : public CKeyedConfigLoader<eGameConfigType::Furnace, sFurnaceConfig> {};
class CProduceConfigLoader final : public CKeyedConfigLoader<eGameConfigType::Produce, sProduceConfig> {};
