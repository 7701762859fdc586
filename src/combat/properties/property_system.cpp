/*
 * Moves the characters' kept properties between a map keyed by custom id and the flat rows of the
 * saved world. LoadFromDB goes through AddData and ChangeData, so the refusal of id 0 stands in
 * one place.
 */
#include "combat/properties/property_system.h"

#include "save/db_game_world.h"

void CPropertySystem::SaveToDB(sDBGameWorld& world) {
    for (const auto& [nCustomID, data] : m_dicData) {
        for (const auto& [nKey, node] : data.dicNode) {
            if (!node.bSaveToDB) continue;
            // The gain and percent parts are not written, so after loading they start again from a
            // fresh CPropValue.
            const int nValue = node.nPropertyValue.GetValue(ePropValueType::Original);
            world.list_Property.push_back({nCustomID, nKey, nValue, node.bSaveToServer});
        }
    }
}

void CPropertySystem::LoadFromDB(const sDBGameWorld& world) {
    for (const auto& row : world.list_Property) {
        // Makes an empty set for the character's first row and leaves it alone for later ones. A
        // row with id 0 gets no set and is skipped below.
        AddData({row.nCustomID});
        sPropertySystemData* pData = GetDataByCustomID(row.nCustomID);
        if (!pData) continue;

        // bSaveToDB keeps its default of true, so a loaded property is written again by the next
        // save.
        sPropertySystemNode node{.nPropertyKey = row.nKey, .bSaveToServer = row.bSaveToServer};
        node.nPropertyValue.SetValue(ePropValueType::Original, row.nValue);
        // Of two rows for one key, the first wins.
        pData->dicNode.try_emplace(row.nKey, node);
    }
}

void CPropertySystem::AddData(sPropertySystemData pData) {
    if (!m_dicData.contains(pData.nCustomID)) ChangeData(std::move(pData));
}

void CPropertySystem::ChangeData(sPropertySystemData pData) {
    if (const int nCustomID = pData.nCustomID; nCustomID != 0) m_dicData[nCustomID] = std::move(pData);
}

sPropertySystemData* CPropertySystem::GetDataByCustomID(int nCustomID) {
    const auto it = m_dicData.find(nCustomID);
    return it == m_dicData.end() ? nullptr : &it->second;
}
