/*
 * Routes requests about an owner's items to the right container, found by custom id and then by
 * kind. Requests by material first look up the item or its config, since the item type decides
 * whether a Bag request is redirected; an unknown one ends the call there. Adding makes a missing
 * container, while removing and asking only look for one. Additions take the prior amount first,
 * then change the container, then show a notice and fire the change event. Saving writes the lists
 * as database ids, and loading resolves those against items already in the material system.
 */
#include "items/containers/container_system.h"

#include "items/materials/material_system.h"
#include "save/db_game_world.h"
#include "ui/tips_system.h"
#include "world/game_scene_mgr.h"

namespace {

void FireChange(int nCustomID, eContainerTypeEnum eKind, int nConfigID) {
    Events::Fire(eMSG::Container_Change, eMSG::sContainer_Change{nCustomID, eKind, nConfigID});
}

}  // namespace

IContainerSystem& Containers() {
    return *Systems().containerSystem;
}

eContainerTypeEnum CContainerSystem::ConvertContainerType(eContainerTypeEnum eContainerType,
                                                          sMaterialConfig::eMaterialType eMaterialType) {
    using eType = sMaterialConfig::eMaterialType;
    // Only the Bag is redirected: a Map item sent to the Bag lands in the Map container, but the
    // same item sent to Drop stays in Drop.
    if (eContainerType != eContainerTypeEnum::Bag) return eContainerType;
    switch (eMaterialType) {
        case eType::Blueprint: return eContainerTypeEnum::Blueprint;
        case eType::Map: return eContainerTypeEnum::Map;
        case eType::EXP: return eContainerTypeEnum::EXP;
        case eType::ZB: return eContainerTypeEnum::Wallet;
        default: return eContainerTypeEnum::Bag;
    }
}

void CContainerSystem::Release() {
    for (auto& [nCustomID, data] : m_dicData) {
        // Each container drops its event subscription and its list here, before the map gives up
        // the containers; their destructors then find nothing left to unsubscribe.
        for (auto& [eKind, pContainer] : data.dicContainer) pContainer->Release();
    }
    m_dicData.clear();
}

CContainer* CContainerSystem::FindContainer(int nCustomID, eContainerTypeEnum eType) const {
    const auto* pData = m_dicData.Find(nCustomID);
    if (!pData) return nullptr;
    const auto* ppContainer = pData->dicContainer.Find(eType);
    return ppContainer ? ppContainer->Get() : nullptr;
}

CContainer& CContainerSystem::GetOrCreateContainer(int nCustomID, eContainerTypeEnum eType) {
    auto& data = m_dicData[nCustomID];
    data.nCustomID = nCustomID;
    auto& pContainer = data.dicContainer[eType];
    // The map entry starts empty, so the container is made on first use. The dereference below
    // relies on the factory giving one, which holds while CContainer::Create returns true.
    if (!pContainer) pContainer = CContainerFactory::Create(eType, nCustomID);
    return *pContainer;
}

void CContainerSystem::ShowFirstOfKind(int nCustomID, eContainerTypeEnum eType, const sMaterialConfig& config,
                                       int nPrior) {
    // The scene manager must be found before the current character is asked for, so that test
    // stays first. A prior amount other than 0 means the owner already had this material here, and
    // no notice is shown.
    if (!CGameSceneMgr::Find() || nCustomID != CGameSceneMgr::GetCurrentChararcterCustomID() || nPrior != 0) return;
    auto* pTips = Systems().tipsSystem.Get();
    if (!pTips) return;
    if (eType == eContainerTypeEnum::Blueprint)
        pTips->ShowImportantTips_Blueprint(config.nID);
    else if (eType == eContainerTypeEnum::Map)
        pTips->ShowImportantTips_Map(config.nID);
    else if (eType == eContainerTypeEnum::Bag && config.bIsImportent)
        pTips->ShowImportantTips_Material(config.szIcon, config.Name());
}

void CContainerSystem::AddMaterialToContainer(int nCustomID, eContainerTypeEnum eType, engine::Uid UID,
                                              bool bFireEvent) {
    CMaterial* pMaterial = FindMaterial(UID);
    if (!pMaterial) return;
    // The config is taken from the item up front, because the notice and the event still need it
    // after the item may have been merged away.
    const ConfigPtr<sMaterialConfig> pConfig = pMaterial->pConfig();
    const eContainerTypeEnum eKind = ConvertContainerType(eType, pConfig->eType);
    CContainer& container = GetOrCreateContainer(nCustomID, eKind);
    // Must be counted before the item is added; afterwards it would include the newcomer and the
    // first-time notice would never show.
    const int nPrior = container.GetMaterialNumber(pConfig->nID);
    // A stacking item may be absorbed here, so nothing below reads it.
    container.AddMaterial(UID, true);
    ShowFirstOfKind(nCustomID, eKind, *pConfig, nPrior);
    if (bFireEvent) FireChange(nCustomID, eKind, pConfig->nID);
}

