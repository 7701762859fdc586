#pragma once

#include "data/config_loader.h"

class CMaterialConfigLoader;

inline constexpr int kCoinMaterialID = 6001;
inline constexpr int kExperienceMaterialID = 9999;

/// An item. Its class decides which record is made; test for a kind with `As`.
struct sMaterialConfig {
    using Loader = CMaterialConfigLoader;

    enum class eMaterialClass { Null, Material, Equipment, Crop, Fertilizer, Animal, Tool, Mount, Furniture, Bait };
    enum class eMaterialType { Null, Equipment, Food, Gold, Material, Task, Blueprint = 7, Map, EXP, ZB };
    enum class eMaterialPickType { One, Window };

    /// One effect of using the item.
    struct sUseFunc {
        std::string szFuncName;
        std::vector<std::string> listParam;
    };

    virtual ~sMaterialConfig() = default;
    /// Reads the row by its columns: an empty cell keeps the default, and one that does not convert throws a CRowError.
    /// A UseFunc entry that is not "name=arguments" is logged and skipped; the item can be repaired when it names a
    /// repair condition.
    void ReadColumns(const CRowReader& row);
    /// What the player reads of it, in the chosen language where the row gives a text id, else as the row words it.
    std::string Name() const;
    std::string Desc() const;
    /// The item card's text: the short one and where the thing is found.
    std::string DetailDesc() const;
    std::string UseTips() const;
    std::string ConditionTips() const;

    /// This record as one of the item kinds, or null.
    template <class TKind>
    const TKind* As() const {
        return dynamic_cast<const TKind*>(this);
    }

    eMaterialClass eClass = eMaterialClass::Material;
    int nID = 0;
    eMaterialType eType = eMaterialType::Null;  ///< Decides the container that the item goes into.
    int nPriority = 0;                          ///< Lists show higher values first.
    int nStringName = 0;
    std::string szStringName;
    int nStringDesc = 0;
    std::string szStringDesc;
    int nStringDetailDesc = 0;
    std::string szStringDetailDesc;
    int nStringUseTips = 0;
    std::string szStringUseTips;
    std::string szIcon;
    bool bCanDrop = false;
    int nConditionUse = 0;  ///< Condition group; 0 for none.
    int nStringConditionUseTips = 0;
    std::string szStringConditionUseTips;
    bool bCanUse = false;
    bool bUseDestroy = false;
    std::vector<sUseFunc> listUseFunc;
    eMaterialPickType ePickType = eMaterialPickType::One;
    bool bIsImportent = false;
    bool bInputMedicament = false;
    int nMedicamentIndex = 0;
    int nGM_AddNum = 0;
    int nStringConditionTips = 0;
    std::string szStringConditionTips;  ///< Where to get the item.
    bool bCanRepair = false;
    int nConditionRepair = 0;
    int nStringRepairBt = 0;
    std::string szStringRepairBt;
    int nDependBlueprint = 0;  ///< Needed to make or repair the item; 0 for none.
    int nStringMapTips = 0;
    std::string szStringMapTips;
    bool bCannotCombine = false;
    int nEndurance = 0;  ///< Full durability; 0 for none. Items that have it do not stack.
    bool bDestoryNoEndurance = false;
    int nUIBelongType = 0;     ///< The bag tab.
    int nUIBelongSubType = 0;  ///< The group inside the tab.
};

/// A material that speeds up a farmland's or a pen's growth while it lasts.
struct sFertilizerConfig : sMaterialConfig {
    void ReadColumns(const CRowReader& row);

    int nSpeedUpPercent = 0;
    int nKeepTime = 0;  ///< In steps of 30 game seconds.
};

/// A material that is a young animal for a breeding pen: what it yields, how often, and which fertilizers it takes.
struct sAnimalConfig : sMaterialConfig {
    void ReadColumns(const CRowReader& row);

    int nProduceTime = 0;  ///< In steps of 30 game seconds.
    int nProductID = 0;
    int nProductNum = 0;
    std::string szPrefab;
    std::vector<int> listFertilizer;
};

/// A material that the player can ride: its speed, the rider's animations and the prints that it leaves.
struct sMountConfig : sMaterialConfig {
    void ReadColumns(const CRowReader& row);

    int nMoveSpeed = 0;
    float fAnimationScale = 0;
    int nPlayerAnimation_Idle = 0;
    int nPlayerAnimation_Move = 0;
    std::string szPrefab;
    std::string szFootprint;
};

/// A material that furnishes a rental room's furniture point, and what it adds to the rent.
struct sFurnitureConfig : sMaterialConfig {
    void ReadColumns(const CRowReader& row);

    int nFurnitureEnum = 0;  ///< The kind of furniture point that takes it.
    int nRentValue = 0;
    std::string szPrefab;
};

/// A material that a hunter sets out: how long the hunt takes and how likely each outcome is.
struct sBaitConfig : sMaterialConfig {
    void ReadColumns(const CRowReader& row);

    int nNeedTime = 0;                             ///< In steps of 30 game seconds.
    engine::OrderedMap<int, int> dicTriggerParam;  ///< Outcome of the hunt to its weight.
};

/// The table of every material by id. The kinds below add their columns to its records from tables of their own, so a
/// material's record is of its kind's type once those have loaded.
class CMaterialConfigLoader final : public CSortedConfigLoader<eGameConfigType::Materiel, sMaterialConfig> {
public:
    /// The coins' and the experience's rows; null while the table lacks them.
    ConfigPtr<sMaterialConfig> GetZCoinConfig() const { return GetConfig(kCoinMaterialID); }
    ConfigPtr<sMaterialConfig> GetEXPConfig() const { return GetConfig(kExperienceMaterialID); }
    /// The heading of a bag group in the current language.
    std::string GetStringByUISubType(int nSubType) const;

private:
    void ReadRow(const CRowReader& row) override;
};

/// The kinds' own tables, each filling in the materials of its kind.
class CFertilizerConfigLoader final : public CFillingConfigLoader<eGameConfigType::Fertilizer, sFertilizerConfig> {};
class CAnimalConfigLoader final : public CFillingConfigLoader<eGameConfigType::Animal, sAnimalConfig> {};
class CMountConfigLoader final : public CFillingConfigLoader<eGameConfigType::Mount, sMountConfig> {};
class CBaitConfigLoader final : public CFillingConfigLoader<eGameConfigType::Bait, sBaitConfig> {};

/// The furniture table, which also finds the furniture that a kind of point takes.
class CFurnitureConfigLoader final : public CFillingConfigLoader<eGameConfigType::Furniture, sFurnitureConfig> {
public:
    /// In the table's order; empty when no furniture fits that kind of point.
    ConfigList<sFurnitureConfig> GetConfigListByEnum(int nFurnitureEnum) const {
        return Select(&sFurnitureConfig::nFurnitureEnum, nFurnitureEnum);
    }
};
