/*
 * Fills the records for player characters, units, workers, mercenaries, hunter's finds and extras,
 * and draws random extras from a group. A worker is built in two passes: the unit table creates
 * the object and fills the shared columns, then the worker table adds its own, so the unit table
 * has to come first. Drawing works on a copied list of pointers and leaves the stored group as it
 * was.
 */
#include "data/tables/unit_config.h"

#include "data/language_mgr.h"
#include "data/row_reader.h"
#include "engine/base/random.h"

void sCharacterConfig::ReadColumns(const CRowReader& row) {
    row.Column("Prefab_HalfBody", szPrefab_HalfBody);
    row.Column("AvatarID", nAvatarID);
    row.Text("Name", nStringName, szStringName);
    row.Text("Desc", nStringDesc, szStringDesc);
    row.Column("HP_Max", nHP_Max);
    row.Column("MoveSpeed_Normal", nMoveSpeed_Normal);
    row.Column("MoveSpeed_Fight", nMoveSpeed_Fight);
    row.Column("MoveSpeed_Run", nMoveSpeed_Run);
    row.Column("FastRun_EnergyReduce", nFastRun_EnergyReduce);
    row.Column("Energy", nEnergy);
    row.Column("Energy_Gap", nEnergy_Gap);
    row.Column("Energy_Add", nEnergy_Add);
    row.Column("Hungry", nHungry);
    row.Column("HungryDefault", nHungryDefault);
    row.Column("Hungry_Reduce", nHungry_Reduce);
    row.Column("Mind", nMind);
    row.Column("MindDefault", nMindDefault);
    row.Column("Mind_Reduce", nMind_Reduce);
    row.Column("Mind_AddBySleep", nMind_AddBySleep);
    row.Column("NoiseRadius", fNoiseRadius);
}

std::string sCharacterConfig::Name() const {
    return TableText(nStringName, szStringName);
}

std::string sUnitConfig::Name() const {
    return TableText(nStringName, szStringName);
}

std::string sPersonLibraryConfig::Name() const {
    return TableText(nStringName, szStringName);
}

void sUnitConfig::ReadColumns(const CRowReader& row) {
    row.Column("Class", eClass);
    row.Column("Id", nID);
    row.Text("Name", nStringName, szStringName);
    row.Text("Desc", nStringDesc, szStringDesc);
    row.Column("Icon", szIcon);
    row.Column("DropID", nDropID);
    row.Column("Audio_Dead", szAudio_Dead);
    row.Column("EXP", nEXP);
    row.Column("AvatarID", nAvatarID);
}

// This hides the base method and does not override it, so the type of the pointer decides which
// columns are read.
void sWorkerConfig::ReadColumns(const CRowReader& row) {
    row.Column("Enum", eEnum);
    row.Column("HP", nHP);
    row.Column("ProduceSpeed", nProduceSpeed);
    row.Column("Talent", dicTalent);
    row.Column("Price", nPrice);
    row.Column("ConditionId", nConditionId);
    row.Column("TipId", nTipId);
    row.Column("MakeOverride", listMakeOverride);
    row.Column("FarmlandList", listFarmland);
}

void sPersonLibraryConfig::ReadColumns(const CRowReader& row) {
    row.Column("GroupID", nGroupID);
    row.Column("ID", nID);
    row.Text("Name", nStringName, szStringName);
    row.Column("AvatarID", nAvatarID);
}

void sHireConfig::ReadColumns(const CRowReader& row) {
    row.Column("Id", nID);
    row.Column("PrefabTemplate", szPrefabTemplate);
}

void sHunterConfig::ReadColumns(const CRowReader& row) {
    row.Column("Id", nID);
    row.Column("DropID", nDropID);
}

void CUnitConfigLoader::ReadRow(const CRowReader& row) {
    using enum sUnitConfig::eUnitClass;
    // The class is read ahead of the record because it decides which type to create. A row whose
    // number is none of the three accepted classes, such as 0, is left out of the table.
    const auto eClass = static_cast<sUnitConfig::eUnitClass>(row.Int("Class"));
    if (eClass != Unit && eClass != NPC && eClass != Worker) return;
    // Both branches become a pointer to sUnitConfig, so the ReadColumns call below reads the unit
    // columns even for a worker. The object must already be an sWorkerConfig here, as its type
    // cannot change when the worker table is read.
    const auto pRecord = eClass == Worker ? std::make_shared<sWorkerConfig>() : std::make_shared<sUnitConfig>();
    pRecord->ReadColumns(row);
    Store(row, pRecord);
}

void CPersonLibraryConfigLoader::ReadRow(const CRowReader& row) {
    if (row.Has("ID")) CNestedConfigLoader::ReadRow(row);
}

// Gives exactly nCount persons, or an empty list when the group is missing or the count is 0 or
// less. Persons repeat only if the group has fewer than nCount.
ConfigList<sPersonLibraryConfig> CPersonLibraryConfigLoader::GetRandomConfigList(int nGroupID, int nCount) const {
    const Group* pGroup = GetConfigGroup(nGroupID);
    if (!pGroup) return {};
    ConfigList<sPersonLibraryConfig> listPool;
    for (const auto& [nID, pPerson] : *pGroup) listPool.push_back(pPerson);
    if (std::ssize(listPool) <= nCount) {
        // Pads with the group's first person: for persons A and B and a count of 5 the list is A,
        // B, A, A, A before shuffling. With equal sizes nothing is added, but the first person is
        // still read, so the group must not be empty.
        listPool.resize(nCount, pGroup->begin()->second);
        return RandomSortList(listPool);
    }

    ConfigList<sPersonLibraryConfig> listDrawn;
    while (std::ssize(listDrawn) < nCount) {
        // The upper bound is exclusive, so the index stays inside the pool. The pool began with
        // more than nCount persons and loses one per draw, so it cannot run out, and nobody is
        // drawn twice.
        const auto it = listPool.begin() + engine::RandomInt(0, static_cast<int>(listPool.size()));
        listDrawn.push_back(*it);
        listPool.erase(it);
    }
    return RandomSortList(listDrawn);
}

ConfigList<sPersonLibraryConfig> CPersonLibraryConfigLoader::RandomSortList(
    const ConfigList<sPersonLibraryConfig>& listPerson) {
    auto random = engine::Random::Fresh();
    ConfigList<sPersonLibraryConfig> listShuffled;
    for (const auto& pPerson : listPerson) {
        // With two persons placed, the position is 0, 1 or 2, where 2 appends; the added 1 is what
        // lets a person land at the end. On the first pass the only choice is 0.
        listShuffled.insert(listShuffled.begin() + random.Int(0, static_cast<int>(listShuffled.size()) + 1), pPerson);
    }
    return listShuffled;
}