void CContainerSystem::AddMaterialToContainer(int nCustomID, eContainerTypeEnum eType, int nMaterialConfigID, int nNum,
                                              bool bFireEvent) {
    const auto pConfig = FindConfig<sMaterialConfig>(nMaterialConfigID);
    if (!pConfig) return;
    const eContainerTypeEnum eKind = ConvertContainerType(eType, pConfig->eType);
    CContainer& container = GetOrCreateContainer(nCustomID, eKind);
    // This counts stacks, not units, which is enough because ShowFirstOfKind only tests it against
    // 0.
    const int nPrior = static_cast<int>(container.GetMaterialByConfigID(nMaterialConfigID).size());
    // Units that cannot share a stack, or that wear out one by one, each become an item of their
    // own: a request for 3 makes three items of count 1. They are listed without a refresh, and a
    // single refresh follows the loop.
    if (pConfig->bCannotCombine || pConfig->nEndurance != 0) {
        for (int i = 0; i < nNum; ++i) {
            if (auto* pUnit = Materials().CreateMaterial(nMaterialConfigID, 1, true))
                container.AddMaterial(pUnit->UID(), false);
        }
        container.RefreshContainer();
    } else if (auto* pStack = Materials().CreateMaterial(nMaterialConfigID, nNum, true)) {
        container.AddMaterial(pStack->UID(), true);
    }
    ShowFirstOfKind(nCustomID, eKind, *pConfig, nPrior);
    if (bFireEvent) FireChange(nCustomID, eKind, nMaterialConfigID);
}

void CContainerSystem::RemoveMaterialFromContainer(int nCustomID, eContainerTypeEnum eType, engine::Uid UID,
                                                   bool bFireEvent) {
    CMaterial* pMaterial = FindMaterial(UID);
    if (!pMaterial) return;
    const int nConfigID = pMaterial->nConfigID();
    const eContainerTypeEnum eKind = ConvertContainerType(eType, pMaterial->pConfig()->eType);
    CContainer* pContainer = FindContainer(nCustomID, eKind);
    // An item that is not listed in the container of its kind causes neither a change nor an
    // event.
    if (!pContainer || !pContainer->RemoveMaterial(UID, true)) return;
    if (bFireEvent) FireChange(nCustomID, eKind, nConfigID);
}

void CContainerSystem::RemoveMaterialFromContainer(int nCustomID, eContainerTypeEnum eType, int nMaterialConfigID,
                                                   int nNum, bool bFireEvent) {
    const auto pConfig = FindConfig<sMaterialConfig>(nMaterialConfigID);
    if (!pConfig) return;
    const eContainerTypeEnum eKind = ConvertContainerType(eType, pConfig->eType);
    CContainer* pContainer = FindContainer(nCustomID, eKind);
    if (!pContainer) return;
    // This check comes before any count is touched, so the loop below never stops halfway for lack
    // of units. The caller gets no result, and no event is fired.
    if (pContainer->GetMaterialNumber(nMaterialConfigID) < nNum) return;
    for (CMaterial* pMaterial : pContainer->GetMaterialByConfigID(nMaterialConfigID)) {
        if (nNum < 1) break;
        // Takes from the front of the list: removing 4 from stacks of 3 and 5 empties the first,
        // leaves 1 to take, and brings the second down to 4.
        if (pMaterial->nNumber() < nNum) {
            nNum -= pMaterial->nNumber();
            pMaterial->SetNum(0, false);
        } else {
            pMaterial->SetNum(pMaterial->nNumber() - nNum, false);
            nNum = 0;
        }
    }
    // Emptied stacks are still listed at this point; the refresh destroys and unlists them before
    // listeners hear of the change.
    pContainer->RefreshContainer();
    if (bFireEvent) FireChange(nCustomID, eKind, nMaterialConfigID);
}

bool CContainerSystem::IsContainerHaveMaterial(int nCustomID, eContainerTypeEnum eType, engine::Uid UID) const {
    // No redirection here: asking the Bag for a blueprint that was added through the Bag gives
    // false, as it lies in the Blueprint container.
    const CContainer* pContainer = FindContainer(nCustomID, eType);
    return pContainer && pContainer->Contain(UID);
}

void CContainerSystem::RefreshContainer(int nCustomID, eContainerTypeEnum eType) {
    if (CContainer* pContainer = FindContainer(nCustomID, eType)) pContainer->RefreshContainer();
}

