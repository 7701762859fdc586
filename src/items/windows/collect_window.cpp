/*
 * Shows a loot container beside the player's bag and moves stacks from one to the other. The
 * record kept when the window has opened names the loot container; until then, and after hiding,
 * the handlers that take loot do nothing. Both lists are rebuilt from the containers on each
 * refresh, with the item's UID in every slot, so a press comes back with the UID and the item is
 * looked up afresh. `Take` moves a stack without redrawing, and its callers refresh both sides
 * afterwards and then choose the bag's tab.
 */
#include "items/windows/collect_window.h"

#include <algorithm>
#include <vector>

#include "core/game_system.h"
#include "engine/canvas/controls.h"
#include "items/containers/container_system.h"
#include "items/materials/material_system.h"
#include "items/windows/item_window_kit.h"
#include "items/windows/material_split_item.h"
#include "ui/tips_system.h"
#include "ui/widgets/scroll_list.h"

namespace {

using namespace ItemWindows;
using PointerCallback = CUIMaterialItem::PointerCallback;

// Fills the fields that loot and bag slots share. The receipt is what the pointer callbacks get
// back, so it has to be the UID for them to find the item again.
std::shared_ptr<CUIMaterialItem::sItemData> SlotOf(const CMaterial& item) {
    auto pSlot = std::make_shared<CUIMaterialItem::sItemData>();
    pSlot->receiptID = static_cast<std::uint64_t>(item.UID());
    pSlot->nIdentity = pSlot->receiptID;
    pSlot->nNum = item.nNumber();
    pSlot->szIcon = item.pConfig()->szIcon;
    pSlot->szName = item.pConfig()->Name();
    return pSlot;
}

}  // namespace

bool CUI_Game_Collect::OnLoadWidget() {
    BindClose();
    // The take-all button is optional in the layout; without it single stacks can still be taken.
    if (GetOptionalNode("Bt_TakeAll")) BindButton("Bt_TakeAll", {this, &CUI_Game_Collect::OnClickTakeAll});
    return true;
}

bool CUI_Game_Collect::Take(engine::Uid UID) {
    const CMaterial* pItem = FindMaterial(UID);
    if (!pItem || !m_pCurData) return false;
    // The kind and count are read before the move, so the tip tells of the stack as it lay in the
    // loot, whatever the bag does with it.
    const int nConfigID = pItem->pConfig()->nID;
    const int nNum = pItem->nNumber();
    // Out of the loot first, then into the bag, so the stack is not listed in both containers at
    // once.
    Containers().RemoveMaterialFromContainer(m_pCurData->nCustomID_Drop, eContainerTypeEnum::Drop, UID, true);
    Containers().AddMaterialToContainer(CurrentCharacter(), eContainerTypeEnum::Bag, UID, true);
    if (ITipsSystem* pTips = Systems().tipsSystem.Get()) pTips->ShowDropTips(nConfigID, nNum);
    return true;
}

void CUI_Game_Collect::OnClickTakeAll() {
    if (!m_pCurData) return;
    std::vector<int> listType;
    for (const engine::Uid UID :
         Containers().GetContainerMaterialList(m_pCurData->nCustomID_Drop, eContainerTypeEnum::Drop)) {
        const CMaterial* pItem = FindMaterial(UID);
        // Read before `Take`, after which the pointer is no longer relied on. The 0 for a missing
        // item never reaches the list, because `Take` then returns false.
        const int nType = pItem ? static_cast<int>(pItem->pConfig()->eType) : 0;
        if (Take(UID)) listType.push_back(nType);
    }
    RefreshBag();
    RefreshDrop();
    // Each stack taken turns the bag to its tab, as a click on it would: the bag opens where the last of them went
    // that a tab shows.
    auto* pList = GetPart<CScrollListWithToggle>("ScrollList_Warehouse");
    if (!pList) return;
    // Walks back from the last stack taken. If types 1, 4 and 7 were taken and only 1 and 4 have
    // tabs, 7 is passed over and tab 4 opens; with no match the present tab stays.
    for (auto itType = listType.rbegin(); itType != listType.rend(); ++itType) {
        const bool bHasTab = std::ranges::any_of(
            pList->listToggle, [&](const auto& pToggle) { return pToggle && pToggle->nClassID == *itType; });
        if (bHasTab) return pList->SetActiveToggle(*itType);
    }
}

