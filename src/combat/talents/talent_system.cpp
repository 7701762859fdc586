/*
 * Keeps talent levels by character and talent, along with additions to their limits. Entries are
 * made on demand by GetData, which the reading, upgrading and loading of single levels go through.
 * Create sets the workers' starting levels, a loaded save then overrides them, and an upgrade is
 * announced by an event so that live effects can follow.
 */
#include "combat/talents/talent_system.h"

#include "core/events.h"
#include "data/tables/talent_config.h"
#include "data/tables/unit_config.h"
#include "save/db_game_world.h"

namespace {

constexpr int kUnsavedTalents[] = {1400, 1500};

ConfigList<sTalentConfig> LevelsOf(int nTalentID) {
    return Table<CTalentConfigLoader>().GetConfigList(nTalentID);
}

}  // namespace

bool CTalentSystemData::bNeedSave() const {
    // A talent on the list is left out whatever the base class says.
    return std::ranges::count(kUnsavedTalents, m_nTalentID) == 0 && CGameSystemDataBase::bNeedSave();
}

DDBContent::sDBNode_Talent CTalentSystemData::SaveToDB() const {
    return {m_nCustomID, m_nTalentID, m_nLevel};
}

void CTalentSystemData::LoadFromDB(const DDBContent::sDBNode_Talent& pDBNode) {
    // Starts from 0, so the saved row replaces a starting level even when it is lower.
    m_nLevel = 0;
    for (const auto& pRow : LevelsOf(m_nTalentID)) {
        // With rows for levels 1, 2, 3 and 5, a saved 4 becomes 3. The order of the rows does not
        // matter.
        if (pRow->nLevel <= pDBNode.nLevel) m_nLevel = std::max(m_nLevel, pRow->nLevel);
    }
    AddSaveTag();
}

void CTalentSystemData::UpgradeToLevel(int nLevel) {
    if (m_nLevel >= nLevel || !FindConfig<sTalentConfig>(m_nTalentID, nLevel)) return;
    // The level is stored before the event is fired, so a listener that asks the system already
    // sees the new one. Going from 1 straight to 3 fires once, with 3.
    m_nLevel = nLevel;
    AddSaveTag();
    Events::Fire(eMSG::Talent_Upgrade, eMSG::sTalent_Upgrade{m_nCustomID, m_nTalentID, nLevel});
}

bool CTalentSystem::Create() {
    for (const auto& pWorker : Table<CWorkerConfigLoader>().GetConfigList()) {
        for (const auto& [nTalentID, nLevel] : pWorker->dicTalent) {
            // Workers' entries that name an unknown talent get no data and are passed over.
            if (auto* pData = GetData(pWorker->nID, nTalentID)) pData->SetLevelWithoutSave(nLevel);
        }
    }
    return true;
}

void CTalentSystem::Release() {
    m_dicTalent.clear();
    m_dicTalentAdd.clear();
}

void CTalentSystem::SaveToDB(sDBGameWorld& world) {
    for (const auto& [nCustomID, dicData] : m_dicTalent) {
        for (const auto& [nTalentID, pData] : dicData) {
            if (pData->bNeedSave()) world.list_Talent.push_back(pData->SaveToDB());
        }
    }
    // Limit additions carry no save tag, so all of them are written.
    for (const auto& [nCustomID, dicAdd] : m_dicTalentAdd) {
        for (const auto& [nTalentID, nAddLevel] : dicAdd)
            world.list_TalentAdd.push_back({nCustomID, nTalentID, nAddLevel});
    }
}

void CTalentSystem::LoadFromDB(const sDBGameWorld& world) {
    for (const auto& row : world.list_Talent) {
        // Levels are loaded over the present entries without clearing them: a worker's talent that
        // has no row in the save keeps its starting level.
        if (auto* pData = GetData(row.nCustomID, row.nTalentID)) pData->LoadFromDB(row);
    }
    // The additions are replaced as a whole, so loading does not add to what was there.
    m_dicTalentAdd.clear();
    for (const auto& row : world.list_TalentAdd) m_dicTalentAdd[row.nID][row.nTalentID] = row.nAddLevel;
}

CTalentSystemData* CTalentSystem::GetData(int nCustomID, int nTalentID) {
    if (nCustomID == 0 || nTalentID == 0) return nullptr;
    auto& dicData = m_dicTalent[nCustomID];
    if (!dicData.contains(nTalentID)) {
        // The table is asked only while the entry is missing. A talent without rows gets no entry,
        // so the next call asks again.
        if (LevelsOf(nTalentID).empty()) return nullptr;
        dicData[nTalentID] = engine::MakeOwned<CTalentSystemData>(nCustomID, nTalentID);
    }
    return dicData[nTalentID].Get();
}

int CTalentSystem::GetLevel(int nCustomID, int nTalentID) {
    // Asking for a known talent's level makes its entry at 0, which is why this method is not
    // const.
    const CTalentSystemData* pData = GetData(nCustomID, nTalentID);
    return pData ? pData->nLevel() : 0;
}

void CTalentSystem::UpgradeToLevel(int nCustomID, int nTalentID, int nLevel) {
    if (auto* pData = GetData(nCustomID, nTalentID)) pData->UpgradeToLevel(nLevel);
}

engine::OrderedMap<int, int> CTalentSystem::GetAllTalentLevel(int nCustomID) const {
    engine::OrderedMap<int, int> dicLevel;
    // Find makes no entry for an unknown character, unlike GetData. The result is a separate map,
    // so upgrades made later do not show in it.
    const auto* pDicData = m_dicTalent.Find(nCustomID);
    if (!pDicData) return dicLevel;
    for (const auto& [nTalentID, pData] : *pDicData) {
        if (pData->nLevel() > 0) dicLevel[nTalentID] = pData->nLevel();
    }
    return dicLevel;
}

void CTalentSystem::AddTalentLevelLimit(int nCustomID, int nTalentID, int nAddLevel) {
    // Additions pile up: 2 and then 3 give 5. Neither the character nor the talent is checked
    // against a table.
    m_dicTalentAdd[nCustomID][nTalentID] += nAddLevel;
}

int CTalentSystem::GetTalentAddLevelLimit(int nCustomID, int nTalentID) const {
    const auto* pDicAdd = m_dicTalentAdd.Find(nCustomID);
    return pDicAdd ? pDicAdd->GetOr(nTalentID) : 0;
}
