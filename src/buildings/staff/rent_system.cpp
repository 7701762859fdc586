/*
 * Keeps one record per rental room, each mapping furniture points to material ids, and turns those
 * records into flat save rows and back. Calls come in by rent id, pass through GetRentData, which
 * finds or makes the record, and end in that record, which changes its map, marks itself for
 * saving and fires the event. Loading fills the map directly and fires no event.
 */
#include "buildings/staff/rent_system.h"

#include "core/events.h"
#include "data/tables/building_config.h"
#include "data/tables/material_config.h"
#include "save/db_game_world.h"

bool CRentSystemData::Create(int nID) {
    m_nID = nID;
    AddSaveTag();
    return true;
}

// Each furnished point becomes one row that repeats the room's id, so room 3 with two points gives
// two rows, and a room with nothing in it leaves no row.
void CRentSystemData::SaveToDB(sDBGameWorld& world) const {
    for (const auto& [nPointID, nMaterialID] : m_dicFurniture) {
        world.list_FurniturePoint.push_back({.nID = m_nID, .nPointID = nPointID, .nMaterialID = nMaterialID});
    }
}

void CRentSystemData::LoadFromDB(const std::vector<DDBContent::sDBNode_FurniturePoint>& listRow) {
    for (const auto& row : listRow) {
        if (FindConfig<sMaterialConfig>(row.nMaterialID)) m_dicFurniture[row.nPointID] = row.nMaterialID;
    }
    AddSaveTag();
}

int CRentSystemData::GetFurniture(int nPointID) const {
    const auto it = m_dicFurniture.find(nPointID);
    return it == m_dicFurniture.end() ? 0 : it->second;
}

void CRentSystemData::SetFurniture(int nPointID, int nMaterialID) {
    // The map is written before the event goes out, so a listener that reads the point back finds
    // the new piece.
    m_dicFurniture[nPointID] = nMaterialID;
    AddSaveTag();
    Events::Fire(eMSG::Rent_FurnitureSet, eMSG::sRent_FurnitureSet{.nID = m_nID, .nPointID = nPointID});
}

void CRentSystemData::RemoveFurniture(int nPointID) {
    // An already empty point ends here, with no save mark and no event.
    if (m_dicFurniture.erase(nPointID) == 0) return;
    AddSaveTag();
    Events::Fire(eMSG::Rent_FurnitureRemove, eMSG::sRent_FurnitureRemove{.nID = m_nID, .nPointID = nPointID});
}

std::vector<int> CRentSystemData::GetAllFurniture() const {
    std::vector<int> listMaterial;
    for (const auto& [nPointID, nMaterialID] : m_dicFurniture) listMaterial.push_back(nMaterialID);
    return listMaterial;
}

void CRentSystem::Release() {
    for (auto& [nRentID, pData] : m_dicData) pData->Release();
    m_dicData.clear();
}

void CRentSystem::SaveToDB(sDBGameWorld& world) {
    for (const auto& [nRentID, pData] : m_dicData) pData->SaveToDB(world);
}

void CRentSystem::LoadFromDB(const sDBGameWorld& world) {
    // Rows of different rooms may be mixed in the save, so they are gathered by room id first;
    // each record is then built once with all its rows.
    std::map<int, std::vector<DDBContent::sDBNode_FurniturePoint>> dicRoomRows;
    for (const auto& row : world.list_FurniturePoint) dicRoomRows[row.nID].push_back(row);
    for (const auto& [nRentID, listRow] : dicRoomRows) {
        auto pData = engine::MakeOwned<CRentSystemData>();
        pData->Create(nRentID);
        pData->LoadFromDB(listRow);
        m_dicData.insert_or_assign(nRentID, std::move(pData));
    }
}

// Plain readings come through here too, so asking about an untouched room with a valid id creates
// an empty record for it.
CRentSystemData* CRentSystem::GetRentData(int nRentID) {
    if (const auto it = m_dicData.find(nRentID); it != m_dicData.end()) return it->second.Get();
    if (!FindConfig<sRentConfig>(nRentID)) return nullptr;
    auto pData = engine::MakeOwned<CRentSystemData>();
    pData->Create(nRentID);
    return m_dicData.emplace(nRentID, std::move(pData)).first->second.Get();
}

int CRentSystem::GetFurnitureID(int nRentID, int nPointID) {
    const CRentSystemData* pData = GetRentData(nRentID);
    return pData ? pData->GetFurniture(nPointID) : 0;
}

std::vector<int> CRentSystem::GetAllFurniture(int nRentID) {
    const CRentSystemData* pData = GetRentData(nRentID);
    return pData ? pData->GetAllFurniture() : std::vector<int>();
}

void CRentSystem::SetFurnitureID(int nRentID, int nPointID, int nMaterialID) {
    if (CRentSystemData* pData = GetRentData(nRentID)) pData->SetFurniture(nPointID, nMaterialID);
}

void CRentSystem::RemoveFurnitureID(int nRentID, int nPointID) {
    if (CRentSystemData* pData = GetRentData(nRentID)) pData->RemoveFurniture(nPointID);
}