void CUI_Game_Collect::OnShowEnd(const engine::Any& pData) {
    m_pCurData = pData.Share<sUI_Game_Collect>();
    if (!m_pCurData) return;
    RefreshBag();
    RefreshDrop();
}

void CUI_Game_Collect::RefreshBag() {
    ShowBagGroups(
        *this, Containers().GetContainerMaterialList(CurrentCharacter(), eContainerTypeEnum::Bag), m_dicMaterialToggle,
        {this, &CUI_Game_Collect::OnClickSplitTileCallback}, [this](const CMaterial& item) {
            // Runs once for each bag item that still exists, adding wear and long-press handling
            // to the shared fields.
            auto pSlot = SlotOf(item);
            pSlot->nClassID = static_cast<int>(item.pConfig()->eType);
            pSlot->bShowEndurance = item.HasEndurance();
            pSlot->fEnduranceProgress = EnduranceProgress(item);
            pSlot->onPointerLongPressCallback = PointerCallback(this, &CUI_Game_Collect::OnPointerCallback_Bag);
            // One handler serves both the press and its release and tells them apart by the event
            // type.
            pSlot->onPointerLongPressUpCallback = pSlot->onPointerLongPressCallback;
            return pSlot;
        });
}

void CUI_Game_Collect::RefreshDrop() {
    auto* pList = GetPart<CScrollList>("ScrollList_Drop");
    if (!pList || !m_pCurData) return;
    ScrollListData listSlot;
    for (const engine::Uid UID :
         Containers().GetContainerMaterialList(m_pCurData->nCustomID_Drop, eContainerTypeEnum::Drop)) {
        const CMaterial* pItem = FindMaterial(UID);
        // UIDs whose item is gone get no slot. The button below therefore goes by the slots built,
        // not by the length of the container's list.
        if (!pItem) continue;
        auto pSlot = SlotOf(*pItem);
        pSlot->ReportPresses(PointerCallback(this, &CUI_Game_Collect::OnPointerCallback_Drop));
        listSlot.push_back(std::move(pSlot));
    }
    // With nothing left to take the button shows as spent, rather than answer a press with nothing.
    engine::Node* pTakeAll = GetOptionalNode("Bt_TakeAll");
    if (auto* pButton = pTakeAll ? pTakeAll->Get<engine::Control>() : nullptr)
        pButton->SetInteractable(!listSlot.empty());
    pList->Refresh(listSlot);
}

void CUI_Game_Collect::OnClickSplitTileCallback(int nSubType) {
    PlayClick();
    // The flag must flip before the refresh, which reads it to draw the group open or folded.
    ToggleGroup(m_dicMaterialToggle, nSubType);
    RefreshBag();
}

void CUI_Game_Collect::OnPointerCallback_Bag(eUIPointerCallbackType eType, std::uint64_t UID,
                                             engine::Node* pTransform) {
    const CMaterial* pItem = FindMaterial(engine::Uid{UID});
    if (pItem) FollowLongPress(eType, *pItem->pConfig(), eSide::Left, pTransform);
}

void CUI_Game_Collect::OnPointerCallback_Drop(eUIPointerCallbackType eType, std::uint64_t nReceipt,
                                              engine::Node* pTransform) {
    const engine::Uid UID{nReceipt};
    const CMaterial* pItem = FindMaterial(UID);
    if (!pItem || !m_pCurData) return;
    // Long-press events end here, so holding a slot to read about an item does not take it. Every
    // other event reported for the slot counts as a click.
    if (FollowLongPress(eType, *pItem->pConfig(), eSide::Right, pTransform)) return;
    // The loot tab that follows is picked by the item's type, although the tabs are keyed by the bag's own numbering.
    const int nType = static_cast<int>(pItem->pConfig()->eType);
    PlayClick();
    Take(UID);
    RefreshBag();
    RefreshDrop();
    // The tab is set last, on the list that `RefreshBag` has just filled again.
    if (auto* pList = GetPart<CScrollListWithToggle>("ScrollList_Warehouse")) pList->SetActiveToggle(nType);
}
