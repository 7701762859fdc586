/*
 * Lists the baits the opener offers, each with its count in the current character's bag, and turns
 * a tap into a running hunt. Each row carries its bait id as the receipt, which comes back to the
 * selection handler. The handler asks the hunt system whether the trap already has a hunt, and
 * only for an empty one takes a piece from the bag.
 */
#include "windows/world/hunt_select_item_window.h"

#include "buildings/staff/hunt_system.h"
#include "core/game_system.h"
#include "data/language_mgr.h"
#include "data/text_ids.h"
#include "engine/scene/schema.h"
#include "items/containers/container_kind.h"
#include "items/containers/container_system.h"
#include "items/windows/item_window_kit.h"
#include "items/windows/refit_select_window.h"
#include "world/clock/clock_system.h"

namespace {

// Gives 0 when there is no container system, so callers need no null test of their own.
int HeldCount(int nBaitID) {
    const IContainerSystem* pContainers = Systems().containerSystem.Get();
    return pContainers ? pContainers->GetMaterialNumInContainer(ItemWindows::CurrentCharacter(),
                                                                eContainerTypeEnum::Bag, nBaitID)
                       : 0;
}

}  // namespace

void CUI_Game_HuntSelectItem::UpdateView() {
    auto* pList = GetPart<CScrollList>("ScrollList_Bait");
    if (!m_pCurData || !pList) return;
    ScrollListData listRow;
    for (const int nBaitID : m_pCurData->listBaitID) {
        const auto pConfig = ItemWindows::ConfigOf(nBaitID);
        // An id without a config gets no row. A bait with a count of 0 still does, and its tap is
        // turned down in OnSelectCallback if the trap is empty.
        if (!pConfig) continue;
        auto pRow = std::make_shared<CUIHuntSelectItem::sNodeData>();
        pRow->receiptID = static_cast<std::uint64_t>(nBaitID);
        pRow->nIdentity = pRow->receiptID;
        pRow->szIcon = pConfig->szIcon;
        pRow->szName = pConfig->Name();
        pRow->szNumDesc = Tr(Texts::kInTheBag, HeldCount(nBaitID));
        pRow->onClickCallback = {this, &CUI_Game_HuntSelectItem::OnSelectCallback};
        listRow.push_back(std::move(pRow));
    }
    pList->Refresh(listRow);
}

void CUI_Game_HuntSelectItem::OnSelectCallback(std::uint64_t nReceipt) {
    const int nBaitID = static_cast<int>(nReceipt);
    ItemWindows::PlayClick();
    const auto pData = m_pCurData;
    IHuntSystem* pHunts = Systems().huntSystem.Get();
    const IClockSystem* pClock = Systems().clockSystem.Get();
    if (!pData || !pHunts || !pClock) return;
    sHuntData hunt;
    if (!pHunts->GetHuntData(pData->nHuntID, hunt)) {
        // This also ends the call when the container system is missing, as HeldCount gives 0 then,
        // so the next statement can dereference it. The picker stays open.
        if (HeldCount(nBaitID) < 1) return;
        Systems().containerSystem->RemoveMaterialFromContainer(ItemWindows::CurrentCharacter(), eContainerTypeEnum::Bag,
                                                               nBaitID, 1, true);
        pHunts->AddHunt(pData->nHuntID, nBaitID, pClock->GetGameTimeReal().seconds());
    }
    if (pData->onSuccCallback) pData->onSuccCallback();
    Hide();
}

void CUIHuntSelectItem::Describe(engine::Schema<CUIHuntSelectItem>& schema) {
    schema.Inherit<CUIRefitSelectItem>();
}
