/*
 * Runs a stall through two windows: a counter where goods from the bag are queued for sale, and a
 * takings window that pays for what was sold. Queued goods leave the bag at once and come back to
 * it only when the player takes the entry back. Sold goods are read from the building's output
 * list; the counter looks there on opening and shows the takings window when it finds something.
 * The queue, the output and the selling state stay with the building system, and both windows ask
 * it again on each draw and click. The stall's worker matters twice: selling cannot be started
 * here without one, and a talent of theirs can change the price paid.
 */
#include "windows/buildings/sale_windows.h"

#include <cmath>
#include <cstdint>

#include <fmt/format.h>

#include "buildings/building_system.h"
#include "buildings/kinds/worker_bonus.h"
#include "buildings/staff/worker_system.h"
#include "core/game_system.h"
#include "data/config_loader.h"
#include "data/language_mgr.h"
#include "data/tables/building_config.h"
#include "data/tables/material_config.h"
#include "data/tables/talent_config.h"
#include "data/tables/unit_config.h"
#include "data/text_ids.h"
#include "engine/base/check.h"
#include "engine/base/strings.h"
#include "engine/canvas/controls.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/scene/schema.h"
#include "items/containers/container_system.h"
#include "items/windows/item_window_kit.h"
#include "items/windows/item_window_records.h"
#include "presentation/audio_mgr.h"
#include "ui/tips_system.h"
#include "ui/ui_mgr.h"
#include "windows/buildings/building_window_kit.h"

namespace {

using namespace BuildingWindows;
using namespace ItemWindows;

constexpr int kTextIdle = 1933;  ///< And 1934 while it sells.
constexpr int kTextTakeBackTitle = 1941;
constexpr int kTextTakeBack = 1942;
constexpr int kTextStallNotOpen = 1946;
constexpr std::string_view kSoundTrade = "sound_ui_jiaoyi.mp3";

}  // namespace

void CUIBuildingSaleEarnItem::Describe(engine::Schema<CUIBuildingSaleEarnItem>& schema) {
    schema.Field("m_pLb_Name", &CUIBuildingSaleEarnItem::m_pLb_Name);
    schema.Field("m_pLb_Num", &CUIBuildingSaleEarnItem::m_pLb_Num);
}

// The row shows finished strings: the count behind the name and the plus sign before the coins
// were added in OnShowPre.
void CUIBuildingSaleEarnItem::OnRefresh(const engine::Any& data) {
    const auto* pData = data.Get<sItemData>();
    if (!SHELTER_CHECK(pData)) return;
    if (m_pLb_Name) m_pLb_Name->SetText(pData->szName);
    if (m_pLb_Num) m_pLb_Num->SetText(pData->szNum);
}

bool CUI_Game_BuildingSaleEarn::OnLoadWidget() {
    BindSilentButton("Bt_Confirm", {this, &CUI_Game_BuildingSaleEarn::OnClickConfirm});
    return true;
}

void CUI_Game_BuildingSaleEarn::DrawPercent() {
    // Reset first, so the factor of an earlier opening cannot carry over to a stall without a
    // worker or a fitting talent.
    m_fPercent = 1.0f;
    const CWorker* pWorker = m_pCurData ? WorkerOf(FirstWorkerID(m_pCurData->nBuildingID)) : nullptr;
    if (!pWorker) return;
    // A later talent of the kind replaces what an earlier one gave.
    ForEachTalent(*pWorker, sTalentConfig::eOperatePropertyEnum::BuildingSale_Price,
                  [this](const sTalentConfig& talent) {
                      // A percentage of 25 becomes the factor 1.25. A talent that yields no
                      // percentage leaves the factor as it stands.
                      if (const auto nDrawn = DrawTalentPercent(talent))
                          m_fPercent = static_cast<float>(*nDrawn + 100) / 100.0f;
                  });
}

