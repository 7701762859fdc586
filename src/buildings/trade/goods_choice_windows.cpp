/*
 * Lets the player pick goods from the bag in two windows: one sells to a merchant for coins, the
 * other fills the sale list. The shared base turns a click into Choose or PutBack, directly or
 * through the number picker, and then redraws both lists. The merchant's window keeps the choice
 * in its own dictionary and touches the bag only once the sale is confirmed. The sale window keeps
 * no choice itself: it writes to the sale system at once and reads it back for every count. What
 * is free is thus worked out as the bag less the choice.
 */
#include "buildings/trade/goods_choice_windows.h"

#include <algorithm>
#include <utility>

#include "buildings/staff/sale_system.h"
#include "buildings/trade/trade_widgets.h"
#include "data/language_mgr.h"
#include "data/tables/building_config.h"
#include "data/tables/crafting_config.h"
#include "data/text_ids.h"
#include "engine/base/check.h"
#include "engine/canvas/controls.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/scene/schema.h"
#include "items/containers/container_system.h"
#include "items/materials/material.h"
#include "items/materials/material_system.h"
#include "items/windows/item_window_kit.h"
#include "items/windows/item_window_records.h"
#include "presentation/audio_mgr.h"
#include "ui/tips_system.h"
#include "ui/ui_mgr.h"
#include "ui/widgets/press_buttons.h"
#include "ui/widgets/scroll_list.h"

namespace {

using namespace ItemWindows;
using ePickType = sMaterialConfig::eMaterialPickType;

constexpr int kTextNothingChosen = 2704;
constexpr int kTextSellTitle = 2711;
constexpr int kTextSell = 2712;
constexpr float kFaded = 0.6f;
constexpr std::string_view kSoundTrade = "sound_ui_jiaoyi.mp3";

int MaterialOf(const engine::Any& receiptObj) {
    // A receipt that holds no int gives 0 in place of a material id.
    const int* pID = receiptObj.Get<int>();
    return pID ? *pID : 0;
}

ISaleSystem* Sales() {
    return Systems().saleSystem.Get();
}

/// The units of the material on the sale list.
int OfferedOnTheList(int nMaterialID) {
    const ISaleSystem* pSales = Sales();
    return pSales ? pSales->GetItemNum(nMaterialID) : 0;
}

}  // namespace

int CUIGoodsChoiceWindow::BagCount(int nMaterialID) {
    return ItemWindows::BagCount(nMaterialID);
}

int CUIGoodsChoiceWindow::FreeCount(int nMaterialID) const {
    // Chosen goods still lie in the bag, so they have to be subtracted: 10 in the bag with 4
    // chosen leave 6 to choose.
    return BagCount(nMaterialID) - ChosenCount(nMaterialID);
}

// Opens the number window for one material, for adding and for taking back alike. The material's
// id travels as retData and comes back as the receipt, from which MaterialOf reads it. The lambda
// holds its own copy of onPicked, because the answer comes after this method has returned.
void CUIGoodsChoiceWindow::OpenPicker(const sMaterialConfig& material, int nMaxNum,
                                      engine::Callback<const engine::Any&, int> onPicked) const {
    ShowWnd(
        eUIWnd::UI_Game_PickNumber,
        sUI_Game_PickNumber{.szIcon = material.szIcon,
                            .szName = material.Name(),
                            .szButtonText = Tr(Texts::kOK),
                            .nMaxNum = nMaxNum,
                            .retData = material.nID,
                            .callback = [onPicked](const engine::Any& receipt, int nNum) { onPicked(receipt, nNum); }});
}

void CUIGoodsChoiceWindow::OnWarehouseMaterialPointerCallback(eUIPointerCallbackType eType, std::uint64_t receiptID,
                                                              engine::Node* pTransform) {
    // The derived window decides what a receipt means: a material id at the merchant, the UID of a
    // single item in the sale window. An item that has left the list's source since it was drawn
    // gives no slot.
    const auto slot = FindBagSlot(receiptID);
    if (!slot || !slot->pMaterial) return;
    const sMaterialConfig& material = *slot->pMaterial;
    if (FollowLongPress(eType, material, eSide::Left, pTransform)) return;
    PlayClick();
    // A material of this pick type moves one unit per click, without asking for a number.
    if (material.ePickType == ePickType::One) {
        Choose(material.nID, 1);
        RefreshLists();
        return;
    }
    // The limit is what is left in the clicked slot. In the sale window that is one item's rest,
    // which can be less than the free total of its material.
    if (slot->nFree >= 1) OpenPicker(material, slot->nFree, {this, &CUIGoodsChoiceWindow::OnAddPickNumberCallback});
}

