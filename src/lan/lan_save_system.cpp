/*
 * Keeps the list of used-up ids and a flag that the morning event sets between Create and Release,
 * and copies both to and from the world's save record.
 */
#include "lan/lan_save_system.h"

#include "save/db_game_world.h"

bool CLanSaveSystem::Create() {
    Events::Sub(this, eMSG::Clock_Day_Enter);
    return true;
}

void CLanSaveSystem::Release() {
    Events::UnSub(this, eMSG::Clock_Day_Enter);
}

void CLanSaveSystem::SaveToDB(sDBGameWorld& world) {
    world.pNode_LanSave = {m_bRefreshTag, m_listRecordID};
}

void CLanSaveSystem::LoadFromDB(const sDBGameWorld& world) {
    // Loading replaces the flag and the list; nothing is merged.
    m_bRefreshTag = world.pNode_LanSave->bRefreshTag;
    m_listRecordID = world.pNode_LanSave->listRecordID;
}

void CLanSaveSystem::RecordID(int nID) {
    if (!IsRecordID(nID)) m_listRecordID.push_back(nID);
}

bool CLanSaveSystem::IsRecordID(int nID) const {
    return std::ranges::find(m_listRecordID, nID) != m_listRecordID.end();
}