void CUI_Game_BuildingSaleEarn::OnShowPre(const engine::Any& pData) {
    m_pCurData = pData.Share<sUI_Game_BuildingSaleEarn>();
    // Needs the record stored above, since it finds the worker through it, and must come before
    // the rows, which multiply by the factor. OnClickConfirm uses the same factor again instead of
    // drawing a new one.
    DrawPercent();
    const IBuildingSystem* pBuildings = Buildings();
    ScrollListData listRow;
    std::int64_t nTotal = 0;
    // Without a building system or a record the list is empty, and the window shows no rows and a
    // total of +0.
    const auto listOutput = pBuildings && m_pCurData ? pBuildings->GetWorkingOutputDataList(m_pCurData->nBuildingID)
                                                     : std::vector<sBuildingOutputData>{};
    for (const sBuildingOutputData& output : listOutput) {
        const auto pSale = FindConfig<sBuildingSaleConfig>(output.nConfigID);
        const auto pItem = ConfigOf(output.nConfigID);
        if (!pSale || !pItem) continue;
        // Rounds down for each stack, not for the total. With a factor of 1.25 and a price of 7,
        // two pieces make 17.5 and count as 17, so two such stacks come to 34 and not 35.
        const int nCoins =
            engine::FloorToInt(m_fPercent * static_cast<float>(pSale->nPrice) * static_cast<float>(output.nNum));
        nTotal += nCoins;
        auto pRow = std::make_shared<CUIBuildingSaleEarnItem::sItemData>();
        // The position among the rows shown serves as identity, so two stacks of the same goods
        // remain separate rows.
        pRow->nIdentity = static_cast<std::uint64_t>(listRow.size());
        pRow->szName = fmt::format("{}x{}", pItem->Name(), output.nNum);
        pRow->szNum = fmt::format("+{}", nCoins);
        listRow.push_back(std::move(pRow));
    }
    if (auto* pList = GetPart<CScrollList>("ScrollList_Pay")) pList->Refresh(listRow);
    SetNodeText("Lb_Total", Tr(kTextTotal, fmt::format("+{}", nTotal)));
}

void CUI_Game_BuildingSaleEarn::OnClickConfirm() {
    IBuildingSystem* pBuildings = Buildings();
    const int nBuildingID = m_pCurData ? m_pCurData->nBuildingID : 0;
    // The conditional yields a vector of this call's own, so removing entries from the building
    // below does not disturb the loop. The indices, however, are used on the building's list as
    // well and have to fit both.
    const auto listOutput =
        pBuildings ? pBuildings->GetWorkingOutputDataList(nBuildingID) : std::vector<sBuildingOutputData>{};
    std::int64_t nSum = 0;
    // From the last, so that a removal leaves the entries still to come where they are.
    for (int nIndex = static_cast<int>(listOutput.size()) - 1; nIndex >= 0; --nIndex) {
        const sBuildingOutputData& output = listOutput[static_cast<std::size_t>(nIndex)];
        const auto pSale = FindConfig<sBuildingSaleConfig>(output.nConfigID);
        // An entry without a sale row has no price, so it is neither paid nor removed.
        if (!pSale) continue;
        const std::int64_t nValue = static_cast<std::int64_t>(output.nNum) * pSale->nPrice;
        const int nCoins = engine::FloorToInt(m_fPercent * static_cast<float>(nValue));
        Containers().AddZCoinNum(CurrentCharacter(), nCoins);
        // Removes the whole stack in the same step that pays for it, so it cannot be paid again at
        // the next opening. pBuildings needs no test here: without it the list is empty and the
        // loop never runs.
        pBuildings->RemoveWorkingOutputData(nBuildingID, nIndex, output.nNum);
        nSum += nCoins;
    }
    // The tip only reports; the coins are already in the purse, so a missing tips system costs
    // nothing but the message.
    if (ITipsSystem* pTips = Systems().tipsSystem.Get())
        pTips->ShowFlowTips(eTipsUrgentType::Normal, Tr(kTextTakingsReceived, nSum));
    PlaySound2D(kSoundTrade);
    Hide();
}

