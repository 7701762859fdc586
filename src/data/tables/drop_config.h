#pragma once

#include "core/inte.h"
#include "data/config_loader.h"

class CDropConfigLoader;

/// A bundle of loot in which each entry has its own chance.
struct sDropConfig {
    using Loader = CDropConfigLoader;

    struct sDropNode {
        int nMaterialID = 0;
        inte nMin;
        inte nMax;
        int nProp = 0;  ///< Percent.
    };

    /// Reads the row by its columns: an empty cell keeps the default, and one that does not convert throws a CRowError.
    /// The entries come from the filled MaterielN columns, each with NumN as one count or "least+most" in either order,
    /// and its weight PropN.
    void ReadColumns(const CRowReader& row);
    /// Rolls the bundle: material to count, in the order in which they dropped.
    engine::OrderedMap<int, int> CalculateDrop() const;

    int nID = 0;
    std::vector<sDropNode> listDrop;
};

/// One alternative of a group, of which exactly one drops.
struct sDropRandomConfig {
    void ReadColumns(const CRowReader& row);

    int nProp = 0;  ///< The weight.
    engine::OrderedMap<int, int> dicDrop;
};

/// The drops by id; a lookup of an id that is not there gives null.
class CDropConfigLoader final : public CKeyedConfigLoader<eGameConfigType::Drop, sDropConfig> {};

/// The alternatives of the drop groups, of which a drop draws one by weight.
class CDropRandomConfigLoader final : public CGroupedConfigLoader<eGameConfigType::DropRandom, sDropRandomConfig> {
public:
    using sDropRandomConfig = ::sDropRandomConfig;
    using sDropRandomGroupConfig = sConfigGroup<sDropRandomConfig>;

    /// Picks one alternative by weight: material to count. Empty for an unknown group.
    engine::OrderedMap<int, int> GetDropDic(int nGroupID) const;
    /// Every alternative of a group; null for an unknown group.
    ConfigPtr<sDropRandomGroupConfig> GetDropGroup(int nGroupID) const { return FindGroup(nGroupID); }
};
