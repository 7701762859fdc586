/*
 * Two windows that ask for a count, one for furnace material and one for fuel. Each keeps the
 * record it was opened with, starts the count at one, redraws what that count gives, and on
 * confirming passes the clamped count to the record's callback before hiding. Closing hides
 * without calling back. Neither window touches the bag or the furnace: that is left to the
 * callback.
 */
#include "windows/buildings/furnace_pickers.h"

#include <algorithm>

#include "core/string_format.h"
#include "data/config_loader.h"
#include "data/language_mgr.h"
#include "data/tables/production_config.h"
#include "data/text_ids.h"
#include "engine/base/math.h"
#include "items/windows/item_window_kit.h"
#include "ui/widgets/scroll_list.h"

namespace {

using namespace ItemWindows;

constexpr int kTextBurnTime = 5088;

/// Counts are shown whole, however large the factors.
int Times(int nCount, int nEach) {
    // The product is taken in 64 bits before it is narrowed, as an int would overflow: 100000
    // times 50000 is 5000000000, which ends at the largest int. A negative product is shown as 0.
    return std::max(engine::SaturateToInt(std::int64_t{nCount} * nEach), 0);
}

std::shared_ptr<CUIMaterialItem::sItemData> Cell(const sMaterialConfig& config, int nNum,
                                                 const CUIMaterialItem::PointerCallback& onPointer) {
    auto pCell = std::make_shared<CUIMaterialItem::sItemData>();
    // The material id travels as the receipt id, so that the press handler can find the material
    // again from the cell alone.
    pCell->receiptID = static_cast<std::uint64_t>(config.nID);
    pCell->nIdentity = pCell->receiptID;
    pCell->nNum = nNum;
    pCell->szIcon = config.szIcon;
    pCell->szName = config.Name();
    // One handler serves both press and release; FollowPress tells them apart by the event type.
    pCell->onPointerDownCallback = onPointer;
    pCell->onPointerUpCallback = onPointer;
    return pCell;
}

/// The material's detail while the cell is held down.
void FollowPress(eUIPointerCallbackType eType, std::uint64_t nReceiptID, eSide eAnchor, engine::Node* pTransform) {
    if (eType == eUIPointerCallbackType::PointerDown) {
        // An id without a material row shows nothing, and the release still hides the detail.
        if (const auto pConfig = ConfigOf(static_cast<int>(nReceiptID))) ShowDetail(*pConfig, eAnchor, pTransform);
    } else if (eType == eUIPointerCallbackType::PointerUp) {
        HideDetail();
    }
}

}  // namespace

bool CUI_Game_FurnacePickNumber::OnLoadWidget() {
    BindSilentButton("Bt_Close", {this, &CUI_Game_FurnacePickNumber::OnClickClose});
    m_onEscapeCallback.Add(this, &CUI_Game_FurnacePickNumber::OnClickClose);
    BindCountParts();
    BindSilentButton("Bt_Confirm", {this, &CUI_Game_FurnacePickNumber::OnClickConfirm});
    return true;
}

void CUI_Game_FurnacePickNumber::OnShowEnd(const engine::Any& pData) {
    if (!KeepRecord(pData)) return;
    // The id must name a furnace recipe. Without one the record is dropped before hiding, so a
    // later redraw or confirm finds no record and does nothing with it.
    if (Table<CFurnaceConfigLoader>().GetConfig(m_pCurData->nFurnaceID)) return InitView();
    m_pCurData.reset();
    Hide();
}

void CUI_Game_FurnacePickNumber::InitView() {
    SetSliderRange();
    m_nCurNumber = 1;
    UpdateView();
}

