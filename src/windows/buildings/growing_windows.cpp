/*
 * Runs the windows of a field and of a pen from one shared template. Opening keeps the record,
 * fills the heading, draws the places and the products, and then follows the clock, so each clock
 * change redraws both lists until the window is hidden or released. Rows carry an index in the
 * building's input or output list, and a press looks the entry up again before acting. The two
 * concrete windows supply the wording, the way from a stored id to an item row, and the popups for
 * a free or a taken place, which they open with a callback into themselves.
 */
#include "windows/buildings/growing_windows.h"

#include <climits>

#include <fmt/format.h>

#include "buildings/building_system.h"
#include "data/language_mgr.h"
#include "data/tables/production_config.h"
#include "engine/base/check.h"
#include "engine/canvas/controls.h"
#include "engine/canvas/image.h"
#include "engine/canvas/layout.h"
#include "engine/canvas/text.h"
#include "engine/scene/schema.h"
#include "items/containers/container_system.h"
#include "items/windows/item_window_kit.h"
#include "ui/ui_mgr.h"
#include "ui/widgets/press_buttons.h"
#include "windows/buildings/building_upgrade.h"
#include "windows/buildings/growing_popup_records.h"
#include "world/clock/clock_system.h"

namespace {

using namespace ItemWindows;

/// The clock that the windows follow.
constexpr int kClockID = 0;
/// Between the last row of places and the upgrade panel under it.
constexpr int kUpgradePanelGap = 12;

/// The node as a popup can stand beside it: only one on a canvas.
engine::Node* AsRect(engine::Node* pNode) {
    // Null here ends up as an empty pRectTransform in the popup's record, and the popup is then
    // not moved beside anything.
    return pNode && pNode->FindRect() ? pNode : nullptr;
}

// 25 gives "+25%"; 0 gives an empty text, which also clears the label once a speed-up has ended.
std::string SpeedUpLabel(int nPercent) {
    return nPercent != 0 ? fmt::format("+{0}%", nPercent) : std::string();
}

}  // namespace

void CUIBreedInputItem::Describe(engine::Schema<CUIBreedInputItem>& schema) {
    schema.Field("m_pPanel_Empty", &CUIBreedInputItem::m_pPanel_Empty);
    schema.Field("m_pPanel_NotEmpty", &CUIBreedInputItem::m_pPanel_NotEmpty);
    schema.Field("m_pImg_Icon", &CUIBreedInputItem::m_pImg_Icon);
    schema.Field("m_pBt_Select", &CUIBreedInputItem::m_pBt_Select);
    schema.Field("m_pSlider_Progress", &CUIBreedInputItem::m_pSlider_Progress);
    schema.Field("m_pUIPointerTrigger", &CUIBreedInputItem::m_pUIPointerTrigger);
    schema.Field("m_pLb_SpeedUp", &CUIBreedInputItem::m_pLb_SpeedUp);
}

void CUIBreedInputItem::OnInit() {
    if (auto* pButton = m_pBt_Select.Get()) pButton->onClick.Add(this, &CUIBreedInputItem::OnClickSelect);
    // Button and trigger work together through m_bPressWasLong: pressing down clears it, a long
    // press sets it, and a click that finds it set is dropped.
    if (auto* pTrigger = m_pUIPointerTrigger.Get()) {
        pTrigger->SetPointerDownCallback({this, &CUIBreedInputItem::OnPointerDown});
        pTrigger->SetLongPressCallback({this, &CUIBreedInputItem::OnLongPressCallback});
        pTrigger->SetLongPressUpCallback({this, &CUIBreedInputItem::OnLongPressUpCallback});
    }
}

// As on an item slot, the release of a long press is no click: the player only looked.
void CUIBreedInputItem::OnClickSelect() {
    if (!m_bPressWasLong) Report(eUIPointerCallbackType::Click);
}

// Cleared as a press begins and not as it ends, because the click that comes with the release of a
// long press still has to find the flag set.
void CUIBreedInputItem::OnPointerDown() {
    m_bPressWasLong = false;
}

void CUIBreedInputItem::OnLongPressCallback() {
    m_bPressWasLong = true;
    Report(eUIPointerCallbackType::LongPress);
}

void CUIBreedInputItem::OnLongPressUpCallback() {
    Report(eUIPointerCallbackType::LongPressUp);
}

void CUIBreedInputItem::Report(eUIPointerCallbackType eType) {
    // Held by a copy of the shared pointer, since the handler may redraw the list and refill this
    // row while its callback is still running.
    const auto pData = m_pCurData;
    if (pData && pData->onPointerCallback) pData->onPointerCallback(eType, pData->nReceiptID, &GetNode());
}

