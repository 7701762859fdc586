/*
 * Keeps one record of the current state for each custom id, made when first asked for, and copies
 * the records from and to the rows of the saved world.
 */
#include "story/fsm/fsm_system.h"

#include "save/db_game_world.h"

bool CFSMSystemData::Create(int nCustomID) {
    m_nCustomID = nCustomID;
    return true;
}

void CFSMSystemData::SetState(int nStateID) {
    m_nStateID = nStateID;
    AddSaveTag();
}

void CFSMSystemData::LoadFromDB(const DDBContent::sDBNode_StateObj& row) {
    m_nCustomID = row.nCustomID;
    m_nStateID = row.nStateID;
    AddSaveTag();
}

DDBContent::sDBNode_StateObj CFSMSystemData::SaveToDB() const {
    return {.nCustomID = m_nCustomID, .nStateID = m_nStateID, .bSaveToServer = m_bSaveToServer};
}

void CFSMSystem::LoadFromDB(const sDBGameWorld& world) {
    for (const auto& row : world.list_StateObj) {
        CFSMSystemData* pData = GetData(row.nCustomID);
        if (!pData) continue;
        // Set apart from the rest, because the record's own LoadFromDB takes over the ids but not
        // this flag.
        pData->SetSaveToServer(row.bSaveToServer);
        pData->LoadFromDB(row);
    }
}

void CFSMSystem::SaveToDB(sDBGameWorld& world) {
    for (const auto& [nCustomID, pData] : m_dicData) {
        if (pData->bNeedSave()) world.list_StateObj.push_back(pData->SaveToDB());
    }
}

CFSMSystemData* CFSMSystem::GetData(int nCustomID) {
    if (nCustomID == 0) return nullptr;
    // Looking up an unknown id inserts an empty entry, which is filled at once, so that SaveToDB
    // can use each entry without a null check.
    auto& pData = m_dicData[nCustomID];
    if (!pData) {
        pData = engine::MakeOwned<CFSMSystemData>();
        pData->Create(nCustomID);
    }
    return pData.Get();
}
