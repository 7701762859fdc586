/*
 * Keeps a list of part ids for each weapon under its running id, and swaps that for the saved id
 * when saving. Loading turns it back through the material system, so the materials must be loaded
 * before the refits.
 */
#include "items/refits/refit_system.h"

#include <algorithm>

#include "items/materials/material_system.h"
#include "save/db_game_world.h"

bool CRefitSystem::IsRefit(engine::Uid nMaterialUID) const {
    auto it = m_dicRefitData.find(nMaterialUID);
    // The key alone proves nothing, since a loaded row can bring an empty list.
    return it != m_dicRefitData.end() && !it->second.empty();
}

void CRefitSystem::AddRefit(engine::Uid nMaterialUID, int nAddMaterialConfigID) {
    m_dicRefitData[nMaterialUID].push_back(nAddMaterialConfigID);
}

void CRefitSystem::RemoveRefit(engine::Uid nMaterialUID, int nRemoveMaterialConfigID) {
    auto it = m_dicRefitData.find(nMaterialUID);
    if (it == m_dicRefitData.end()) return;
    auto& listPart = it->second;
    auto itPart = std::ranges::find(listPart, nRemoveMaterialConfigID);
    if (itPart == listPart.end()) return;
    // Removing 5 from 5, 7, 5 leaves 7, 5.
    listPart.erase(itPart);
    if (listPart.empty()) m_dicRefitData.erase(it);
}

std::vector<int> CRefitSystem::GetRefitMaterialList(engine::Uid nMaterialUID) const {
    auto it = m_dicRefitData.find(nMaterialUID);
    return it == m_dicRefitData.end() ? std::vector<int>{} : it->second;
}

void CRefitSystem::SaveToDB(sDBGameWorld& world) {
    for (const auto& [UID, listPart] : m_dicRefitData) {
        const CMaterial* pMaterial = FindMaterial(UID);
        if (listPart.empty() || !pMaterial) continue;
        world.list_Refit.push_back({pMaterial->DBID(), listPart});
    }
}

void CRefitSystem::LoadFromDB(const sDBGameWorld& world) {
    for (const auto& row : world.list_Refit) {
        // A row whose item was not loaded is skipped; a later row for the same item replaces the
        // earlier list.
        if (const CMaterial* pMaterial = Materials().GetMaterialByDBID(row.DBID))
            m_dicRefitData[pMaterial->UID()] = row.listItem;
    }
}