void CUIBreedInputItem::OnRefresh(const engine::Any& data) {
    m_pCurData = data.Share<sItemData>();
    if (!SHELTER_CHECK(m_pCurData)) return;
    const sItemData& item = *m_pCurData;
    if (auto* pEmpty = m_pPanel_Empty.Get()) pEmpty->SetActive(item.bShowPanel_Empty);
    if (auto* pFilled = m_pPanel_NotEmpty.Get()) pFilled->SetActive(item.bShowPanel_NotEmpty);
    // The add row leaves the icon, the bar and the label as they were.
    if (item.bShowPanel_Empty) return;
    // Without a usable sprite the picture is emptied, or a refilled row would go on showing the
    // icon of its former content.
    if (auto* pIcon = m_pImg_Icon.Get(); pIcon && !ShowSprite(pIcon, item.szIcon)) pIcon->SetSprite(nullptr);
    if (auto* pProgress = m_pSlider_Progress.Get()) {
        pProgress->GetNode().SetActive(item.bShowProgress);
        if (item.bShowProgress) pProgress->SetValue(item.fProgress);
    }
    if (auto* pSpeedUp = m_pLb_SpeedUp.Get()) pSpeedUp->SetText(item.szSpeedUp);
}

template <class Record>
bool CUIGrowingBuildingWnd<Record>::OnLoadWidget() {
    BindSilentButton("Bt_Close", {this, &CUIGrowingBuildingWnd::OnClickClose});
    m_onEscapeCallback.Add(this, &CUIGrowingBuildingWnd::OnClickClose);
    BindSilentButton("Bt_Upgrade", {this, &CUIGrowingBuildingWnd::OnClickUpgrade});
    if (auto* pCollect = GetPart<CUISliderButton>("SB_Collect")) {
        // LabelCollect writes the text of this same Highlight state; a change of state here has to
        // be made there too.
        pCollect->SetState(CUISliderButton::eButtonState::Highlight);
        pCollect->Init({this, &CUIGrowingBuildingWnd::OnClickCollect});
    }
    BindSilentButton("Bt_UnBind", {this, &CUIGrowingBuildingWnd::OnClickUnBind});
    return true;
}

template <class Record>
void CUIGrowingBuildingWnd<Record>::LabelCollect(const CUISliderButton& collect) const {
    collect.SetButtonText(CUISliderButton::eButtonState::Highlight, Tr(m_texts.nCollect));
}

template <class Record>
void CUIGrowingBuildingWnd<Record>::OnShowPre(const engine::Any& pData) {
    // Kept before anything else, because it decides which building all the lookups below are
    // about.
    m_pCurData = pData.Share<Record>();
    if (const auto pConfig = FindConfig<sBuildingConfig>(Buildings()->GetBuildingConfigID(BuildingID()))) {
        SetNodeText("Lb_BuildingTitle", TableText(pConfig->nStringName, pConfig->szStringName));
        if (m_bShowDesc) SetNodeText("Lb_BuildingDesc", TableText(pConfig->nStringDesc, pConfig->szStringDesc));
        if (auto* pIcon = GetPart<engine::Image>("Img_BuildingIcon"); pIcon && !ShowSprite(pIcon, pConfig->szIcon))
            pIcon->SetSprite(nullptr);
    }
    UpdateView();
    // Each showing subscribes anew, after the first draw; StopListening is the counterpart and has
    // to run for every showing.
    if (auto* pClock = Systems().clockSystem.Get()) pClock->SubClockChange(this, kClockID, eClockPriority::BuildingUI);
}

// The button knows its parts only once it has been shown, and the player may have changed the language since.
template <class Record>
void CUIGrowingBuildingWnd<Record>::OnShowEnd(const engine::Any& /*pData*/) {
    if (const auto* pCollect = GetPart<CUISliderButton>("SB_Collect")) LabelCollect(*pCollect);
}

template <class Record>
void CUIGrowingBuildingWnd<Record>::OnHideEnd() {
    StopListening();
}

template <class Record>
void CUIGrowingBuildingWnd<Record>::OnRelease() {
    StopListening();
}

// Called on hiding and on release, so it can run twice for one showing. The clock was given this
// window's address; a subscription left behind could call into a window that is gone.
template <class Record>
void CUIGrowingBuildingWnd<Record>::StopListening() {
    if (auto* pClock = Systems().clockSystem.Get()) pClock->UnSubClockChange(this, kClockID);
}