void CUIGoodsChoiceWindow::OnChosenMaterialPointer(eUIPointerCallbackType eType, std::uint64_t receiptID,
                                                   engine::Node* pTransform) {
    // On the chosen side both windows use the material id as the receipt, so this one method
    // serves them both.
    const auto pMaterial = ConfigOf(static_cast<int>(receiptID));
    if (!pMaterial) return;
    if (FollowLongPress(eType, *pMaterial, eSide::Right, pTransform)) return;
    PlayClick();
    const int nChosen = ChosenCount(pMaterial->nID);
    // The merchant's list also shows materials of which nothing is chosen; clicking one of those
    // makes the sound and ends here.
    if (nChosen <= 0) return;
    if (pMaterial->ePickType == ePickType::One) {
        PutBack(pMaterial->nID, 1);
        RefreshLists();
        return;
    }
    OpenPicker(*pMaterial, nChosen, {this, &CUIGoodsChoiceWindow::OnReducePickNumberCallback});
}

void CUIGoodsChoiceWindow::OnAddPickNumberCallback(const engine::Any& receiptObj, int nNum) {
    const int nMaterialID = MaterialOf(receiptObj);
    // Counted again, because the bag or the choice may have changed while the picker was open. The
    // number is taken whole or not at all: with 5 picked and 3 now free, nothing is chosen.
    const int nFree = FreeCount(nMaterialID);
    if (nFree < 1 || nFree < nNum) return;
    Choose(nMaterialID, nNum);
    RefreshLists();
}

void CUIGoodsChoiceWindow::OnReducePickNumberCallback(const engine::Any& receiptObj, int nReduceNum) {
    PutBack(MaterialOf(receiptObj), nReduceNum);
    RefreshLists();
}

void CUIRecoveryItem::Describe(engine::Schema<CUIRecoveryItem>& schema) {
    schema.Field("m_pLb_Name", &CUIRecoveryItem::m_pLb_Name);
    schema.Field("m_pImg_Icon", &CUIRecoveryItem::m_pImg_Icon);
    schema.Field("m_pLb_Num", &CUIRecoveryItem::m_pLb_Num);
    schema.Field("m_pCanvasGroup", &CUIRecoveryItem::m_pCanvasGroup);
    schema.Field("m_pBt_Select", &CUIRecoveryItem::m_pBt_Select);
    schema.Field("m_pPointerTrigger", &CUIRecoveryItem::m_pPointerTrigger);
    schema.Field("m_pLb_Price", &CUIRecoveryItem::m_pLb_Price);
}

void CUIRecoveryItem::OnInit() {
    if (!m_pBt_Select) return;
    m_pBt_Select->onClick.Add({this, &CUIRecoveryItem::OnClickCallback});
    // The trigger is taken from the button's own node, replacing whatever the field held. Without
    // one the row still answers clicks but knows no long press.
    m_pPointerTrigger = m_pBt_Select->GetNode().Get<CUIPointerTrigger>();
    if (!m_pPointerTrigger) return;
    m_pPointerTrigger->SetPointerDownCallback({this, &CUIRecoveryItem::OnPointerDown});
    m_pPointerTrigger->SetLongPressCallback({this, &CUIRecoveryItem::OnLongPressCallback});
    m_pPointerTrigger->SetLongPressUpCallback({this, &CUIRecoveryItem::OnLongPressUpCallback});
}

