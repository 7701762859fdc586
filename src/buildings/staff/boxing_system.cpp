/*
 * Keeps tournament results in a map ordered by tournament number, so a walk from the back meets
 * the highest number first. A record is made on the first result for its number and later results
 * change its level. Creating, loading and setting a result each tag the record for saving, and
 * saving writes the tagged ones.
 */
#include "buildings/staff/boxing_system.h"

#include "core/inte.h"
#include "save/db_game_world.h"

bool CBoxingSystemData::Create(int nOrganiseCount, int nOrganiseGameTime) {
    m_nOrganiseCount = nOrganiseCount;
    m_nOrganiseGameTime = nOrganiseGameTime;
    AddSaveTag();
    return true;
}

DDBContent::sDBNode_Boxing CBoxingSystemData::SaveToDB() const {
    return {.nOrganiseCount = m_nOrganiseCount,
            .nLastOrganiseGameTime = m_nOrganiseGameTime,
            .nWinBoxingID = m_nWinBoxingID};
}

void CBoxingSystemData::LoadFromDB(const DDBContent::sDBNode_Boxing& node) {
    m_nOrganiseCount = node.nOrganiseCount;
    m_nOrganiseGameTime = node.nLastOrganiseGameTime;
    m_nWinBoxingID = node.nWinBoxingID;
    AddSaveTag();
}

void CBoxingSystemData::SetWinBoxingID(int nWinBoxingID) {
    m_nWinBoxingID = nWinBoxingID;
    AddSaveTag();
}

void CBoxingSystem::SaveToDB(sDBGameWorld& world) {
    for (const auto& [nCount, pData] : m_dicData) {
        if (pData->bNeedSave()) world.list_Boxing.push_back(pData->SaveToDB());
    }
}

void CBoxingSystem::LoadFromDB(const sDBGameWorld& world) {
    m_dicData.clear();
    for (const auto& row : world.list_Boxing) {
        auto pData = engine::MakeOwned<CBoxingSystemData>();
        // Create sets the number and time; LoadFromDB then sets them again together with the level
        // won, which Create does not take.
        pData->Create(row.nOrganiseCount, row.nLastOrganiseGameTime);
        pData->LoadFromDB(row);
        m_dicData.insert_or_assign(row.nOrganiseCount, std::move(pData));
    }
}

void CBoxingSystem::SetBoxingResult(int nOrganiseCount, int nWinBoxingID, int nOrganiseGameTime) {
    auto it = m_dicData.find(nOrganiseCount);
    // The time is used only when the record is new; for a known number the argument is ignored.
    if (it == m_dicData.end()) {
        auto pData = engine::MakeOwned<CBoxingSystemData>();
        pData->Create(nOrganiseCount, nOrganiseGameTime);
        it = m_dicData.emplace(nOrganiseCount, std::move(pData)).first;
    }
    it->second->SetWinBoxingID(nWinBoxingID);
}

int CBoxingSystem::GetOrganiseCount() const {
    return inte(static_cast<int>(m_dicData.size())) + 1;
}

bool CBoxingSystem::IsWin_BoxingID(int nBoxingID) const {
    for (const auto& [nCount, pData] : m_dicData) {
        // Losses are stored as 0, so asking for level 0 answers true once a loss is recorded.
        if (pData->nWinBoxingID() == nBoxingID) return true;
    }
    return false;
}

bool CBoxingSystem::IsWin_OrganiseCount(int nOrganiseCount) const {
    const auto it = m_dicData.find(nOrganiseCount);
    return it != m_dicData.end() && it->second->IsWin();
}

int CBoxingSystem::GetLastWinBoxingID() const {
    // Losses are stepped over. With 2 won at level 1, 3 won at level 2 and 4 lost, the answer is
    // 2, while GetLastOrganiseGameTime gives the time of number 4.
    for (auto it = m_dicData.rbegin(); it != m_dicData.rend(); ++it) {
        if (it->second->IsWin()) return it->second->nWinBoxingID();
    }
    return 0;
}

int CBoxingSystem::GetLastOrganiseGameTime() const {
    return m_dicData.empty() ? 0 : m_dicData.rbegin()->second->nOrganiseGameTime();
}