void CUIBuildingSaleItem::Describe(engine::Schema<CUIBuildingSaleItem>& schema) {
    schema.Field("m_pLb_Name", &CUIBuildingSaleItem::m_pLb_Name);
    schema.Field("m_pImg_Icon", &CUIBuildingSaleItem::m_pImg_Icon);
    schema.Field("m_pLb_Num", &CUIBuildingSaleItem::m_pLb_Num);
    schema.Field("m_pBt_Select", &CUIBuildingSaleItem::m_pBt_Select);
    schema.Field("m_pLb_Price", &CUIBuildingSaleItem::m_pLb_Price);
}

void CUIBuildingSaleItem::OnInit() {
    // Bound once here and not in OnRefresh, which runs again with new data and would add another
    // handler each time, making one click count several times.
    if (m_pBt_Select) m_pBt_Select->onClick.Add({this, &CUIBuildingSaleItem::OnClickCallback});
}

void CUIBuildingSaleItem::OnRefresh(const engine::Any& data) {
    // Kept beyond the redraw because a later click needs the entry's index and callback.
    m_pData = data.Share<sItemData>();
    if (!SHELTER_CHECK(m_pData)) return;
    if (m_pLb_Name) m_pLb_Name->SetText(m_pData->szName);
    // A count of 0 is shown as an empty label instead of the digit.
    if (m_pLb_Num) m_pLb_Num->SetText(m_pData->nNum == 0 ? std::string() : fmt::format("{}", m_pData->nNum));
    if (m_pLb_Price) m_pLb_Price->SetText(fmt::format("x{}", m_pData->nPrice));
    // The icon's whole node is switched off when no sprite could be shown, and on again once one
    // can.
    if (engine::Image* pIcon = m_pImg_Icon.Get()) pIcon->GetNode().SetActive(ShowSprite(pIcon, m_pData->szIcon));
}

void CUIBuildingSaleItem::OnClickCallback() {
    // The local copy keeps the data, and the callback stored in it, alive while the callback runs,
    // even if that redraws the list and replaces m_pData.
    const auto pData = m_pData;
    if (pData && pData->onClickCallback) pData->onClickCallback(pData->nReceiptID);
}

bool CUI_Game_BuildingSale::OnLoadWidget() {
    BindSilentButton("Bt_Close", {this, &CUI_Game_BuildingSale::OnClickClose});
    m_onEscapeCallback.Add(this, &CUI_Game_BuildingSale::OnClickClose);
    BindSilentButton("Bt_Worker", {this, &CUI_Game_BuildingSale::OnClickWorker});
    // Start and stop share one handler, which asks IsWorking() for the direction instead of
    // relying on which button was pressed.
    BindSilentButton("Bt_Start", {this, &CUI_Game_BuildingSale::OnClickConfirm});
    BindSilentButton("Bt_Stop", {this, &CUI_Game_BuildingSale::OnClickConfirm});
    return true;
}

void CUI_Game_BuildingSale::OnShowPre(const engine::Any& pData) {
    m_pCurData = pData.Share<sUI_Game_BuildingSale>();
    if (!m_pCurData) return;
    if (const auto pBuilding = BuildingRow(BuildingID()))
        SetNodeText("Lb_BuildingDesc", TableText(pBuilding->nStringDesc, pBuilding->szStringDesc));
    UpdateView();
    const IBuildingSystem* pBuildings = Buildings();
    // Comes after the counter is drawn, so the takings open over a finished view. An empty output
    // list opens nothing.
    if (pBuildings && !pBuildings->GetWorkingOutputDataList(BuildingID()).empty()) {
        ShowWnd(eUIWnd::UI_Game_BuildingSaleEarn, sUI_Game_BuildingSaleEarn{.nBuildingID = BuildingID()});
    }
}

bool CUI_Game_BuildingSale::IsWorking() const {
    const IBuildingSystem* pBuildings = Buildings();
    return pBuildings && pBuildings->IsWorking(BuildingID());
}

// Counts the entries, not the pieces in them: one entry of 20 pieces takes one slot. Without a
// building system the queue counts as empty.
int CUI_Game_BuildingSale::QueueCount() const {
    const IBuildingSystem* pBuildings = Buildings();
    return pBuildings ? static_cast<int>(pBuildings->GetWorkingInputDataList(BuildingID()).size()) : 0;
}