void CUIRecoveryItem::OnRefresh(const engine::Any& data) {
    // The row shares its data with the list. If there is none, the look stays as it was, and the
    // null pointer makes Report and the long-press handlers do nothing.
    m_pData = data.Share<sNodeData>();
    if (!SHELTER_CHECK(m_pData)) return;
    const sNodeData& row = *m_pData;
    if (m_pLb_Name) m_pLb_Name->SetText(row.szName);
    // A count of 0 shows as empty text, so an unchosen row carries just its name, icon and price.
    if (m_pLb_Num) m_pLb_Num->SetText(row.nNum == 0 ? std::string() : std::to_string(row.nNum));
    if (m_pLb_Price) m_pLb_Price->SetText("x" + std::to_string(row.nPrice));
    // The icon's node is active only when the sprite could be shown, so a missing one leaves no
    // empty image.
    if (engine::Image* pIcon = m_pImg_Icon.Get())
        pIcon->GetNode().SetActive(ItemWindows::ShowSprite(pIcon, row.szIcon));
    if (m_pCanvasGroup) m_pCanvasGroup->alpha = row.bFade ? kFaded : 1.0f;
}

void CUIRecoveryItem::Report(PointerCallback sNodeData::* pCallback, eUIPointerCallbackType eType) const {
    if (!m_pData) return;
    // A local share keeps the data alive during the call: the callback may refresh the list and
    // give this row new data while it still runs.
    const auto pRow = m_pData;
    ((*pRow).*pCallback)(eType, pRow->receiptID, &GetNode());
}

void CUIRecoveryItem::OnClickCallback() {
    // Two flags are needed. The release clears m_bIsLongPress but not m_bPressWasLong, so a click
    // that arrives after a long press has ended is still ignored.
    if (!m_bIsLongPress && !m_bPressWasLong) Report(&sNodeData::onClickCallback, eUIPointerCallbackType::Click);
}

void CUIRecoveryItem::OnLongPressCallback() {
    if (!m_pData) return;
    m_bIsLongPress = true;
    m_bPressWasLong = true;
    Report(&sNodeData::onPointerLongPressCallback, eUIPointerCallbackType::LongPress);
}

void CUIRecoveryItem::OnLongPressUpCallback() {
    if (!m_pData) return;
    m_bIsLongPress = false;
    Report(&sNodeData::onPointerLongPressUpCallback, eUIPointerCallbackType::LongPressUp);
}

bool CUI_Game_Recovery::OnLoadWidget() {
    BindSilentButton("Bt_Confirm", {this, &CUI_Game_Recovery::OnClickConfirm});
    BindSilentButton("Bt_Close", {this, &CUI_Game_Recovery::OnClickClose});
    m_onEscapeCallback.Add(this, &CUI_Game_Recovery::OnClickClose);
    return true;
}

void CUI_Game_Recovery::OnShowPre(const engine::Any& pData) {
    KeepRecord(pData);
    // The window object can be shown again, so the last choice is dropped before the lists are
    // drawn from it.
    m_dicRecoveryItem.clear();
    m_nJustChosen = 0;
    RefreshWarehouse();
    RefreshRecovery();
    ShowMerchant();
}

void CUI_Game_Recovery::ShowMerchant() {
    TradeWidgets::ShowMerchantPortrait(*this, m_pCurData ? m_pCurData->nAvatarID : 0);
    TradeWidgets::ShowMerchantLine(*this, Tr(m_pCurData ? m_pCurData->nStringDesc : 0));
}

std::optional<CUIGoodsChoiceWindow::sBagSlot> CUI_Game_Recovery::FindBagSlot(std::uint64_t receiptID) const {
    const int nMaterialID = static_cast<int>(receiptID);
    auto pMaterial = ConfigOf(nMaterialID);
    if (!pMaterial) return std::nullopt;
    return sBagSlot{std::move(pMaterial), FreeCount(nMaterialID)};
}

void CUI_Game_Recovery::Choose(int nMaterialID, int nNum) {
    // A material not chosen before starts from 0, so repeated choices add up: 2 and then 3 give 5.
    m_dicRecoveryItem[nMaterialID] += nNum;
    // Remembered for the next RefreshRecovery, which brings this row into view.
    m_nJustChosen = nMaterialID;
}

void CUI_Game_Recovery::PutBack(int nMaterialID, int nNum) {
    int* pChosen = m_dicRecoveryItem.Find(nMaterialID);
    if (!pChosen) return;
    *pChosen -= nNum;
    // An entry is removed rather than left at 0, since confirming asks whether the dictionary is
    // empty. From 5 chosen, putting back 2 leaves 3; putting back 5 or more removes the entry.
    if (*pChosen <= 0) m_dicRecoveryItem.erase(nMaterialID);
}