// The times are ignored: the view is rebuilt from the building's present data, so it makes no
// difference how far the clock moved.
template <class Record>
void CUIGrowingBuildingWnd<Record>::OnClockChange(int /*nClockID*/, int /*nOldGameTimeSecond*/,
                                                  int /*nNewGameTimeSecond*/) {
    UpdateView();
}

template <class Record>
void CUIGrowingBuildingWnd<Record>::UpdateView() {
    RefreshInput();
    RefreshOutput();
}

template <class Record>
void CUIGrowingBuildingWnd<Record>::RefreshInput() {
    const int nBuildingID = BuildingID();
    const int nConfigID = Buildings()->GetBuildingConfigID(nBuildingID);
    auto* pList = GetPart<CScrollList>("ScrollList_Input");
    if (!FindConfig<sBuildingConfig>(nConfigID) || !pList) return;

    const CUIBreedInputItem::PointerCallback onPointer(this, &CUIGrowingBuildingWnd::OnInputItemPointerCallback);
    const auto listInput = Buildings()->GetWorkingInputDataList(nBuildingID);
    ScrollListData listRow;
    for (int i = 0; i < std::ssize(listInput); ++i) {
        // The stored id means a crop row for a field and an animal row for a pen, so the concrete
        // window resolves it.
        const auto pMaterial = SlotMaterial(listInput[i].nConfigID);
        // An entry without an item row is left out, but the others keep their index: of entries 0,
        // 1 and 2 with no row for 1, the rows carry 0 and 2.
        if (!pMaterial) continue;
        auto pRow = std::make_shared<CUIBreedInputItem::sItemData>();
        pRow->bShowPanel_NotEmpty = true;
        pRow->bShowProgress = true;
        pRow->fProgress = listInput[i].fProgress;
        // The index in the building's list, whatever rows were left out before it.
        pRow->nReceiptID = i;
        pRow->szIcon = pMaterial->szIcon;
        pRow->szSpeedUp = SpeedUpLabel(listInput[i].nSpeedUpPercent);
        pRow->onPointerCallback = onPointer;
        listRow.push_back(std::move(pRow));
    }
    const int nSlotNum = Buildings()->GetWorkingSlotNum(nBuildingID);
    // One add row stands for all the free places: 2 rows with 5 places get a single add row, 5
    // rows get none.
    if (std::ssize(listRow) < nSlotNum) {
        auto pAdd = std::make_shared<CUIBreedInputItem::sItemData>();
        pAdd->bShowPanel_Empty = true;
        // No list index can be -1, so the pointer callback tells the add row by it.
        pAdd->nReceiptID = -1;
        pAdd->onPointerCallback = onPointer;
        listRow.push_back(std::move(pAdd));
    }
    pList->fillNum = nSlotNum;
    pList->Refresh(listRow);
    // Done on each refresh, as the level may have risen since the last one.
    RefreshUpgradePanel(*pList, nConfigID, Buildings()->GetBuildingLevel(nBuildingID));
}

template <class Record>
void CUIGrowingBuildingWnd<Record>::RefreshUpgradePanel(const CScrollList& list, int nConfigID, int nLevel) const {
    engine::Node* pPanel = list.GetNode().Find("Panel_Upgrade");
    if (!pPanel) return;
    // No config for the next level means the building is at its highest; the panel is then hidden
    // and the space kept for it falls to 0.
    const bool bHasNext = Table<CBuildingUpgradeConfigLoader>().GetConfig(nConfigID, nLevel + 1) != nullptr;
    pPanel->SetActive(bHasNext);
    engine::Node* pContent = list.content.Get();
    auto* pGrid = pContent ? pContent->Get<engine::GridLayout>() : nullptr;
    if (!pGrid) return;
    // Room under the last row, so that it can be scrolled clear of the panel: a height of 100.6 is
    // cut to 100, and with the gap of 12 the padding is 112.
    const int nBottom = bHasNext ? engine::TruncToInt(pPanel->GetRect().Size().y) + kUpgradePanelGap : 0;
    pGrid->padding.bottom = static_cast<float>(nBottom);
}

template <class Record>
void CUIGrowingBuildingWnd<Record>::RefreshOutput() {
    ScrollListData listRow;
    const auto listOutput = Buildings()->GetWorkingOutputDataList(BuildingID());
    for (int i = 0; i < std::ssize(listOutput); ++i) {
        const auto pMaterial = ConfigOf(listOutput[i].nConfigID);
        if (!pMaterial) continue;
        auto pRow = std::make_shared<CUIMaterialItem::sItemData>();
        pRow->nNum = listOutput[i].nNum;
        // The index in the output list, not the row's position; OnOutputItemPointerCallback
        // fetches the entry again by it.
        pRow->receiptID = static_cast<std::uint64_t>(i);
        pRow->szIcon = pMaterial->szIcon;
        pRow->ReportPresses({this, &CUIGrowingBuildingWnd::OnOutputItemPointerCallback});
        listRow.push_back(std::move(pRow));
    }
    if (auto* pList = GetPart<CScrollList>("ScrollList_Output")) pList->Refresh(listRow);
}