int CContainerSystem::GetMaterialNumInContainer(int nCustomID, eContainerTypeEnum eType, int nMaterialConfigID) const {
    const auto pConfig = FindConfig<sMaterialConfig>(nMaterialConfigID);
    if (!pConfig) return 0;
    const CContainer* pContainer = FindContainer(nCustomID, ConvertContainerType(eType, pConfig->eType));
    return pContainer ? pContainer->GetMaterialNumber(nMaterialConfigID) : 0;
}

std::vector<engine::Uid> CContainerSystem::GetContainerMaterialList(int nCustomID, eContainerTypeEnum eType) const {
    const CContainer* pContainer = FindContainer(nCustomID, eType);
    return pContainer ? pContainer->GetMaterialList() : std::vector<engine::Uid>{};
}

std::vector<CMaterial*> CContainerSystem::GetMaterielByConfigID(int nCustomID, eContainerTypeEnum eType,
                                                                int nMaterialConfigID) const {
    const auto pConfig = FindConfig<sMaterialConfig>(nMaterialConfigID);
    if (!pConfig) return {};
    const CContainer* pContainer = FindContainer(nCustomID, ConvertContainerType(eType, pConfig->eType));
    return pContainer ? pContainer->GetMaterialByConfigID(nMaterialConfigID) : std::vector<CMaterial*>{};
}

int CContainerSystem::GetZCoinNum(int nCustomID) const {
    const auto pCoin = Table<CMaterialConfigLoader>().GetZCoinConfig();
    return pCoin ? GetMaterialNumInContainer(nCustomID, eContainerTypeEnum::Bag, pCoin->nID) : 0;
}

void CContainerSystem::AddZCoinNum(int nCustomID, int nNum) {
    if (const auto pCoin = Table<CMaterialConfigLoader>().GetZCoinConfig())
        AddMaterialToContainer(nCustomID, eContainerTypeEnum::Bag, pCoin->nID, nNum, true);
}

void CContainerSystem::ReduceZCoinNum(int nCustomID, int nNum) {
    // With too few coins nothing is taken and nothing is reported back, so a caller that must know
    // compares GetZCoinNum first.
    if (const auto pCoin = Table<CMaterialConfigLoader>().GetZCoinConfig())
        RemoveMaterialFromContainer(nCustomID, eContainerTypeEnum::Bag, pCoin->nID, nNum, true);
}

bool CContainerSystem::IsOwnBlueprint(int nCustomID, int nBlueprintID) const {
    const CContainer* pContainer = FindContainer(nCustomID, eContainerTypeEnum::Blueprint);
    // Looks straight into the container where the Bag redirection puts blueprints, and needs no
    // config lookup.
    return pContainer && pContainer->GetMaterialNumber(nBlueprintID) >= 1;
}

void CContainerSystem::SaveToDB(sDBGameWorld& world) {
    for (const auto& [nCustomID, data] : m_dicData) {
        for (const auto& [eKind, pContainer] : data.dicContainer) {
            const auto listUID = pContainer->GetMaterialList();
            if (!pContainer->bNeedSave() || listUID.empty()) continue;
            DDBContent::sDBNode_Container row{nCustomID, static_cast<int>(eKind), {}};
            // The list order is kept in the row, so that after loading the same stack comes first
            // for merging and for removal. Ids whose item is gone are left out.
            for (const engine::Uid UID : listUID) {
                if (const CMaterial* pMaterial = FindMaterial(UID)) row.listDBID.push_back(pMaterial->DBID());
            }
            world.list_Container.push_back(std::move(row));
        }
    }
}

void CContainerSystem::LoadFromDB(const sDBGameWorld& world) {
    for (const auto& row : world.list_Container) {
        const auto eRowKind = static_cast<eContainerTypeEnum>(row.eContainerType);
        // The reference stays good while other containers are made below, since the map holds
        // owning pointers and the container itself does not move.
        CContainer& container = GetOrCreateContainer(row.nCustomID, eRowKind);
        for (const std::uint64_t DBID : row.listDBID) {
            // The items must be loaded before the containers; an id that finds no item is skipped.
            CMaterial* pMaterial = Materials().GetMaterialByDBID(DBID);
            if (!pMaterial) continue;
            // The redirection is applied again to each item, so a Map item listed in a Bag row
            // moves to the owner's Map container. That one is refreshed at once, because the
            // refresh after the loop covers only the row's own container.
            const eContainerTypeEnum eKind = ConvertContainerType(eRowKind, pMaterial->pConfig()->eType);
            if (eKind == eRowKind)
                container.AddMaterial(pMaterial->UID(), false);
            else
                GetOrCreateContainer(row.nCustomID, eKind).AddMaterial(pMaterial->UID(), true);
        }
        container.RefreshContainer();
    }
}
