/*
 * Lets the player choose the piece of furniture for one point of a rented room, or take the
 * present one away. The rent system holds which piece stands there, and the record from OnShowPre
 * names the room, the point and the kind that fits. UpdateView lists the pieces of that kind and
 * marks the placed one. A choice or a removal moves single units between the point and the bag and
 * then closes the window.
 */
#include "windows/buildings/furniture_window.h"

#include "buildings/staff/rent_system.h"
#include "core/game_system.h"
#include "data/config_loader.h"
#include "data/tables/material_config.h"
#include "items/containers/container_system.h"
#include "items/windows/item_window_kit.h"

namespace {

using namespace ItemWindows;

// May be null, so the callers test it before use.
IRentSystem* Rents() {
    return Systems().rentSystem.Get();
}

}  // namespace

bool CUI_Game_Furniture::OnLoadWidget() {
    BindSilentButton("Bt_Close", {this, &CUI_Game_Furniture::OnClickClose});
    m_onEscapeCallback.Add(this, &CUI_Game_Furniture::OnClickClose);
    BindSilentButton("Bt_Delete", {this, &CUI_Game_Furniture::OnClickDelete});
    return true;
}

void CUI_Game_Furniture::OnShowPre(const engine::Any& pData) {
    KeepRecord(pData);
    UpdateView();
}

// 0 stands for an empty point, and also for a missing record or rent system, so callers can treat
// these cases alike.
int CUI_Game_Furniture::Placed() const {
    IRentSystem* pRents = Rents();
    if (!m_pCurData || !pRents) return 0;
    return pRents->GetFurnitureID(m_pCurData->nRentID, m_pCurData->nPointID);
}

void CUI_Game_Furniture::UpdateView() {
    if (!m_pCurData) return;
    const int nPlaced = Placed();
    SetNodeActive("Bt_Delete", nPlaced != 0);
    ScrollListData listRow;
    // Lists the whole kind from the table, including pieces the player does not own.
    for (const auto& pFurniture : Table<CFurnitureConfigLoader>().GetConfigListByEnum(m_pCurData->nFurnitureEnum)) {
        auto pRow = std::make_shared<CUIMaterialItem::sItemData>();
        const bool bPlaced = pFurniture->nID == nPlaced;
        pRow->nIdentity = static_cast<std::uint64_t>(pFurniture->nID);
        pRow->receiptID = static_cast<std::uint64_t>(pFurniture->nID);
        pRow->nNum = BagCount(pFurniture->nID);
        pRow->szName = pFurniture->Name();
        pRow->szIcon = pFurniture->szIcon;
        pRow->bSelect = bPlaced;
        // Only a piece that is neither placed nor in the bag is faded. The placed one stays clear
        // even with a bag count of 0, as its single unit may be the one standing in the room.
        pRow->bFade = !bPlaced && pRow->nNum == 0;
        const CUIMaterialItem::PointerCallback onPointer{this, &CUI_Game_Furniture::OnWarehouseItemPointerCallback};
        pRow->ReportPresses(onPointer);
        listRow.push_back(std::move(pRow));
    }
    if (auto* pList = GetPart<CScrollList>("ScrollList_Furniture")) pList->Refresh(listRow);
    // The list also holds unowned pieces, so this shows only when the table has none of this kind
    // and the point is empty.
    SetNodeActive("Panel_Empty", listRow.empty() && nPlaced == 0);
}

void CUI_Game_Furniture::OnWarehouseItemPointerCallback(eUIPointerCallbackType eType, std::uint64_t nReceiptID,
                                                        engine::Node* pTransform) {
    const int nItemID = static_cast<int>(nReceiptID);
    const auto pConfig = ConfigOf(nItemID);
    if (!pConfig) return;
    if (FollowLongPress(eType, *pConfig, eSide::Left, pTransform)) return;

    PlayClick();
    IRentSystem* pRents = Rents();
    // A piece that is not in the bag cannot be placed, so a click on a faded row ends here.
    if (!m_pCurData || !pRents || BagCount(nItemID) < 1) return;
    const int nOld = Placed();
    // Choosing the piece that already stands there changes nothing and leaves the window open,
    // even if the bag holds another one.
    if (nOld == nItemID) return;
    // The old piece goes back to the bag before the new one is set, as SetFurnitureID is given
    // only the new ID and the old one would otherwise not be returned.
    if (nOld != 0) {
        pRents->RemoveFurnitureID(m_pCurData->nRentID, m_pCurData->nPointID);
        ReturnToBag(nOld);
    }
    pRents->SetFurnitureID(m_pCurData->nRentID, m_pCurData->nPointID, nItemID);
    Containers().RemoveMaterialFromContainer(CurrentCharacter(), eContainerTypeEnum::Bag, nItemID, 1, true);
    Hide();
}

void CUI_Game_Furniture::OnClickDelete() {
    PlayClick();
    IRentSystem* pRents = Rents();
    const int nOld = Placed();
    // Placed() gives 0 without a record, so this test also guards the use of the record below.
    if (!pRents || nOld == 0) return;
    pRents->RemoveFurnitureID(m_pCurData->nRentID, m_pCurData->nPointID);
    ReturnToBag(nOld);
    Hide();
}

void CUI_Game_Furniture::ReturnToBag(int nItemID) {
    Containers().AddMaterialToContainer(CurrentCharacter(), eContainerTypeEnum::Bag, nItemID, 1, true);
    // The unit is in the bag by now; a missing config only leaves out the message.
    if (const auto pConfig = ConfigOf(nItemID)) TellReceived(*pConfig, 1);
}

void CUI_Game_Furniture::OnClickClose() {
    PlayClick();
    Hide();
}
