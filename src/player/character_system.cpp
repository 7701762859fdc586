/*
 * Keeps one record per character custom id and moves it to and from the rows of the world's save.
 * A record is made by the first Add or by a load, listens to events from Create until Release, and
 * uses them to drop items and workers that are gone. Shortcuts and the mount are held as save ids
 * and looked up as items when checked, so no item pointer is kept that could go stale. Pointers to
 * records last only until the record is removed or the system is released.
 */
#include "player/character_system.h"

#include <algorithm>

#include "core/messages.h"
#include "items/containers/container_system.h"
#include "items/materials/material.h"
#include "items/materials/material_system.h"
#include "save/db_game_world.h"
#include "world/game_scene_mgr.h"

namespace {

// Create and Release both walk this list, so an event added here is subscribed and unsubscribed
// alike; it also needs its case in OnExecute.
constexpr eMSG::EVENT kListenedEvents[] = {eMSG::GameWorldInitComplete, eMSG::Equipment_Change, eMSG::Material_Destroy,
                                           eMSG::Worker_Remove};

CMaterial* FindItem(std::uint64_t DBID) {
    const auto& pMaterials = Systems().materialSystem;
    return pMaterials ? pMaterials->GetMaterialByDBID(DBID) : nullptr;
}

// A stack with a count of 0 is gone too, even while its object can still be found.
bool IsGone(const CMaterial* pItem) {
    return !pItem || pItem->nNumber() == 0;
}

template <class T>
bool Erase(std::vector<T>& list, T value) {
    return std::erase(list, value) > 0;
}

}  // namespace

// A destroyed record must not stay subscribed; after an explicit Release this call does nothing.
CCharacterSystemData::~CCharacterSystemData() {
    Release();
}

bool CCharacterSystemData::Create(int nCustomID) {
    m_nCustomID = nCustomID;
    AddSaveTag();
    for (const eMSG::EVENT eEvent : kListenedEvents) Events::Sub(this, eEvent);
    m_bSubscribed = true;
    return true;
}

void CCharacterSystemData::Release() {
    // The flag lets Release run twice, by the owner and then by the destructor, and unsubscribe
    // once.
    if (!m_bSubscribed) return;
    m_bSubscribed = false;
    for (const eMSG::EVENT eEvent : kListenedEvents) Events::UnSub(this, eEvent);
}

void CCharacterSystemData::AddTemateNormal(int nID) {
    // Adding 5 to {3, 5} ends here: the order stays and no save is asked for.
    if (std::ranges::count(m_listTeamateNormal, nID) > 0) return;
    m_listTeamateNormal.push_back(nID);
    AddSaveTag();
}

void CCharacterSystemData::RemoveTeamateNormal(int nID) {
    if (Erase(m_listTeamateNormal, nID)) AddSaveTag();
}

void CCharacterSystemData::ClearTemateNormal() {
    m_listTeamateNormal.clear();
    AddSaveTag();
}

void CCharacterSystemData::AddTemateCapture(int nID) {
    // No save tag, as this list has no place in the saved row.
    if (std::ranges::count(m_listTeamateCapture, nID) == 0) m_listTeamateCapture.push_back(nID);
}

void CCharacterSystemData::RemoveTeamateCapture(int nID) {
    Erase(m_listTeamateCapture, nID);
}

void CCharacterSystemData::ClearTemateCapture() {
    m_listTeamateCapture.clear();
}

void CCharacterSystemData::SetMountDBID(std::uint64_t DBID) {
    m_nMountDBID = DBID;
    AddSaveTag();
    // Fired after the id is stored, so a listener that reads the record sees the new mount.
    Events::Fire(eMSG::Mount_Change);
}

void CCharacterSystemData::RemoveMountDBID() {
    SetMountDBID(0);
}

void CCharacterSystemData::AddQuicklyShortcut(std::uint64_t nDBID) {
    if (std::ranges::count(m_listQuicklyShortcutDBID, nDBID) > 0) return;
    m_listQuicklyShortcutDBID.push_back(nDBID);
    AddSaveTag();
    Events::Fire(eMSG::Character_QuicklyShortcut_Add);
}

void CCharacterSystemData::RemoveQuicklyShortcut(std::uint64_t nDBID) {
    if (!Erase(m_listQuicklyShortcutDBID, nDBID)) return;
    AddSaveTag();
    Events::Fire(eMSG::Character_QuicklyShortcut_Remove);
}

void CCharacterSystemData::RefreshQuicklyShortcut() {
    const auto& pContainers = Systems().containerSystem;
    // The list holds save ids but containers are asked by UID, so each item has to be found first.
    // An item stays if either the bag or the equipment has it; without a container system every
    // shortcut is dropped.
    std::erase_if(m_listQuicklyShortcutDBID, [&](std::uint64_t DBID) {
        const CMaterial* pItem = FindItem(DBID);
        if (IsGone(pItem) || !pContainers) return true;
        return !pContainers->IsContainerHaveMaterial(m_nCustomID, eContainerTypeEnum::Bag, pItem->UID()) &&
               !pContainers->IsContainerHaveMaterial(m_nCustomID, eContainerTypeEnum::Equipment, pItem->UID());
    });
}