void CUI_Game_Recovery::RefreshLists() {
    RefreshWarehouse();
    RefreshRecovery();
}

// Walks the rows of the merchant's group, not the bag, so only goods he takes are offered, in
// table order and with one slot per material.
void CUI_Game_Recovery::RefreshWarehouse() {
    ScrollListData listSlot;
    for (const auto& pRow : Table<CRecoveryConfigLoader>().GetConfigList(GroupID())) {
        const auto pMaterial = ConfigOf(pRow->nMaterialID);
        // A row whose material is unknown counts as 0 free and is skipped below, so the material
        // is not dereferenced when null.
        const int nFree = pMaterial ? FreeCount(pRow->nMaterialID) : 0;
        if (nFree < 1) continue;
        listSlot.push_back(
            TradeWidgets::MaterialSlot(static_cast<std::uint64_t>(pRow->nMaterialID), nFree, *pMaterial,
                                       {this, &CUIGoodsChoiceWindow::OnWarehouseMaterialPointerCallback}));
    }
    if (auto* pList = GetPart<CScrollList>("ScrollList_Warehouse")) pList->Refresh(listSlot);
}

// Draws every known material of the group, chosen or not, with unchosen ones faded, and adds up
// the price of the choice: 3 units at 20 and 2 at 15 show as x90.
void CUI_Game_Recovery::RefreshRecovery() {
    ScrollListData listRow;
    int nTotal = 0;
    for (const auto& pRow : Table<CRecoveryConfigLoader>().GetConfigList(GroupID())) {
        const int nChosen = ChosenCount(pRow->nMaterialID);
        if (m_dicRecoveryItem.contains(pRow->nMaterialID)) nTotal += nChosen * pRow->nPrice;
        const auto pMaterial = ConfigOf(pRow->nMaterialID);
        if (!pMaterial) continue;
        auto pData = std::make_shared<CUIRecoveryItem::sNodeData>();
        pData->receiptID = static_cast<std::uint64_t>(pRow->nMaterialID);
        pData->nIdentity = pData->receiptID;
        pData->nClassID = static_cast<int>(pMaterial->eType);
        pData->nNum = nChosen;
        pData->nPrice = pRow->nPrice;
        pData->szName = pMaterial->Name();
        pData->szIcon = pMaterial->szIcon;
        pData->bFade = nChosen == 0;
        pData->onClickCallback = {this, &CUI_Game_Recovery::OnRecoveryMaterialPointerCallback};
        // One handler takes all three events; the pointer type passed along tells a click from a
        // long press and its release.
        pData->onPointerLongPressCallback = pData->onClickCallback;
        pData->onPointerLongPressUpCallback = pData->onClickCallback;
        listRow.push_back(std::move(pData));
    }
    if (auto* pList = GetPart<CScrollList>("ScrollList_Recovery")) {
        // The rows must be in place before one can be centred. Exchanging m_nJustChosen for 0 uses
        // it up, so a later refresh, such as after putting goods back, does not scroll the list.
        pList->Refresh(listRow);
        // What leaves the bag's list shows where it went, however far down the merchant's list it stands.
        if (const int nChosen = std::exchange(m_nJustChosen, 0); nChosen != 0)
            pList->SetItemToCenter(static_cast<std::uint64_t>(nChosen));
    }
    if (GetOptionalNode("Lb_Price")) SetNodeText("Lb_Price", "x" + std::to_string(nTotal));
}

void CUI_Game_Recovery::OnRecoveryMaterialPointerCallback(eUIPointerCallbackType eType, std::uint64_t receiptID,
                                                          engine::Node* pTransform) {
    OnChosenMaterialPointer(eType, receiptID, pTransform);
}

void CUI_Game_Recovery::OnClickConfirm() {
    PlayClick();
    if (m_dicRecoveryItem.empty()) {
        TellError(kTextNothingChosen);
        return;
    }
    if (ITipsSystem* pTips = Systems().tipsSystem.Get())
        pTips->ShowWndTips(eTipsUrgentType::Normal, Tr(kTextSellTitle), Tr(kTextSell),
                           {this, &CUI_Game_Recovery::OnExConfirm}, nullptr, {}, eTipsWndAnchor::MiddleCenter);
}

