/*
 * Stores the game time from which a state's timers count, in one list of stamps per custom id.
 * Adding looks for the state's stamp first and overwrites it, so a state never gets a second one;
 * lookup and removal rely on that and stop at the first match. Loading goes through the same path
 * as adding, which also marks the loaded stamps for saving again.
 */
#include "story/fsm/fsm_trigger_system.h"

#include <algorithm>

#include "save/db_game_world.h"

bool CFSMTriggerSystemData::Create(int nCustomID, int nStateID, int nSaveID) {
    m_nCustomID = nCustomID;
    m_nStateID = nStateID;
    m_nSaveID = nSaveID;
    return true;
}

void CFSMTriggerSystemData::SetValue(int nValue) {
    m_nValue = nValue;
    AddSaveTag();
}

void CFSMTriggerSystemData::SetSaveToServer(bool bSaveToServer) {
    m_bSaveToServer = bSaveToServer;
    AddSaveTag();
}

DDBContent::sDBNode_FSMTrigger CFSMTriggerSystemData::SaveToDB() const {
    return {.nCustomID = m_nCustomID,
            .nStateID = m_nStateID,
            .nSaveID = m_nSaveID,
            .nValue = m_nValue,
            .bSaveToServer = m_bSaveToServer};
}

void CFSMTriggerSystem::LoadFromDB(const sDBGameWorld& world) {
    for (const auto& row : world.list_FSMTrigger) {
        AddTriggerData(row.nCustomID, row.nStateID, row.nSaveID, row.nValue, row.bSaveToServer);
    }
}

void CFSMTriggerSystem::SaveToDB(sDBGameWorld& world) {
    for (const auto& [nCustomID, listData] : m_dicTriggerData) {
        for (const auto& pData : listData) {
            if (pData->bNeedSave()) world.list_FSMTrigger.push_back(pData->SaveToDB());
        }
    }
}

void CFSMTriggerSystem::AddTriggerData(int nCustomID, int nStateID, int nSaveID, int nValue, bool bSaveToServer) {
    // Stamps belong to saved machines alone.
    if (nCustomID == 0) return;
    CFSMTriggerSystemData* pData = Find(nCustomID, nStateID);
    // The save id is written only when the stamp is made. Adding save id 1 with value 100 and then
    // save id 5 with value 300 for one state leaves one stamp, with id 1 and value 300.
    if (!pData) {
        auto pMade = engine::MakeOwned<CFSMTriggerSystemData>();
        pMade->Create(nCustomID, nStateID, nSaveID);
        // Fetched before the move, which empties pMade; the object itself stays where it is.
        pData = pMade.Get();
        m_dicTriggerData[nCustomID].push_back(std::move(pMade));
    }
    pData->SetValue(nValue);
    pData->SetSaveToServer(bSaveToServer);
}

void CFSMTriggerSystem::RemoveTriggerData(int nCustomID, int nStateID) {
    const auto found = m_dicTriggerData.find(nCustomID);
    if (found == m_dicTriggerData.end()) return;
    auto& listData = found->second;
    const auto stamp = std::ranges::find(listData, nStateID, [](const auto& pData) { return pData->nStateID(); });
    if (stamp != listData.end()) listData.erase(stamp);
    // Drops the machine's entry with its last stamp. This has to come last, as listData refers
    // into that entry.
    if (listData.empty()) m_dicTriggerData.erase(found);
}

bool CFSMTriggerSystem::GetTriggerData(int nCustomID, int nStateID, int /*nSaveID*/,
                                       const CFSMTriggerSystemData*& pData) const {
    pData = Find(nCustomID, nStateID);
    return pData != nullptr;
}

// The stamp still belongs to the list, so the pointer must not be used after RemoveTriggerData or
// Release.
CFSMTriggerSystemData* CFSMTriggerSystem::Find(int nCustomID, int nStateID) const {
    const auto found = m_dicTriggerData.find(nCustomID);
    if (found == m_dicTriggerData.end()) return nullptr;
    const auto& listData = found->second;
    const auto stamp = std::ranges::find(listData, nStateID, [](const auto& pData) { return pData->nStateID(); });
    return stamp == listData.end() ? nullptr : stamp->Get();
}