template <class Record>
void CUIGrowingBuildingWnd<Record>::OnInputItemPointerCallback(eUIPointerCallbackType eType, int nReceiptID,
                                                               engine::Node* pTransform) {
    if (nReceiptID == -1) {
        // The add row stands for no item, so a long press on it has no detail to show and is
        // dropped.
        if (eType == eUIPointerCallbackType::Click) OpenAddItem(AsRect(pTransform));
        return;
    }
    const auto listInput = Buildings()->GetWorkingInputDataList(BuildingID());
    // The row may have been drawn when the list was longer, so its index is tested against the
    // present one.
    if (nReceiptID < 0 || nReceiptID >= std::ssize(listInput)) return;
    const auto pMaterial = SlotMaterial(listInput[nReceiptID].nConfigID);
    if (!pMaterial) return;
    if (eType == eUIPointerCallbackType::Click) {
        PlayClick();
        OpenSlotItem(nReceiptID, AsRect(pTransform));
        return;
    }
    // Whatever is not a click belongs to a long press, its start or its release, and is passed on
    // with its type.
    FollowLongPress(eType, *pMaterial, eSide::Left, pTransform);
}

template <class Record>
void CUIGrowingBuildingWnd<Record>::OnOutputItemPointerCallback(eUIPointerCallbackType eType, std::uint64_t nReceiptID,
                                                                engine::Node* pTransform) {
    // Turned away before the cast to int, which could otherwise make a large id into the index of
    // some other entry.
    if (nReceiptID > static_cast<std::uint64_t>(INT_MAX)) return;
    const int nIndex = static_cast<int>(nReceiptID);
    const int nBuildingID = BuildingID();
    const sBuildingOutputData output = Buildings()->GetWorkingOutputData(nBuildingID, nIndex);
    // An entry that is gone is marked by bIsValid, and one without an item row gives null too;
    // either way the press does nothing.
    const auto pMaterial = output.bIsValid ? ConfigOf(output.nConfigID) : nullptr;
    if (!pMaterial) return;
    if (eType != eUIPointerCallbackType::Click) {
        FollowLongPress(eType, *pMaterial, eSide::Right, pTransform);
        return;
    }
    // output is a copy of its own, so the count put in the bag, the one announced and the one
    // removed from the building are the same.
    Containers().AddMaterialToContainer(CurrentCharacter(), eContainerTypeEnum::Bag, pMaterial->nID, output.nNum, true);
    TellReceived(*pMaterial, output.nNum);
    Buildings()->RemoveWorkingOutputData(nBuildingID, nIndex, output.nNum);
    // Removing an entry can change the indexes of those after it; the redraw gives the rows their
    // present ones.
    UpdateView();
}

template <class Record>
void CUIGrowingBuildingWnd<Record>::OnClickCollect() {
    const int nBuildingID = BuildingID();
    const auto listOutput = Buildings()->GetWorkingOutputDataList(nBuildingID);
    if (listOutput.empty()) {
        TellError(m_texts.nNothingToCollect);
        return;
    }
    // The building's list is cleared once after the loop and not entry by entry, so no index
    // shifts while the products are handed out.
    for (const sBuildingOutputData& output : listOutput) {
        const auto pMaterial = output.bIsValid ? ConfigOf(output.nConfigID) : nullptr;
        if (!pMaterial) continue;
        Containers().AddMaterialToContainer(CurrentCharacter(), eContainerTypeEnum::Bag, pMaterial->nID, output.nNum,
                                            true);
        TellReceived(*pMaterial, output.nNum);
    }
    // Products without an item row go with the rest.
    Buildings()->ClearWorkingOutputData(nBuildingID);
    UpdateView();
}

template <class Record>
void CUIGrowingBuildingWnd<Record>::OnClickUpgrade() {
    PlayClick();
    // At the highest level there is no next one, and the click ends with its sound.
    if (const auto pNext = BuildingUpgrade::NextLevel(BuildingID()))
        BuildingUpgrade::AskToRaise(*pNext, m_texts.nUpgradeTitle, m_texts.nUpgradeButton,
                                    {this, &CUIGrowingBuildingWnd::OnExUpgrade});
}

