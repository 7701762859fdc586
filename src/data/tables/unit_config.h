#pragma once

#include "data/config_loader.h"

class CCharacterConfigLoader;
class CHireConfigLoader;
class CHunterConfigLoader;
class CUnitConfigLoader;

/// A kind of player character, with the values that seed its properties.
struct sCharacterConfig {
    using Loader = CCharacterConfigLoader;
    void ReadColumns(const CRowReader& row);

    std::string szPrefab_HalfBody;
    int nHP_Max = 0;
    int nMoveSpeed_Normal = 0;
    int nMoveSpeed_Fight = 0;
    int nMoveSpeed_Run = 0;
    int nFastRun_EnergyReduce = 0;
    int nStringName = 0;
    std::string szStringName;
    /// The name in the chosen language, or the table's own words when it has no text of its own.
    std::string Name() const;
    int nStringDesc = 0;
    std::string szStringDesc;
    int nAvatarID = 0;
    int nEnergy = 0;
    int nEnergy_Gap = 0;  ///< Milliseconds before energy comes back.
    int nEnergy_Add = 0;  ///< Per second.
    int nHungry = 0;
    int nHungryDefault = 0;
    int nHungry_Reduce = 0;  ///< Per 1,800 game seconds.
    int nMind = 0;
    int nMindDefault = 0;
    int nMind_Reduce = 0;      ///< Per 1,800 game seconds.
    int nMind_AddBySleep = 0;  ///< Per 1,800 game seconds.
    float fNoiseRadius = 0;    ///< Of a footstep.
};

/// A creature, a person or a worker.
struct sUnitConfig {
    using Loader = CUnitConfigLoader;

    enum class eUnitClass { Null, Unit, NPC, Worker };

    virtual ~sUnitConfig() = default;
    /// Reads the row by its columns: an empty cell keeps the default, and one that does not convert throws a CRowError.
    void ReadColumns(const CRowReader& row);

    int nID = 0;
    eUnitClass eClass = eUnitClass::Null;
    int nStringName = 0;
    std::string szStringName;
    /// The name in the chosen language, or the table's own words when it has no text of its own.
    std::string Name() const;
    int nStringDesc = 0;
    std::string szStringDesc;
    std::string szIcon;
    int nDropID = 0;
    std::string szAudio_Dead;
    int nEXP = 0;  ///< For each member of the player's party.
    int nAvatarID = 0;
};

/// A unit who can be hired to work at home: the trade, the pay and the talents that the worker starts with.
struct sWorkerConfig : sUnitConfig {
    /// Shopkeeper, logger, iron miner, fighter, attendant and saltpetre miner.
    enum class eWorkerEnum { Null, Shangren, Famu, TieKuanggong, Zhanshi, Fuwuyuan, XiaoshiKuanggong };

    /// Reads the row by its columns: an empty cell keeps the default, and one that does not convert throws a CRowError.
    /// Only the worker table's own columns: the unit table has filled the rest.
    void ReadColumns(const CRowReader& row);

    int nHP = 0;
    int nProduceSpeed = 0;
    int nPrice = 0;  ///< Coins.
    int nConditionId = 0;
    int nTipId = 0;  ///< The warning when the condition fails.
    std::vector<int> listMakeOverride;
    std::vector<int> listFarmland;
    engine::OrderedMap<int, int> dicTalent;  ///< Talent to its starting level.
    eWorkerEnum eEnum = eWorkerEnum::Null;
};

/// A named person who can be drawn as an extra.
struct sPersonLibraryConfig {
    void ReadColumns(const CRowReader& row);

    int nGroupID = 0;
    int nID = 0;
    int nStringName = 0;
    std::string szStringName;
    int nAvatarID = 0;

    /// The name in the chosen language, or the table's own words when it has no text of its own.
    std::string Name() const;
};

/// A mercenary.
struct sHireConfig {
    using Loader = CHireConfigLoader;
    void ReadColumns(const CRowReader& row);

    int nID = 0;
    std::string szPrefabTemplate;
};

/// What the hired hunter brings back from a creature.
struct sHunterConfig {
    using Loader = CHunterConfigLoader;
    void ReadColumns(const CRowReader& row);

    int nID = 0;
    int nDropID = 0;
};

/// The tables of the records above, by id; a lookup of an id that is not there gives null.
class CCharacterConfigLoader final : public CKeyedConfigLoader<eGameConfigType::Character, sCharacterConfig> {};
class CHireConfigLoader final : public CKeyedConfigLoader<eGameConfigType::Hire, sHireConfig> {};
class CHunterConfigLoader final : public CKeyedConfigLoader<eGameConfigType::Hunter, sHunterConfig> {};

/// The units by id. It keeps only rows of creatures, people and workers; a worker's row becomes an `sWorkerConfig`,
/// which the worker table then fills in.
class CUnitConfigLoader final : public CKeyedConfigLoader<eGameConfigType::Unit, sUnitConfig> {
    void ReadRow(const CRowReader& row) override;
};

/// Adds the workers' own columns to their units.
class CWorkerConfigLoader final : public CFillingConfigLoader<eGameConfigType::Worker, sWorkerConfig> {
public:
    /// Every worker, by id.
    ConfigList<sWorkerConfig> GetConfigList() const { return GetAllConfig(); }
};

/// The extras by group and then by id, in table order; a row without an ID is skipped.
class CPersonLibraryConfigLoader final
    : public CNestedConfigLoader<eGameConfigType::PersonLibrary, sPersonLibraryConfig, int,
                                 &sPersonLibraryConfig::nID> {
public:
    /// That many persons of the group in random order. A group that is too small repeats its first person.
    ConfigList<sPersonLibraryConfig> GetRandomConfigList(int nGroupID, int nCount) const;

private:
    void ReadRow(const CRowReader& row) override;
    static ConfigList<sPersonLibraryConfig> RandomSortList(const ConfigList<sPersonLibraryConfig>& listPerson);
};