DDBContent::sDBNode_CharacterData CCharacterSystemData::SaveToDB() const {
    // Filled by position, so this order must follow the fields of the row.
    return {m_nCustomID, m_listTeamateNormal, m_listQuicklyShortcutDBID, m_nMountDBID};
}

void CCharacterSystemData::LoadFromDB(const DDBContent::sDBNode_CharacterData& row) {
    // The lists are taken as they are and the row's id is not read, since Create has already set
    // it. Whether the items still exist is checked later, on GameWorldInitComplete.
    m_listTeamateNormal = row.listTeamateNormal;
    m_listQuicklyShortcutDBID = row.listQuicklyShortcut;
    m_nMountDBID = row.nMountDBID;
    AddSaveTag();
}

void CCharacterSystemData::RemoveMissingMount() {
    if (m_nMountDBID != 0 && IsGone(FindItem(m_nMountDBID))) RemoveMountDBID();
}

void CCharacterSystemData::OnExecute(eMSG::EVENT eEvent, int /*dwSrcID*/, const engine::Any& sData) {
    switch (eEvent) {
        case eMSG::GameWorldInitComplete:
            // The first check of loaded ids, before which a record may name items that no longer
            // exist.
            RefreshQuicklyShortcut();
            RemoveMissingMount();
            break;
        case eMSG::Equipment_Change: RefreshQuicklyShortcut(); break;
        case eMSG::Material_Destroy:
            if (const auto* pDestroy = sData.Get<eMSG::sMaterial_Destroy>()) {
                // Refreshing looks up every shortcut in the containers, so it is skipped when the
                // destroyed item is not one of them.
                if (std::ranges::count(m_listQuicklyShortcutDBID, pDestroy->DBID) > 0) RefreshQuicklyShortcut();
                if (m_nMountDBID != 0 && pDestroy->DBID == m_nMountDBID) RemoveMountDBID();
            }
            break;
        case eMSG::Worker_Remove:
            if (const auto* pRemove = sData.Get<eMSG::sWorker_Remove>()) {
                // Nothing keeps a worker out of both lists, so both are searched.
                Erase(m_listTeamateCapture, pRemove->nID);
                Erase(m_listTeamateNormal, pRemove->nID);
            }
            break;
        default: break;
    }
}

void CCharacterSystem::Release() {
    for (auto& [nCustomID, pData] : m_dicData) pData->Release();
    m_dicData.clear();
}

void CCharacterSystem::SaveToDB(sDBGameWorld& world) {
    for (const auto& [nCustomID, pData] : m_dicData) {
        if (pData->bNeedSave()) world.list_CharacterData.push_back(pData->SaveToDB());
    }
}

// A repeated custom id fills its one record again, so the last row wins and no orphan stays subscribed.
void CCharacterSystem::LoadFromDB(const sDBGameWorld& world) {
    for (const auto& row : world.list_CharacterData) {
        if (CCharacterSystemData* pData = AddCharacterSytemData(row.nCustomID)) pData->LoadFromDB(row);
    }
}

CCharacterSystemData* CCharacterSystem::AddCharacterSytemData(int nCustomID) {
    // An existing record is never replaced, so pointers to it stay good and its event
    // subscriptions are not doubled.
    if (auto* pData = GetCharacterSystemData(nCustomID)) return pData;
    auto pData = engine::MakeOwned<CCharacterSystemData>();
    if (!pData->Create(nCustomID)) {
        pData->Release();
        return nullptr;
    }
    // The pointer returned is to the record itself, read from the map after the move has emptied
    // the local owner.
    return (m_dicData[nCustomID] = std::move(pData)).Get();
}

bool CCharacterSystem::RemoveCharacterSystemData(int nCustomID) {
    auto* ppData = m_dicData.Find(nCustomID);
    // Nothing is released or erased for an unknown id; for a known one, the record dies with its
    // map entry.
    if (!ppData) return false;
    (*ppData)->Release();
    m_dicData.erase(nCustomID);
    return true;
}

CCharacterSystemData* CharacterRecordOf(int nCustomID) {
    const ICharacterSystem* pCharacters = Systems().characterSystem.Get();
    return pCharacters ? pCharacters->GetCharacterSystemData(nCustomID) : nullptr;
}

CCharacterSystemData* CurrentCharacterRecord() {
    return CharacterRecordOf(CGameSceneMgr::GetCurrentChararcterCustomID());
}

CCharacterSystemData* CCharacterSystem::GetCharacterSystemData(int nCustomID) const {
    const auto* ppData = m_dicData.Find(nCustomID);
    return ppData ? ppData->Get() : nullptr;
}