template <class Record>
void CUIGrowingBuildingWnd<Record>::OnExUpgrade() {
    // The answer comes later than the click, so the record is tested again. Only a successful
    // raise redraws, which brings the new number of places and the upgrade panel up to date.
    if (m_pCurData && BuildingUpgrade::Raise(BuildingID())) UpdateView();
}

template <class Record>
void CUIGrowingBuildingWnd<Record>::OnClickUnBind() {
    PlayClick();
    AskToTakeDown({this, &CUIGrowingBuildingWnd::OnExUnBind});
}

template <class Record>
void CUIGrowingBuildingWnd<Record>::OnExUnBind(const engine::Any& /*obj*/) {
    // The question may be answered when the record is gone; without it there is no building to
    // take down, and the window is left alone.
    if (!m_pCurData) return;
    TakeDown(BuildingID());
    Hide();
}

template <class Record>
void CUIGrowingBuildingWnd<Record>::OnClickClose() {
    PlayClick();
    Hide();
}

// The template's bodies are compiled here for these two records only; a window with another record
// needs its own line to link.
template class CUIGrowingBuildingWnd<sUI_Game_Farmland>;
template class CUIGrowingBuildingWnd<sUI_Game_Breed>;

namespace {

// The shared code takes these texts through m_texts, so the wording differs between field and pen
// without a branch in the template.
constexpr CUIGrowingBuildingWnd<sUI_Game_Farmland>::sTexts kFarmlandTexts{
    .nCollect = 1504, .nNothingToCollect = 1503, .nUpgradeTitle = 1499, .nUpgradeButton = 1500};
constexpr CUIGrowingBuildingWnd<sUI_Game_Breed>::sTexts kBreedTexts{
    .nCollect = 2284, .nNothingToCollect = 2285, .nUpgradeTitle = 2287, .nUpgradeButton = 2288};

}  // namespace

CUI_Game_Farmland::CUI_Game_Farmland() : CUIGrowingBuildingWnd(kID, kFarmlandTexts, true) {}

// Two steps: the stored id finds the crop row, and that row's nMaterialID the item. If either is
// missing the result is null, and callers leave the place out or ignore the press.
ConfigPtr<sMaterialConfig> CUI_Game_Farmland::SlotMaterial(int nConfigID) const {
    const auto pSeed = Table<CFarmlandConfigLoader>().GetConfig(nConfigID);
    return pSeed ? ConfigOf(pSeed->nMaterialID) : nullptr;
}

void CUI_Game_Farmland::OpenAddItem(engine::Node* pRow) {
    // UpdateView goes along as the popup's callback, so that a newly planted seed appears without
    // waiting for the clock.
    ShowWnd(eUIWnd::UI_Game_FarmlandAddItem,
            sUI_Game_FarmlandAddItem{.nBuildingID = BuildingID(), .pRectTransform = pRow},
            {this, &CUI_Game_Farmland::UpdateView});
}

void CUI_Game_Farmland::OpenSlotItem(int nIndex, engine::Node* pRow) {
    // Asked again just before opening, as the popup could list nothing for a place that is gone.
    if (!Buildings()->GetWorkingInputData(BuildingID(), nIndex).bIsValid) return;
    ShowWnd(eUIWnd::UI_Game_FarmlandSelectItem,
            sUI_Game_FarmlandSelectItem{.nBuildingID = BuildingID(), .nIndex = nIndex, .pRectTransform = pRow},
            {this, &CUI_Game_Farmland::OnInputUIHideCallback});
}

CUI_Game_Breed::CUI_Game_Breed() : CUIGrowingBuildingWnd(kID, kBreedTexts, false) {}

// An animal row is itself a material row, so one lookup is enough here, where a field needs two.
ConfigPtr<sMaterialConfig> CUI_Game_Breed::SlotMaterial(int nConfigID) const {
    return Table<CAnimalConfigLoader>().GetConfig(nConfigID);
}

void CUI_Game_Breed::OpenAddItem(engine::Node* pRow) {
    ShowWnd(eUIWnd::UI_Game_BreedSelectItem,
            sUI_Game_BreedSelectItem{.nBuildingID = BuildingID(), .pRectTransform = pRow},
            {this, &CUI_Game_Breed::UpdateView});
}

void CUI_Game_Breed::OpenSlotItem(int nIndex, engine::Node* pRow) {
    // One popup serves both swapping and taking out. It tests the index itself, and a place that
    // is gone leaves its list unfilled.
    ShowWnd(eUIWnd::UI_Game_BreedSelectFertilizer,
            sUI_Game_BreedSelectFertilizer{.nBuildingID = BuildingID(), .nIndex = nIndex, .pRectTransform = pRow},
            {this, &CUI_Game_Breed::UpdateView});
}
