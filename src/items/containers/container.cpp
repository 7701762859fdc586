/*
 * Keeps an owner's items as an ordered list of ids, while the items themselves live in the
 * material system and are looked up by id at each use. Adding and removing change the list and can
 * then run RefreshContainer, which merges, splits and destroys items. Between Create and Release
 * the list also follows the count-change event, through which OnExecute drops an item that has run
 * out. An id can outlast its item, so lookups here test for null.
 */
#include "items/containers/container.h"

#include <algorithm>
#include <limits>

#include "engine/base/math.h"
#include "items/materials/material_system.h"

namespace {

/// The item is spent: no units left, or worn out when the row says that destroys it.
bool IsSpent(const CMaterial& material) {
    if (material.nNumber() <= 0) return true;
    // Zero endurance alone is not enough: a worn-out item stays unless its row asks for it to be
    // destroyed.
    return material.HasEndurance() && material.nEndurance() == 0 && material.pConfig()->bDestoryNoEndurance;
}

bool Lists(const std::vector<engine::Uid>& list, engine::Uid UID) {
    return std::ranges::find(list, UID) != list.end();
}

}  // namespace

CContainer::~CContainer() {
    Release();
}

bool CContainer::Create(int nOwnerCustomID) {
    m_nOwnerCustomID = nOwnerCustomID;
    Events::Sub(this, eMSG::Material_ChangeNum);
    m_bListening = true;
    return true;
}

void CContainer::Release() {
    // The flag keeps UnSub to one call per subscription, since the destructor runs Release again
    // after an explicit one.
    if (m_bListening) Events::UnSub(this, eMSG::Material_ChangeNum);
    m_bListening = false;
    m_listUIDs.clear();
}

bool CContainer::AddMaterial(engine::Uid UID, bool bRefresh) {
    if (Contain(UID) || !FindMaterial(UID)) return false;
    m_listUIDs.push_back(UID);
    // The refresh may merge the new item into an earlier stack and destroy it, so true does not
    // promise that UID is still listed.
    if (bRefresh) RefreshContainer();
    AddSaveTag();
    return true;
}

bool CContainer::RemoveMaterial(engine::Uid UID, bool bRefresh) {
    auto it = std::ranges::find(m_listUIDs, UID);
    if (it == m_listUIDs.end()) return false;
    m_listUIDs.erase(it);
    if (bRefresh) RefreshContainer();
    AddSaveTag();
    return true;
}

bool CContainer::Contain(engine::Uid UID) const {
    return Lists(m_listUIDs, UID);
}

int CContainer::GetMaterialNumber(int nConfigID) const {
    // Summed in 64 bits: two stacks of 2,000,000,000 make 4,000,000,000, which an int cannot hold.
    std::int64_t nSum = 0;
    for (auto* pMaterial : GetMaterialByConfigID(nConfigID)) nSum += pMaterial->nNumber();
    return engine::SaturateToInt(nSum);
}

std::vector<CMaterial*> CContainer::GetMaterialByConfigID(int nConfigID) const {
    std::vector<CMaterial*> listMaterial;
    for (const engine::Uid UID : m_listUIDs) {
        auto* pMaterial = FindMaterial(UID);
        if (pMaterial && pMaterial->nConfigID() == nConfigID) listMaterial.push_back(pMaterial);
    }
    return listMaterial;
}

void CContainer::RefreshContainer() {
    std::vector<engine::Uid> listDrop;
    std::vector<engine::Uid> listAppend;
    // Walks a copy, because OnExecute would erase from m_listUIDs if a call below raised a count
    // change.
    const std::vector<engine::Uid> listWalk = m_listUIDs;
    for (const engine::Uid UID : listWalk) {
        CMaterial* pMaterial = FindMaterial(UID);
        if (!pMaterial) {
            listDrop.push_back(UID);
            continue;
        }
        if (IsSpent(*pMaterial)) {
            Materials().DestroyMaterial(UID, true);
            listDrop.push_back(UID);
            continue;
        }
        if (pMaterial->IsSingleUnit()) {
            // An item of 4 units yields three new items of 1 and keeps 1 itself.
            const int nExtra = pMaterial->nNumber() - 1;
            for (int i = 0; i < nExtra; ++i) {
                if (auto* pUnit = Materials().CreateMaterial(pMaterial->nConfigID(), 1, true))
                    listAppend.push_back(pUnit->UID());
            }
            if (nExtra > 0) pMaterial->SetNum(1, false);
            continue;
        }
        // Stacks of 3, 5 and 2 end as one of 10 in the first place; the other two ids go to
        // listDrop.
        for (const engine::Uid otherUID : listWalk) {
            if (otherUID == UID) continue;
            CMaterial* pOther = FindMaterial(otherUID);
            if (!pOther || pOther->nConfigID() != pMaterial->nConfigID() || pOther->nNumber() == 0) continue;
            // A stack that would pass the largest count stays apart rather than wrap.
            const std::int64_t nSum = std::int64_t{pMaterial->nNumber()} + pOther->nNumber();
            if (nSum > std::numeric_limits<int>::max()) continue;
            pMaterial->SetNum(static_cast<int>(nSum), false);
            Materials().DestroyMaterial(otherUID, true);
            listDrop.push_back(otherUID);
        }
    }
    // New units join after the walk; created with a count of 1, they need no splitting.
    for (const engine::Uid UID : listAppend) {
        if (!Contain(UID)) m_listUIDs.push_back(UID);
    }
    std::erase_if(m_listUIDs, [&](engine::Uid UID) { return Lists(listDrop, UID); });
}

void CContainer::OnExecute(eMSG::EVENT eEvent, int, const engine::Any& sData) {
    if (eEvent != eMSG::Material_ChangeNum) return;
    const auto* pChange = sData.Get<eMSG::sMaterial_ChangeNum>();
    // The event is not addressed to one container, so changes to items listed elsewhere are
    // ignored here.
    if (!pChange || !Contain(pChange->UID)) return;
    CMaterial* pMaterial = FindMaterial(pChange->UID);
    if (pMaterial && pMaterial->nNumber() >= 1) return;
    if (pMaterial) Materials().DestroyMaterial(pChange->UID, true);
    std::erase(m_listUIDs, pChange->UID);
}

engine::Owned<CContainer> CContainerFactory::Create(eContainerTypeEnum, int nOwnerCustomID) {
    auto pContainer = engine::MakeOwned<CContainer>();
    if (!pContainer->Create(nOwnerCustomID)) return nullptr;
    return pContainer;
}