void CUI_Game_BuildingSale::UpdateView() {
    RefreshWarehouse();
    RefreshSale();
}

// Walks the whole sale table and keeps the rows whose nEnum matches the one this window was opened
// with, so the list follows the table's order and not the bag's.
void CUI_Game_BuildingSale::RefreshWarehouse() {
    if (!m_pCurData) return;
    ScrollListData listRow;
    for (const auto& pSale : Table<CBuildingSaleConfigLoader>().GetAllConfig()) {
        if (pSale->nEnum != m_pCurData->nEnum) continue;
        const auto pItem = ConfigOf(pSale->nMaterialID);
        const int nNum = BagCount(pSale->nMaterialID);
        if (!pItem || nNum < 1) continue;
        auto pRow = std::make_shared<CUIMaterialItem::sItemData>();
        // The material's ID marks the row, so it remains the same row when its count changes. As
        // receiptID it comes back to OnWarehouseItemPointerCallback, which has nothing else to
        // tell the goods by.
        pRow->nIdentity = static_cast<std::uint64_t>(pSale->nMaterialID);
        pRow->receiptID = static_cast<std::uint64_t>(pSale->nMaterialID);
        pRow->nNum = nNum;
        pRow->szIcon = pItem->szIcon;
        pRow->szName = pItem->Name();
        const CUIMaterialItem::PointerCallback onPointer{this, &CUI_Game_BuildingSale::OnWarehouseItemPointerCallback};
        pRow->ReportPresses(onPointer);
        listRow.push_back(std::move(pRow));
    }
    if (auto* pList = GetPart<CScrollList>("ScrollList_Warehouse")) pList->Refresh(listRow);
}

void CUI_Game_BuildingSale::RefreshSale() {
    const IBuildingSystem* pBuildings = Buildings();
    if (!m_pCurData || !pBuildings || !BuildingRow(BuildingID())) return;
    DrawWorkerSlot(*this, FirstWorkerID(BuildingID()));
    const bool bWorking = IsWorking();
    // The two texts have neighbouring IDs, so adding 1 to kTextIdle gives the selling one; they
    // have to stay next to each other.
    SetNodeText("Lb_State", Tr(kTextIdle + (bWorking ? 1 : 0)));

    const auto listInput = pBuildings->GetWorkingInputDataList(BuildingID());
    ScrollListData listRow;
    for (std::size_t i = 0; i < listInput.size(); ++i) {
        const auto pSale = FindConfig<sBuildingSaleConfig>(listInput[i].nConfigID);
        const auto pItem = ConfigOf(listInput[i].nConfigID);
        if (!pSale || !pItem) continue;
        auto pRow = std::make_shared<CUIBuildingSaleItem::sItemData>();
        // Uses the place in the building's queue and not the row's place in the list. If entry 1
        // of three is skipped for want of a table row, the rows carry 0 and 2, and a click still
        // reaches the right entry.
        pRow->nIdentity = i;
        pRow->nReceiptID = static_cast<int>(i);
        pRow->nNum = listInput[i].nNum;
        pRow->nPrice = pSale->nPrice;
        pRow->szIcon = pItem->szIcon;
        pRow->szName = pItem->Name();
        const engine::Callback<int> onClick{this, &CUI_Game_BuildingSale::OnClickSaleItemCallback};
        pRow->onClickCallback = [onClick](int nIndex) { onClick(nIndex); };
        listRow.push_back(std::move(pRow));
    }
    if (auto* pList = GetPart<CScrollList>("ScrollList_Sale")) {
        // Set before Refresh, so that this draw already goes by the stall's present slot count.
        pList->fillNum = pBuildings->GetWorkingSlotNum(BuildingID());
        pList->Refresh(listRow);
    }

    engine::Node* pStart = GetNode("Bt_Start");
    engine::Node* pStop = GetNode("Bt_Stop");
    if (pStart && pStop) {
        pStart->SetActive(!bWorking);
        pStop->SetActive(bWorking);
    }
    // A bar left over from another stall or an earlier sale would mislead.
    const bool bShowProgress = bWorking && !listInput.empty();
    if (auto* pSlider = GetPart<engine::Slider>("Slider_Progress")) {
        // Progress is read from the front entry alone. The test for an empty queue has to come
        // before front(), which needs at least one element.
        pSlider->SetValue(bShowProgress ? listInput.front().fProgress : 0);
    }
}

