/*
 * Previews what an item yields when taken apart, then carries it out for one unit or the whole
 * stack. `OnShowPre` keeps the record and lists the table's yields for one unit merged with the
 * parts fitted to the item. `Dismantle` looks the item up again, puts yields and parts into the
 * owner's bag, lowers the stack, and only then runs the opener's callback and hides the window.
 * Both go through `Dismantlable`, so an item that has gone, is used up or has no table row is left
 * alone.
 */
#include "items/windows/dismantle_window.h"

#include "data/language_mgr.h"
#include "data/tables/crafting_config.h"
#include "engine/canvas/text.h"
#include "items/containers/container_system.h"
#include "items/materials/material_system.h"
#include "items/refits/refit_system.h"
#include "items/windows/item_window_kit.h"

namespace {

using namespace ItemWindows;
constexpr int kTextDismantle = 5101;

/// The item to take apart, while it has units and a row in the dismantle table.
CMaterial* Dismantlable(const sUI_Game_Dismantle* pData) {
    CMaterial* pItem = pData ? FindMaterial(pData->uMaterialUID) : nullptr;
    if (!pItem || pItem->nNumber() == 0) return nullptr;
    // The row is only tested for here. Callers fetch it again without a null check, relying on
    // this result.
    return Table<CDismantleConfigLoader>().GetConfig(pItem->nConfigID()) ? pItem : nullptr;
}

}  // namespace

bool CUI_Game_Dismantle::OnLoadWidget() {
    BindClose();
    BindSilentButton("Bt_Confirm", {this, &CUI_Game_Dismantle::OnClickConfirm});
    BindSilentButton("Bt_ConfirmAll", {this, &CUI_Game_Dismantle::OnClickConfirmAll});
    return true;
}

void CUI_Game_Dismantle::OnShowPre(const engine::Any& pData) {
    m_pCurData = pData.Share<sUI_Game_Dismantle>();
    const CMaterial* pItem = Dismantlable(m_pCurData.get());
    if (!pItem) return;
    // A copy, because the next line adds to it and the shared table must not change.
    auto dicYield = Table<CDismantleConfigLoader>().GetConfig(pItem->nConfigID())->dicMaterial;
    // Each fitted part adds one to its material: a yield of 2 of material 7 and one fitted part 7
    // show as 3. A part the table does not list starts from 0 and shows as 1.
    for (const int nPart : Systems().refitSystem->GetRefitMaterialList(pItem->UID())) ++dicYield[nPart];
    ScrollListData listSlot;
    for (const auto& [nMaterialID, nNum] : dicYield) {
        const auto pConfig = ConfigOf(nMaterialID);
        if (!pConfig) continue;
        auto pSlot = std::make_shared<CUIMaterialItem::sItemData>();
        pSlot->nNum = nNum;
        pSlot->szIcon = pConfig->szIcon;
        // The yields are not items yet and have no UID, so the slot carries the material ID, which
        // `OnItemPointerCallback` turns back into a table row.
        pSlot->receiptID = static_cast<std::uint64_t>(nMaterialID);
        pSlot->onPointerDownCallback = {this, &CUI_Game_Dismantle::OnItemPointerCallback};
        pSlot->onPointerUpCallback = pSlot->onPointerDownCallback;
        listSlot.push_back(std::move(pSlot));
    }
    if (auto* pList = GetPart<CScrollList>("ScrollList_Target")) pList->Refresh(listSlot);
    SetButtonLabel(GetNode("Bt_Confirm"), Tr(kTextDismantle, 1));
    // For a single unit both buttons would do the same, so the second one shows only from two
    // units up. The labels are given the number of units each button takes apart: 1 and 5 for a
    // stack of 5.
    SetNodeActive("Bt_ConfirmAll", pItem->nNumber() > 1);
    SetButtonLabel(GetNode("Bt_ConfirmAll"), Tr(kTextDismantle, pItem->nNumber()));
}

void CUI_Game_Dismantle::OnItemPointerCallback(eUIPointerCallbackType eType, std::uint64_t nMaterialID,
                                               engine::Node* pTransform) {
    const auto pConfig = ConfigOf(static_cast<int>(nMaterialID));
    if (!pConfig) return;
    if (eType == eUIPointerCallbackType::PointerDown) ShowDetail(*pConfig, eSide::Right, pTransform);
    if (eType == eUIPointerCallbackType::PointerUp) HideDetail();
}

void CUI_Game_Dismantle::Dismantle(bool bWholeStack) {
    // Checked anew, since the item may have changed or gone while the window stood open.
    CMaterial* pItem = Dismantlable(m_pCurData.get());
    if (!pItem) return;
    // This second owner keeps the record and its callback alive to the end of the method, even if
    // the member is reset or replaced on the way.
    const auto pData = m_pCurData;
    const engine::Uid UID = pItem->UID();
    // Read before the stack is lowered below. It scales the table's yields only; the fitted parts
    // do not depend on it.
    const int nUnits = bWholeStack ? pItem->nNumber() : 1;
    for (const auto& [nMaterialID, nNum] : Table<CDismantleConfigLoader>().GetConfig(pItem->nConfigID())->dicMaterial) {
        const auto pConfig = ConfigOf(nMaterialID);
        if (!pConfig) continue;
        const int nYield = inte(nNum) * nUnits;
        Containers().AddMaterialToContainer(pData->nOwnerCustomID, eContainerTypeEnum::Bag, nMaterialID, nYield, true);
        TellReceived(*pConfig, nYield);
    }
    IRefitSystem& refits = *Systems().refitSystem;
    // The parts belong to the item's UID, not to its units, so they come off once however many
    // units go. This has to precede the drop in count, after which the UID may no longer stand for
    // an item.
    for (const int nPart : refits.GetRefitMaterialList(UID)) {
        const auto pConfig = ConfigOf(nPart);
        if (!pConfig) continue;
        // Taken off the item before it is put into the bag, so the part is not fitted and carried
        // at once.
        refits.RemoveRefit(UID, nPart);
        Containers().AddMaterialToContainer(pData->nOwnerCustomID, eContainerTypeEnum::Bag, nPart, 1, true);
        TellReceived(*pConfig, 1);
    }
    // The Bag destroys the item inside this call once it is empty.
    pItem->SetNum(bWholeStack ? 0 : pItem->nNumber() - 1, true);
    // `pItem` may be dangling from here on and must not be used. The callback runs after all the
    // changes, so an opener that redraws in it sees the new contents.
    if (pData->onDismantleCallback) pData->onDismantleCallback();
    Hide();
}