void CUI_Game_Recovery::OnExConfirm(const engine::Any& /*obj*/) {
    // Asked again, since the choice may have been emptied between the question and the yes.
    if (m_dicRecoveryItem.empty()) {
        TellError(kTextNothingChosen);
        return;
    }
    const int nCharacter = CurrentCharacter();
    int nCoins = 0;
    for (const auto& pRow : Table<CRecoveryConfigLoader>().GetConfigList(GroupID())) {
        if (!m_dicRecoveryItem.contains(pRow->nMaterialID)) continue;
        // What left the bag since it was chosen is not sold, nor paid for.
        const int nSold = std::min(BagCount(pRow->nMaterialID), ChosenCount(pRow->nMaterialID));
        Containers().RemoveMaterialFromContainer(nCharacter, eContainerTypeEnum::Bag, pRow->nMaterialID, nSold, true);
        // Goods and payment use the same number: with 5 chosen, 3 still in the bag and a price of
        // 20, 3 are removed and 60 coins are added to the total.
        nCoins += nSold * pRow->nPrice;
    }
    // Paid once, after all rows have been taken from the bag.
    Containers().AddZCoinNum(nCharacter, nCoins);
    PlaySound2D(kSoundTrade);
    if (const auto pCoin = Table<CMaterialConfigLoader>().GetZCoinConfig())
        if (ITipsSystem* pTips = Systems().tipsSystem.Get())
            pTips->ShowFlowTips(eTipsUrgentType::Normal, Tr(Texts::kReceived, pCoin->Name(), nCoins));
    // Cleared before the redraw, so the lists show the bag as it now is with nothing chosen. The
    // window stays open for another sale.
    m_dicRecoveryItem.clear();
    RefreshLists();
}

void CUI_Game_Recovery::OnClickClose() {
    PlayClick();
    Hide();
}

bool CUI_Game_SaleSelect::OnLoadWidget() {
    BindSilentButton("Bt_Close", {this, &CUI_Game_SaleSelect::OnClickClose});
    m_onEscapeCallback.Add(this, &CUI_Game_SaleSelect::OnClickClose);
    BindSilentButton("Bt_Confirm", {this, &CUI_Game_SaleSelect::OnClickConfirm});
    return true;
}

void CUI_Game_SaleSelect::OnShowPre(const engine::Any& pData) {
    KeepRecord(pData);
    // Each opening starts with an empty sale list. This has to come before the refreshes, because
    // both lists are worked out from the sale system.
    if (ISaleSystem* pSales = Sales()) pSales->ClearAllItem();
    RefreshWarehouse();
    RefreshSale();
}

int CUI_Game_SaleSelect::ChosenCount(int nMaterialID) const {
    return OfferedOnTheList(nMaterialID);
}

void CUI_Game_SaleSelect::Choose(int nMaterialID, int nNum) {
    if (ISaleSystem* pSales = Sales()) pSales->AddItem(nMaterialID, nNum);
}

void CUI_Game_SaleSelect::PutBack(int nMaterialID, int nNum) {
    if (ISaleSystem* pSales = Sales()) pSales->RemoveItem(nMaterialID, nNum);
}

void CUI_Game_SaleSelect::RefreshLists() {
    // Both are redrawn, since a unit put on one list has to disappear from the other.
    RefreshWarehouse();
    RefreshSale();
}

namespace {

/// The saleable items of the bag in bag order, with what is left of each once the units on the sale list have been
/// counted against the items of their material, first item first.
template <class Visit>
void WalkSaleableItems(int (*Offered)(int), Visit visit) {
    // Per material, the units of the sale list not yet set against an item. The sale system knows
    // only totals per material, while the bag may hold several items of one. With items of 10 and
    // 10 and 12 on the list, the first counts 10 and has 0 left; the second counts the remaining 2
    // and has 8 left.
    engine::OrderedMap<int, int> dicLeftToCount;
    for (const engine::Uid UID : Containers().GetContainerMaterialList(CurrentCharacter(), eContainerTypeEnum::Bag)) {
        const CMaterial* pItem = FindMaterial(UID);
        if (!pItem || !Table<CSaleConfigLoader>().GetConfig(pItem->nConfigID())) continue;
        const auto pMaterial = ConfigOf(pItem->nConfigID());
        if (!pMaterial) continue;
        // The total is asked for once per material. Asking again for the next item would subtract
        // the same units a second time.
        if (!dicLeftToCount.contains(pItem->nConfigID()))
            dicLeftToCount[pItem->nConfigID()] = Offered(pItem->nConfigID());
        // A reference, so that what this item uses up is already gone when the next item of the
        // same material comes.
        int& nLeft = dicLeftToCount[pItem->nConfigID()];
        const int nCounted = std::clamp(nLeft, 0, pItem->nNumber());
        nLeft -= nCounted;
        // The visitor stops the walk by returning false. It also gets items with nothing left and
        // must decide about them itself.
        if (!visit(*pItem, pMaterial, pItem->nNumber() - nCounted)) return;
    }
}

}  // namespace