void CUI_Game_BuildingSale::OnWarehouseItemPointerCallback(eUIPointerCallbackType eType, std::uint64_t nReceiptID,
                                                           engine::Node* pTransform) {
    const int nItemID = static_cast<int>(nReceiptID);
    const auto pItem = ConfigOf(nItemID);
    if (!pItem) return;
    // A press that the long press detail has taken must end here, or it would go on to open the
    // count picker too.
    if (FollowLongPress(eType, *pItem, eSide::Left, pTransform)) return;

    PlayClick();
    const IBuildingSystem* pBuildings = Buildings();
    if (!pBuildings) return;
    // Sold goods not yet paid out still take up slots. With 5 slots, 3 queued entries and 2 sold
    // ones the stall is full, and a further entry is refused.
    const int nTaken = QueueCount() + static_cast<int>(pBuildings->GetWorkingOutputDataList(BuildingID()).size());
    if (nTaken >= pBuildings->GetWorkingSlotNum(BuildingID())) return TellError(kTextSlotsFull);
    const int nInBag = BagCount(nItemID);
    if (nInBag < 1) return;
    // The picker gets the bag's count as its upper limit and the goods' ID as retData, which the
    // callback receives back as receiptObj.
    const engine::Callback<const engine::Any&, int> onPicked{this, &CUI_Game_BuildingSale::OnAddPickNumberCallback};
    ShowWnd(eUIWnd::UI_Game_PickNumber,
            sUI_Game_PickNumber{.szIcon = pItem->szIcon,
                                .szName = pItem->Name(),
                                .szButtonText = Tr(Texts::kOK),
                                .nMaxNum = nInBag,
                                .retData = nItemID,
                                .callback = [onPicked](const engine::Any& ret, int nNum) { onPicked(ret, nNum); }});
}

void CUI_Game_BuildingSale::OnAddPickNumberCallback(const engine::Any& receiptObj, int nNum) {
    IBuildingSystem* pBuildings = Buildings();
    const int* pItemID = receiptObj.Get<int>();
    if (!m_pCurData || !pBuildings || !pItemID) return;
    // The bag is counted again, because its content may differ from when the picker opened: asking
    // for 10 with 7 left queues 7. A result of zero or less ends the call below.
    const int nCount = std::min(nNum, BagCount(*pItemID));
    if (nCount <= 0) return;
    if (QueueCount() >= pBuildings->GetWorkingSlotNum(BuildingID())) return TellError(kTextSlotsFull);
    // The refusals all stand above this line, so goods leave the bag only when they are about to
    // be queued.
    Containers().RemoveMaterialFromContainer(CurrentCharacter(), eContainerTypeEnum::Bag, *pItemID, nCount, true);
    pBuildings->AddWorkingInputData(BuildingID(), *pItemID, nCount, -1);
    UpdateView();
}

void CUI_Game_BuildingSale::OnClickSaleItemCallback(int nReceiptID) {
    PlayClick();
    const IBuildingSystem* pBuildings = Buildings();
    ITipsSystem* pTips = Systems().tipsSystem.Get();
    // An index without a valid entry raises no question. The index travels along as the last
    // argument below and comes back to OnCancelInputCallback as obj.
    if (!pBuildings || !pTips || !pBuildings->GetWorkingInputData(BuildingID(), nReceiptID).bIsValid) return;
    pTips->ShowWndTips(eTipsUrgentType::Normal, Tr(kTextTakeBackTitle), Tr(kTextTakeBack),
                       {this, &CUI_Game_BuildingSale::OnCancelInputCallback}, nullptr, nReceiptID);
}

