/*
 * Keeps the item instances of a game world and finds them by running id or saved id. m_dicData
 * owns the items, while m_dicByUID and m_dicUIDByDBID are indexes into it that must change along
 * with it. New and loaded items both go through MakeInstance, Create and Keep. Running ids are
 * drawn afresh on each load, so only the saved id links an item to other saved rows.
 */
#include "items/materials/material_system.h"

#include "combat/entity_system.h"
#include "core/events.h"
#include "save/db_game_world.h"
#include "save/db_server.h"

bool IsEquipmentClass(const sMaterialConfig& config) {
    using eClass = sMaterialConfig::eMaterialClass;
    return config.eClass == eClass::Equipment || config.eClass == eClass::Tool;
}

namespace {

engine::Owned<CMaterial> MakeInstance(const sMaterialConfig& config) {
    // AsEquipment relies on this choice, since its cast succeeds only for instances made as
    // CEquipment.
    if (IsEquipmentClass(config)) return engine::MakeOwned<CEquipment>();
    return engine::MakeOwned<CMaterial>();
}

engine::Uid NextUID() {
    return Systems().entitySystem->GenerateUID();
}

}  // namespace

IMaterialSystem& Materials() {
    return *Systems().materialSystem;
}

CMaterial* FindMaterial(engine::Uid UID) {
    auto* pSystem = Systems().materialSystem.Get();
    return pSystem ? pSystem->GetMaterialByUID(UID) : nullptr;
}

bool CMaterialSystem::Create() {
    return true;
}

void CMaterialSystem::Release() {
    m_dicData.clear();
    m_dicByUID.clear();
    m_dicUIDByDBID.clear();
    m_listLoose.clear();
}

CMaterial* CMaterialSystem::CreateMaterial(int nConfigID, int nNum, bool bAddSystem) {
    auto pConfig = Table<CMaterialConfigLoader>().GetConfig(nConfigID);
    if (!pConfig) return nullptr;
    auto pMaterial = MakeInstance(*pConfig);
    const engine::Uid UID = NextUID();
    pMaterial->Create(std::move(pConfig), UID, CDBServer::Instance().GetDBID());
    // Fires no count event even with true, because the count is still 0 before this call.
    pMaterial->SetNum(nNum, true);
    CMaterial* pResult = pMaterial.Get();
    if (bAddSystem) {
        m_dicUIDByDBID[pResult->DBID()] = UID;
        Keep(UID, std::move(pMaterial));
    } else
        m_listLoose.push_back(std::move(pMaterial));
    return pResult;
}

bool CMaterialSystem::DestroyMaterial(engine::Uid UID, bool bRemoveFromSystem) {
    auto it = m_dicData.find(UID);
    // A second destroy of the same removed item ends here without another event, which Use relies
    // on when a listener was faster.
    if (it == m_dicData.end()) return false;
    // Copied now, because the iterator is no longer valid once the entry is erased.
    const eMSG::sMaterial_Destroy payload{UID, it->second->DBID(), it->second->nConfigID()};
    it->second->Release();
    // The memory stays until the end of the frame, so a caller inside the item's own call may go on.
    if (bRemoveFromSystem) {
        auto byDBID = m_dicUIDByDBID.find(it->second->DBID());
        // If two loaded rows share saved id 7 as items 100 and 101, the index holds 100;
        // destroying 101 must not remove that entry.
        if (byDBID != m_dicUIDByDBID.end() && byDBID->second == UID) m_dicUIDByDBID.erase(byDBID);
        m_dicByUID.erase(UID);
        m_dicData.erase(it);
    }
    // Fired after the removal, so a listener that looks up a removed id gets null.
    Events::Fire(eMSG::Material_Destroy, payload);
    return true;
}

CMaterial* CMaterialSystem::GetMaterialByUID(engine::Uid UID) const {
    auto it = m_dicByUID.find(UID);
    return it == m_dicByUID.end() ? nullptr : it->second;
}

void CMaterialSystem::Keep(engine::Uid UID, engine::Owned<CMaterial> pMaterial) {
    // The raw pointer is taken first, as the move on the next line empties pMaterial.
    m_dicByUID[UID] = pMaterial.Get();
    m_dicData[UID] = std::move(pMaterial);
}

CMaterial* CMaterialSystem::GetMaterialByDBID(std::uint64_t DBID) const {
    auto it = m_dicUIDByDBID.find(DBID);
    // Goes from saved id to running id to item, without walking the items.
    return it == m_dicUIDByDBID.end() ? nullptr : GetMaterialByUID(it->second);
}

void CMaterialSystem::SaveToDB(sDBGameWorld& world) {
    world.list_Material.reserve(world.list_Material.size() + m_dicData.size());
    for (const auto& [UID, pMaterial] : m_dicData)
        world.list_Material.push_back(
            {pMaterial->DBID(), pMaterial->nConfigID(), pMaterial->nNumber(), pMaterial->nEndurance()});
}

void CMaterialSystem::LoadFromDB(const sDBGameWorld& world) {
    for (const auto& row : world.list_Material) {
        // A dropped row's id may still be named by other saved rows, so it is never handed out again.
        CDBServer::Instance().RecordDBID(row.DBID);
        auto pConfig = Table<CMaterialConfigLoader>().GetConfig(row.nConfigID);
        if (!pConfig) continue;
        auto pMaterial = MakeInstance(*pConfig);
        const engine::Uid UID = NextUID();
        pMaterial->Create(std::move(pConfig), UID, row.DBID);
        pMaterial->SetDBData(row.nNumber, row.nEndurance);
        m_dicUIDByDBID.try_emplace(row.DBID, UID);  // the first of duplicate rows wins
        Keep(UID, std::move(pMaterial));
    }
}