// Draws the whole exchange for the present count. With a count of 3 and a recipe that gives 2 of
// one product and 1 of another, the source cell shows 3 and the targets show 6 and 3.
void CUI_Game_FurnacePickNumber::UpdateView() {
    if (!m_pCurData) return;
    if (const auto pRecipe = Table<CFurnaceConfigLoader>().GetConfig(m_pCurData->nFurnaceID)) {
        ScrollListData listSource;
        if (const auto pInput = ConfigOf(pRecipe->nMaterialID))
            listSource.push_back(
                Cell(*pInput, m_nCurNumber, {this, &CUI_Game_FurnacePickNumber::OnSourceItemPointerCallback}));
        if (auto* pList = GetPart<CScrollList>("ScrollList_Source")) pList->Refresh(listSource);

        ScrollListData listTarget;
        for (const auto& product : {pRecipe->pItem_1, pRecipe->pItem_2}) {
            // A product id of 0 is an unused place in the recipe, so a recipe with a single
            // product fills one target cell.
            const auto pProduct = product.nID != 0 ? ConfigOf(product.nID) : nullptr;
            if (!pProduct) continue;
            listTarget.push_back(Cell(*pProduct, Times(m_nCurNumber, product.nNum),
                                      {this, &CUI_Game_FurnacePickNumber::OnTargetItemPointerCallback}));
        }
        if (auto* pList = GetPart<CScrollList>("ScrollList_Target")) pList->Refresh(listTarget);
    }
    ShowCountParts();
}

void CUI_Game_FurnacePickNumber::OnClickConfirm() {
    // The receiver's own data goes back with the count, so it can tell which request is being
    // answered.
    PlayClick();
    // The record of this showing is held for the callback, which may open another window.
    if (const auto pData = m_pCurData; pData && pData->callback) pData->callback(pData->retData, ClampedNumber());
    Hide();
}

void CUI_Game_FurnacePickNumber::OnClickClose() {
    PlayClick();
    Hide();
}

void CUI_Game_FurnacePickNumber::OnSourceItemPointerCallback(eUIPointerCallbackType eType, std::uint64_t nReceiptID,
                                                             engine::Node* pTransform) {
    // The source list shows its detail on the left and the target list on the right.
    FollowPress(eType, nReceiptID, eSide::Left, pTransform);
}

void CUI_Game_FurnacePickNumber::OnTargetItemPointerCallback(eUIPointerCallbackType eType, std::uint64_t nReceiptID,
                                                             engine::Node* pTransform) {
    FollowPress(eType, nReceiptID, eSide::Right, pTransform);
}

bool CUI_Game_FuelPickNumber::OnLoadWidget() {
    BindSilentButton("Bt_Close", {this, &CUI_Game_FuelPickNumber::OnClickClose});
    m_onEscapeCallback.Add(this, &CUI_Game_FuelPickNumber::OnClickClose);
    BindCountParts();
    BindSilentButton("Bt_Confirm", {this, &CUI_Game_FuelPickNumber::OnClickConfirm});
    return true;
}

void CUI_Game_FuelPickNumber::OnShowEnd(const engine::Any& pData) {
    // InitView reads the record without a check, so it may run only after KeepRecord has
    // succeeded.
    if (KeepRecord(pData)) InitView();
}

void CUI_Game_FuelPickNumber::InitView() {
    const sUI_Game_FuelPickNumber& data = *m_pCurData;
    SetNodeSprite("Img_Icon", data.szIcon);
    SetNodeText("Lb_Name", data.szName);
    SetNodeText("Lb_Own", Tr(Texts::kUpTo, data.nMaxNum));
    SetButtonLabel(GetNode("Bt_Confirm"), data.szButtonText);
    // Each opening starts from one unit, whatever was chosen the last time.
    m_nCurNumber = 1;
    UpdateView();
}

void CUI_Game_FuelPickNumber::UpdateView() {
    if (!m_pCurData) return;
    ShowCountParts();
    // The burn time follows the count: 5 units of 90 seconds each are shown as 450 seconds,
    // formatted as a time.
    SetNodeText("Lb_Time",
                Tr(kTextBurnTime, CStringFormat::GetTimeWithMath_HMS(Times(m_nCurNumber, m_pCurData->nKeepTime))));
}

void CUI_Game_FuelPickNumber::OnClickConfirm() {
    PlayClick();
    // The local copy keeps the record alive through the call, even if the callback opens this
    // window again with another one.
    if (const auto pData = m_pCurData; pData && pData->callback) pData->callback(ClampedNumber());
    Hide();
}

void CUI_Game_FuelPickNumber::OnClickClose() {
    Hide();
    PlayClick();
}