void CUI_Game_BuildingSale::OnCancelInputCallback(const engine::Any& obj) {
    IBuildingSystem* pBuildings = Buildings();
    const int* pIndex = obj.Get<int>();
    if (!m_pCurData || !pBuildings || !pIndex) return;
    // Read again when the answer arrives, so the number returned is what the entry holds now. It
    // is kept as a copy, which remains usable after the entry is removed.
    const sBuildingInputData entry = pBuildings->GetWorkingInputData(BuildingID(), *pIndex);
    const auto pItem = entry.bIsValid ? ConfigOf(entry.nConfigID) : nullptr;
    // Goods without an item row stay in the queue, as nothing has been moved yet.
    if (!pItem) return;
    Containers().AddMaterialToContainer(CurrentCharacter(), eContainerTypeEnum::Bag, entry.nConfigID, entry.nNum, true);
    TellReceived(*pItem, entry.nNum);
    // Takes out the full count that was just put into the bag, so no pieces are doubled or lost.
    // The redraw after it gives the remaining rows their new indices.
    pBuildings->RemoveWorkingInputData(BuildingID(), *pIndex, entry.nNum);
    UpdateView();
}

void CUI_Game_BuildingSale::OnClickWorker() {
    PlayClick();
    if (IsWorking()) return TellNormal(kTextNoChangeWhileSelling);
    OpenWorkerPicker(*this, BuildingID(), false, {this, &CUI_Game_BuildingSale::OnSelectWorkerCallback},
                     {this, &CUI_Game_BuildingSale::OnRemoveWorkerCallback});
}

void CUI_Game_BuildingSale::OnSelectWorkerCallback(int nWorkerID) {
    // Selling is checked again here and not only in OnClickWorker, because the choice arrives some
    // time after the picker was opened.
    if (!m_pCurData || IsWorking() || !WorkerOf(nWorkerID)) return;
    ReplaceWorkers(BuildingID(), nWorkerID);
    UpdateView();
}

void CUI_Game_BuildingSale::OnRemoveWorkerCallback() {
    // The order of the tests matters: RemoveFirstWorker acts on the building, so it may run only
    // once the record and the idle state are certain. The redraw follows only if someone was
    // removed.
    if (m_pCurData && !IsWorking() && RemoveFirstWorker(BuildingID())) UpdateView();
}

void CUI_Game_BuildingSale::OnClickConfirm() {
    PlayClick();
    IBuildingSystem* pBuildings = Buildings();
    if (!m_pCurData || !pBuildings) return;
    if (IsWorking()) {
        pBuildings->StopWorking(BuildingID());
    } else {
        // The queue is checked before the shopkeeper, so a stall that lacks both tells the player
        // about the missing goods first.
        if (QueueCount() == 0) return TellError(kTextNothingQueued);
        if (FirstWorkerID(BuildingID()) == 0) return TellError(kTextNoShopkeeper);
        pBuildings->StartWorking(BuildingID());
    }
    // Swaps the start and stop buttons and brings the state text and the progress up to date.
    RefreshSale();
}

void CUI_Game_BuildingSale::OnClickClose() {
    PlayClick();
    ITipsSystem* pTips = Systems().tipsSystem.Get();
    // The question is meant for a stall that was prepared but not started: a shopkeeper with an
    // empty queue is enough, and so are queued goods without a shopkeeper.
    const bool bIdleAndEmpty = FirstWorkerID(BuildingID()) == 0 && QueueCount() == 0;
    // Without a tips system there is nobody to ask, so the window closes directly instead of
    // becoming impossible to leave.
    if (IsWorking() || bIdleAndEmpty || !pTips) return Hide();
    pTips->ShowWndTips(eTipsUrgentType::Warning, Tr(kTextStallNotOpen), Tr(kTextLeaveClosed),
                       {this, &CUI_Game_BuildingSale::OnExClose});
}

void CUI_Game_BuildingSale::OnExClose(const engine::Any& /*obj*/) {
    Hide();
}