std::optional<CUIGoodsChoiceWindow::sBagSlot> CUI_Game_SaleSelect::FindBagSlot(std::uint64_t receiptID) const {
    std::optional<sBagSlot> found;
    // Uses the same walk as RefreshWarehouse, so the number found here agrees with the one in the
    // slot as long as bag and sale list are unchanged.
    WalkSaleableItems(&OfferedOnTheList,
                      [&](const CMaterial& item, const ConfigPtr<sMaterialConfig>& pMaterial, int nLeft) {
                          // Returning true moves on to the next item, and the match below ends the
                          // search. A UID that is not met leaves the result empty.
                          if (static_cast<std::uint64_t>(item.UID()) != receiptID) return true;
                          found = sBagSlot{pMaterial, nLeft};
                          return false;
                      });
    return found;
}

void CUI_Game_SaleSelect::RefreshWarehouse() {
    ScrollListData listSlot;
    WalkSaleableItems(
        &OfferedOnTheList, [&](const CMaterial& item, const ConfigPtr<sMaterialConfig>& pMaterial, int nLeft) {
            // An item wholly on the sale list gets no slot, but the walk goes on, as later items
            // may have units left.
            if (nLeft < 1) return true;
            // One slot per item, with its UID as the receipt, because two items of one material
            // would share a material id.
            listSlot.push_back(
                TradeWidgets::MaterialSlot(static_cast<std::uint64_t>(item.UID()), nLeft, *pMaterial,
                                           {this, &CUIGoodsChoiceWindow::OnWarehouseMaterialPointerCallback}));
            return true;
        });
    if (auto* pList = GetPart<CScrollList>("ScrollList_Warehouse")) pList->Refresh(listSlot);
}

void CUI_Game_SaleSelect::RefreshSale() {
    ScrollListData listSlot;
    const ISaleSystem* pSales = Sales();
    // The conditional yields a map by value that lives as long as the loop; without a sale system
    // it is empty and the list is cleared.
    for (const auto& [nMaterialID, nNum] : pSales ? pSales->GetAllItem() : engine::OrderedMap<int, int>{}) {
        const auto pMaterial = ConfigOf(nMaterialID);
        if (!pMaterial) continue;
        // Here the receipt is the material id, as OnChosenMaterialPointer expects, not the item
        // UID of the bag's slots.
        listSlot.push_back(TradeWidgets::MaterialSlot(static_cast<std::uint64_t>(nMaterialID), nNum, *pMaterial,
                                                      {this, &CUI_Game_SaleSelect::OnSaleMaterialPointerCallback}));
    }
    if (auto* pList = GetPart<CScrollList>("ScrollList_Sale")) pList->Refresh(listSlot);
}

void CUI_Game_SaleSelect::OnSaleMaterialPointerCallback(eUIPointerCallbackType eType, std::uint64_t receiptID,
                                                        engine::Node* pTransform) {
    OnChosenMaterialPointer(eType, receiptID, pTransform);
}

void CUI_Game_SaleSelect::OnClickConfirm() {
    PlayClick();
    // The local copy keeps the record through the callback, which could replace m_pCurData by
    // opening the window anew.
    const auto pData = m_pCurData;
    if (pData && pData->onConfirmCallback) pData->onConfirmCallback();
    Hide();
}

void CUI_Game_SaleSelect::OnClickClose() {
    PlayClick();
    // Leaves without calling the opener, and does not take back what was put on the sale list.
    Hide();
}
