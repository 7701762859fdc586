/*
 * Runs the window of one furnace, turning clicks into moves of materials, fuel and products
 * between the current character's bag and the building system. The building system holds the
 * queue, the fuel, the fire and the products, and each redraw reads them again. Where a count is
 * needed, a click opens a picker, whose callback checks the bag or the queue again before it moves
 * anything. Bag rows carry a material ID as their receipt, while queue and product rows carry a
 * place in the building's list. The record kept by OnShowPre names the building until OnHideEnd
 * drops it, and the clock subscription lasts as long.
 */
#include "windows/buildings/furnace_window.h"

#include <cmath>

#include "buildings/building_system.h"
#include "buildings/staff/worker_system.h"
#include "core/string_format.h"
#include "data/config_loader.h"
#include "data/language_mgr.h"
#include "data/tables/building_config.h"
#include "data/tables/production_config.h"
#include "data/tables/unit_config.h"
#include "data/text_ids.h"
#include "engine/base/check.h"
#include "engine/base/math.h"
#include "engine/canvas/controls.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/image.h"
#include "engine/canvas/layout.h"
#include "engine/canvas/text.h"
#include "engine/scene/schema.h"
#include "items/containers/container_system.h"
#include "items/windows/item_window_kit.h"
#include "items/windows/item_window_records.h"
#include "presentation/audio_mgr.h"
#include "story/new_guide_system.h"
#include "ui/tips_system.h"
#include "ui/ui_mgr.h"
#include "windows/buildings/building_window_kit.h"
#include "windows/buildings/furnace_pick_number_record.h"
#include "windows/buildings/worker_button.h"
#include "world/clock/clock_system.h"

namespace {

using namespace ItemWindows;
using BuildingWindows::BuildingRow;

// Text IDs used only in this source; those that the tests share stand in the header.
constexpr int kTextFireOut = 2744;
constexpr int kTextNeedsNoMinder = 2746;
constexpr int kTextNoneInBag = 5061;
constexpr std::string_view kSoundFireOpen = "sound_ui_fire_open.wav";
constexpr std::string_view kSoundFireClose = "sound_ui_fire_close.wav";
// Subscribing and unsubscribing must name the same clock, so both take it from here.
constexpr int kClockID = 0;
// Dims the loaded fuel while the fire burns, when OnClickFuel refuses to change it.
constexpr float kBurningOpacity = 0.7f;
constexpr engine::Vec2 kBigSlot{175, 210};
constexpr engine::Vec2 kSmallSlot{145, 145};
/// The products fill two lines of four before the list grows by whole lines.
constexpr int kOutputLine = 4;
// Two lines of kOutputLine; OutputPlaces never returns less, so an empty furnace still shows eight
// places.
constexpr int kOutputLeast = 8;

// Shared by the three ways back to the bag: queued material, loaded fuel and finished products. It
// only adds, so the caller must take the same count out of the building.
void AddToBag(int nMaterialID, int nNum) {
    Containers().AddMaterialToContainer(CurrentCharacter(), eContainerTypeEnum::Bag, nMaterialID, nNum, true);
}

/// Game numbers never wrap: a sum that would leave the range stops at its end.
int ClampToInt(long long nValue) {
    // The upper end comes from the saturation and the lower end from the max: -5 becomes 0, and a
    // sum above the int range becomes the largest int.
    return std::max(engine::SaturateToInt(nValue), 0);
}

}  // namespace

// Ties each field name of the scene data to its member, so the names here must match those in the
// scene.
void CUIFurnaceInputItem::Describe(engine::Schema<CUIFurnaceInputItem>& schema) {
    schema.Field("m_pLb_Num", &CUIFurnaceInputItem::m_pLb_Num);
    schema.Field("m_pImg_Icon", &CUIFurnaceInputItem::m_pImg_Icon);
    schema.Field("m_pBt_Select", &CUIFurnaceInputItem::m_pBt_Select);
    schema.Field("m_pPanel_NotEmpty", &CUIFurnaceInputItem::m_pPanel_NotEmpty);
    schema.Field("m_pLayoutElement", &CUIFurnaceInputItem::m_pLayoutElement);
    schema.Field("m_pSlider_Progress", &CUIFurnaceInputItem::m_pSlider_Progress);
}

void CUIFurnaceInputItem::OnInit() {
    if (engine::Button* pButton = m_pBt_Select.Get()) pButton->onClick.Add(this, &CUIFurnaceInputItem::OnClickSelect);
}

// Fills the cell from a shared record, which the cell keeps for the later click. The size is set
// before the empty check because an empty place still takes up room in the layout.
void CUIFurnaceInputItem::OnRefresh(const engine::Any& data) {
    m_pCurData = data.Share<sItemData>();
    if (!SHELTER_CHECK(m_pCurData)) return;
    const sItemData& item = *m_pCurData;
    if (engine::LayoutItem* pLayout = m_pLayoutElement.Get()) pLayout->SetMinSize(item.bIsBig ? kBigSlot : kSmallSlot);
    SetActive(m_pPanel_NotEmpty.Get(), !item.bIsEmpty);
    // An empty place keeps its former count and icon, which stay unseen because the panel around
    // them has just been switched off.
    if (item.bIsEmpty) return;
    if (engine::Text* pNum = m_pLb_Num.Get()) pNum->SetText(item.szNum);
    ShowSprite(m_pImg_Icon.Get(), item.szIcon);
    if (engine::Slider* pProgress = m_pSlider_Progress.Get()) {
        pProgress->GetNode().SetActive(item.bShowProgress);
        pProgress->SetValue(item.fProgress);
    }
}

void CUIFurnaceInputItem::OnClickSelect() {
    // The local copy of the pointer keeps the record, and the callback in it, alive during the
    // call, even if the callback refreshes the list and this cell gets another record.
    if (const auto pData = m_pCurData; pData && pData->onClickCallback) pData->onClickCallback(pData->nReceiptID);
}

// Both fire buttons lead to OnClickFire, which decides by the state of the furnace and not by
// which button was pressed. The buttons are bound without a sound of their own, as the handlers
// play the click themselves.
bool CUI_Game_Furnace::OnLoadWidget() {
    BindSilentButton("Bt_Close", {this, &CUI_Game_Furnace::OnClickClose});
    m_onEscapeCallback.Add(this, &CUI_Game_Furnace::OnClickClose);
    BindSilentButton("Bt_Fire", {this, &CUI_Game_Furnace::OnClickFire});
    BindSilentButton("Bt_CloseFire", {this, &CUI_Game_Furnace::OnClickFire});
    BindSilentButton("Bt_Fuel", {this, &CUI_Game_Furnace::OnClickFuel});
    BindSilentButton("Bt_UnBind", {this, &CUI_Game_Furnace::OnClickUnBind});
    return true;
}

void CUI_Game_Furnace::OnShowPre(const engine::Any& pData) {
    // This must come first: BuildingID() reads the record and gives 0 without it, so the redraw
    // below would ask for the wrong building.
    m_pCurData = pData.Share<sUI_Game_Furnace>();
    const auto* pGuide = Systems().newGuideSystem.Get();
    // The take-down button stays hidden until the guide has passed this checkpoint, and also when
    // there is no guide system.
    SetNodeActive("Bt_UnBind", pGuide && pGuide->IsPassCheckPoint(eNewGuideCheckPoint::PassScene150));
    SetNodeActive("Panel_FuelTips", false);
    UpdateView();
    if (const auto pConfig = BuildingRow(BuildingID())) {
        if (engine::Node* pHeader = GetNode("Panel_Building")) {
            SetText(pHeader, "Lb_Name", TableText(pConfig->nStringName, pConfig->szStringName));
            ShowSprite(pHeader->Find<engine::Image>("Img_Icon"), pConfig->szIcon);
        }
    }
    // Subscribed last, once the record is in place and the first redraw is done. OnHideEnd ends
    // the subscription.
    if (IClockSystem* pClock = Systems().clockSystem.Get())
        pClock->SubClockChange(this, kClockID, eClockPriority::BuildingUI);
}

void CUI_Game_Furnace::OnHideEnd() {
    if (IClockSystem* pClock = Systems().clockSystem.Get()) pClock->UnSubClockChange(this, kClockID);
    // From here on BuildingID() gives 0, and the picker callbacks for the queue, which test the
    // record, do nothing.
    m_pCurData.reset();
}

// Does the same clean-up as hiding, so a window released while still shown does not stay
// subscribed to the clock.
void CUI_Game_Furnace::OnRelease() {
    OnHideEnd();
}

void CUI_Game_Furnace::OnClockChange(int /*nClockID*/, int /*nOldGameTimeSecond*/, int /*nNewGameTimeSecond*/) {
    // Only the furnace's work is redrawn as time passes. The bag list is redrawn on opening and
    // after the moves made in this window.
    RefreshDetail();
}

void CUI_Game_Furnace::UpdateView() {
    RefreshWorker();
    RefreshWarehouse();
    RefreshDetail();
}

void CUI_Game_Furnace::RefreshWorker() {
    const int nWorkerID = FirstWorkerID(BuildingID());
    if (auto* pSlot = GetPart<CUIWorkerButton>("Bt_Worker")) pSlot->Refresh(nWorkerID);
    // A missing worker and a worker without a config row both end in the same general line, so the
    // label is never left with an old description.
    const CWorker* pWorker = WorkerOf(nWorkerID);
    SetNodeText("Lb_WorkerDesc", pWorker && pWorker->config()
                                     ? TableText(pWorker->config()->nStringDesc, pWorker->config()->szStringDesc)
                                     : Tr(kTextNeedsNoMinder));
}

// Walks the furnace recipes rather than the bag, so the rows stand in the order of the recipe
// table and bag materials without a recipe never appear.
void CUI_Game_Furnace::RefreshWarehouse() {
    ScrollListData listCell;
    for (const auto& pRecipe : Table<CFurnaceConfigLoader>().GetAllConfig()) {
        const auto pMaterial = ConfigOf(pRecipe->nMaterialID);
        const int nOwned = BagCount(pRecipe->nMaterialID);
        if (!pMaterial || nOwned < 1) continue;
        auto pCell = std::make_shared<CUIMaterialItem::sItemData>();
        // The receipt is the material ID, not the row number, so a press still finds its material
        // after rows have come or gone.
        pCell->receiptID = static_cast<std::uint64_t>(pRecipe->nMaterialID);
        pCell->nIdentity = pCell->receiptID;
        pCell->nNum = nOwned;
        pCell->szIcon = pMaterial->szIcon;
        pCell->szName = pMaterial->Name();
        pCell->ReportPresses({this, &CUI_Game_Furnace::OnWarehouseItemPointerCallback});
        listCell.push_back(std::move(pCell));
    }
    if (auto* pList = GetPart<CScrollList>("ScrollList_Warehouse")) pList->Refresh(listCell);
}

void CUI_Game_Furnace::RefreshDetail() {
    const IBuildingSystem* pBuildings = Buildings();
    engine::Node* pDetail = GetNode("Panel_MakeDetail");
    // The Show helpers below use Buildings() without a check of their own, and ShowFuelSlot also
    // uses the building's config row, so this test has to stay ahead of them.
    if (!pBuildings || !pDetail || !BuildingRow(BuildingID())) return;
    const bool bWorking = pBuildings->IsWorking(BuildingID());
    ShowFuelSlot(*pDetail, bWorking);
    ShowTimeLeft(bWorking);
    ShowInputs(bWorking);
    ShowOutputs();
    engine::Node* pFire = GetNode("Bt_Fire");
    engine::Node* pCloseFire = GetNode("Bt_CloseFire");
    // Switched only as a pair, so that exactly one of the two buttons shows: the one to light
    // while the fire is out, the one to put out while it burns.
    if (pFire && pCloseFire) {
        pFire->SetActive(!bWorking);
        pCloseFire->SetActive(bWorking);
    }
}

void CUI_Game_Furnace::ShowFuelSlot(engine::Node& detail, bool bWorking) const {
    engine::Node* pFuel = detail.Find("Bt_Fuel");
    if (!pFuel) return;
    engine::Node* pEmpty = pFuel->Find("Panel_Empty");
    engine::Node* pLoaded = pFuel->Find("Panel_NotEmpty");
    if (pEmpty && pLoaded) {
        const IBuildingSystem& buildings = *Buildings();
        const int nFuel = buildings.GetFuelNum(BuildingID());
        // A burning furnace can have a count of 0 while a unit already taken still burns. The slot
        // then stays in its loaded look, with 0 units and the burning time left.
        const bool bShowFuel = nFuel != 0 || bWorking;
        pEmpty->SetActive(!bShowFuel);
        pLoaded->SetActive(bShowFuel);
        if (bShowFuel) {
            const auto pConfig = BuildingRow(BuildingID());
            if (const auto pFuelItem = ConfigOf(pConfig->nFuelMaterialID))
                ShowSprite(pLoaded->Find<engine::Image>("Img_Icon"), pFuelItem->szIcon);
            SetText(pLoaded, "Lb_Num", std::to_string(nFuel));
            SetText(pLoaded, "Lb_Time",
                    CStringFormat::GetTimeWithMath_HMS(buildings.GetFuelKeepTimeLeft(BuildingID())));
        }
        if (auto* pGroup = pLoaded->Get<engine::CanvasGroup>()) pGroup->alpha = bWorking ? kBurningOpacity : 1.0f;
    }
    SetActive(pFuel->Find("Img_Lock"), bWorking);
}

// Adds up count times making time over the whole queue, then takes off what the first place has
// already done. With 3 units of 60 seconds and 2 of 30 the sum is 240; at a progress of 0.25 on
// the first unit, 15 seconds come off and 225 are shown.
void CUI_Game_Furnace::ShowTimeLeft(bool bWorking) const {
    engine::Node* pTitle = GetNode("Panel_TitleWorking");
    engine::Node* pTime = pTitle ? pTitle->Find("Lb_Time") : nullptr;
    if (!pTime) return;
    const std::vector<sBuildingInputData> listInput = Buildings()->GetWorkingInputDataList(BuildingID());
    pTime->SetActive(!listInput.empty());
    if (listInput.empty()) return;
    long long nSeconds = 0;
    for (const sBuildingInputData& input : listInput) {
        if (const auto pRecipe = Table<CFurnaceConfigLoader>().GetConfig(input.nConfigID))
            nSeconds += static_cast<long long>(input.nNum) * pRecipe->nMakeTime;
    }
    // Progress counts only while the fire burns, in step with ShowInputs, which shows the bar at 0
    // when the fire is out.
    if (const auto pFirst = Table<CFurnaceConfigLoader>().GetConfig(listInput.front().nConfigID); bWorking && pFirst) {
        const float fDone = listInput.front().fProgress * static_cast<float>(pFirst->nMakeTime);
        // Rounded up, so a part of a second counts as done: 15.6 seconds take off 16.
        nSeconds -= static_cast<long long>(std::ceil(fDone));
    }
    if (auto* pText = pTime->Get<engine::Text>())
        pText->SetText(CStringFormat::GetTimeWithMath_HMS(ClampToInt(nSeconds)));
}

// Builds one cell for each slot of the building, filled or not. With 4 slots and 2 inputs, places
// 0 and 1 are filled and 2 and 3 are empty.
void CUI_Game_Furnace::ShowInputs(bool bWorking) {
    const IBuildingSystem& buildings = *Buildings();
    const std::vector<sBuildingInputData> listInput = buildings.GetWorkingInputDataList(BuildingID());
    const int nSlots = buildings.GetWorkingSlotNum(BuildingID());
    ScrollListData listSlot;
    for (int i = 0; i < nSlots; ++i) {
        auto pSlot = std::make_shared<CUIFurnaceInputItem::sItemData>();
        pSlot->nIdentity = static_cast<std::uint64_t>(i);
        pSlot->nReceiptID = i;
        pSlot->bIsBig = i == 0;
        pSlot->bIsEmpty = true;
        // The input list may be shorter than the slots, so the index is tested before it is used.
        const sBuildingInputData* pInput = i < static_cast<int>(listInput.size()) ? &listInput[i] : nullptr;
        const auto pMaterial = pInput ? ConfigOf(pInput->nConfigID) : nullptr;
        if (pMaterial && Table<CFurnaceConfigLoader>().GetConfig(pInput->nConfigID)) {
            pSlot->bIsEmpty = false;
            pSlot->szNum = std::to_string(pInput->nNum);
            pSlot->szIcon = pMaterial->szIcon;
            // Set only on filled places; an empty one has no callback, so a click on it does
            // nothing.
            pSlot->onClickCallback = {this, &CUI_Game_Furnace::OnClickInputItemCallback};
            if (i == 0) {
                pSlot->bShowProgress = true;
                pSlot->fProgress = bWorking ? pInput->fProgress : 0.0f;
            }
        }
        listSlot.push_back(std::move(pSlot));
    }
    if (auto* pList = GetPart<CScrollList>("ScrollList_Input")) pList->Refresh(listSlot);
}

int CUI_Game_Furnace::OutputPlaces(int nCells) {
    // Up to 8 products this returns 8. Above that, 10 products make 2.5 lines, which go to 2 lines
    // or 8 places, and 14 make 3.5, which go to 4 lines or 16 places.
    if (nCells <= kOutputLeast) return kOutputLeast;
    // Whole lines, to the nearest; a half goes to the even count of lines.
    return kOutputLine * static_cast<int>(std::nearbyint(static_cast<float>(nCells) / kOutputLine));
}

void CUI_Game_Furnace::ShowOutputs() {
    const std::vector<sBuildingOutputData> listOutput = Buildings()->GetWorkingOutputDataList(BuildingID());
    ScrollListData listCell;
    for (int i = 0; i < static_cast<int>(listOutput.size()); ++i) {
        const auto pMaterial = ConfigOf(listOutput[i].nConfigID);
        if (!pMaterial) continue;
        auto pCell = std::make_shared<CUIMaterialItem::sItemData>();
        // The receipt is the index in the building's own list, not in listCell. The two differ as
        // soon as a product without a config is skipped, and the click handler looks the product
        // up by the building's index.
        pCell->receiptID = static_cast<std::uint64_t>(i);
        pCell->nIdentity = pCell->receiptID;
        pCell->nNum = listOutput[i].nNum;
        pCell->szIcon = pMaterial->szIcon;
        pCell->ReportPresses({this, &CUI_Game_Furnace::OnOutputItemPointerCallback});
        listCell.push_back(std::move(pCell));
    }
    if (auto* pList = GetPart<CScrollList>("ScrollList_Output")) {
        // Set before Refresh, so that the list is built with the right number of places.
        pList->fillNum = OutputPlaces(static_cast<int>(listCell.size()));
        pList->Refresh(listCell);
    }
    SetNodeActive("Panel_CollectTips", !listOutput.empty());
}

// Compares the stacks in the queue with the slots, not the units: one stack of 50 takes a single
// place. The caller must have checked that the building system is there.
bool CUI_Game_Furnace::QueueIsFull() const {
    const IBuildingSystem& buildings = *Buildings();
    return static_cast<int>(buildings.GetWorkingInputDataList(BuildingID()).size()) >=
           buildings.GetWorkingSlotNum(BuildingID());
}

void CUI_Game_Furnace::OnWarehouseItemPointerCallback(eUIPointerCallbackType eType, std::uint64_t nReceiptID,
                                                      engine::Node* pTransform) {
    const int nMaterialID = static_cast<int>(nReceiptID);
    const auto pMaterial = ConfigOf(nMaterialID);
    if (!pMaterial || !Buildings()) return;
    // Each pointer event goes to the long press first; only one that it does not take goes on as a
    // click.
    if (FollowLongPress(eType, *pMaterial, eSide::Left, pTransform)) return;
    PlayClick();
    if (QueueIsFull()) return TellError(kTextFull);
    const int nOwned = BagCount(nMaterialID);
    if (nOwned < 1) return;
    // The material ID goes in twice: once for the picker to find the recipe, and once as the data
    // that comes back to OnAddPickNumberCallback.
    ShowWnd(eUIWnd::UI_Game_FurnacePickNumber,
            sUI_Game_FurnacePickNumber{.nFurnaceID = nMaterialID,
                                       .nMaxNum = nOwned,
                                       .retData = nMaterialID,
                                       .callback = {this, &CUI_Game_Furnace::OnAddPickNumberCallback}});
}

void CUI_Game_Furnace::OnAddPickNumberCallback(const engine::Any& receiptObj, int nNum) {
    const int* pMaterialID = receiptObj.Get<int>();
    if (!IsVisable() || !m_pCurData || !pMaterialID || !Buildings()) return;
    // The bag may have changed while the picker was open, so the count is cut again: 5 picked with
    // 3 left gives 3, and an empty bag ends the move below.
    nNum = std::min(nNum, BagCount(*pMaterialID));
    if (nNum <= 0) return;
    // Checked again for the same reason, and before the removal, so that a refusal costs the
    // player nothing.
    if (QueueIsFull()) return TellError(kTextFull);
    Containers().RemoveMaterialFromContainer(CurrentCharacter(), eContainerTypeEnum::Bag, *pMaterialID, nNum, true);
    Buildings()->AddWorkingInputData(BuildingID(), *pMaterialID, nNum, -1);
    RefreshWarehouse();
    RefreshDetail();
}

void CUI_Game_Furnace::OnClickInputItemCallback(int nIndex) {
    PlayClick();
    const IBuildingSystem* pBuildings = Buildings();
    if (!pBuildings) return;
    const sBuildingInputData input = pBuildings->GetWorkingInputData(BuildingID(), nIndex);
    // The place may have run empty since the row was drawn; an input that is not valid opens no
    // picker.
    const auto pMaterial = input.bIsValid ? ConfigOf(input.nConfigID) : nullptr;
    if (!pMaterial) return;
    ShowWnd(eUIWnd::UI_Game_PickNumber, sUI_Game_PickNumber{.szIcon = pMaterial->szIcon,
                                                            .szName = pMaterial->Name(),
                                                            .szButtonText = Tr(Texts::kOK),
                                                            .nMaxNum = input.nNum,
                                                            .retData = nIndex,
                                                            .callback = engine::Callback<const engine::Any&, int>{
                                                                this, &CUI_Game_Furnace::OnReduceInputCallback}});
}

void CUI_Game_Furnace::OnReduceInputCallback(const engine::Any& receiptObj, int nNum) {
    const int* pIndex = receiptObj.Get<int>();
    if (!IsVisable() || !m_pCurData || !pIndex || !Buildings()) return;
    // Read again because the furnace may have worked on while the picker was open. If 5 were
    // picked and the place now holds 3, 3 are moved.
    const sBuildingInputData input = Buildings()->GetWorkingInputData(BuildingID(), *pIndex);
    if (!input.bIsValid) return;
    const int nTaken = std::min(nNum, input.nNum);
    if (nTaken <= 0) return;
    AddToBag(input.nConfigID, nTaken);
    Buildings()->RemoveWorkingInputData(BuildingID(), *pIndex, nTaken);
    RefreshWarehouse();
    RefreshDetail();
}

void CUI_Game_Furnace::OnOutputItemPointerCallback(eUIPointerCallbackType eType, std::uint64_t nReceiptID,
                                                   engine::Node* pTransform) {
    IBuildingSystem* pBuildings = Buildings();
    if (!pBuildings) return;
    const int nIndex = static_cast<int>(nReceiptID);
    // A copy, so its material and count can still be used for the bag, the message and the
    // removal. The test on bIsValid below covers a place that no longer exists.
    const sBuildingOutputData output = pBuildings->GetWorkingOutputData(BuildingID(), nIndex);
    const auto pMaterial = output.bIsValid ? ConfigOf(output.nConfigID) : nullptr;
    if (!pMaterial) return;
    if (FollowLongPress(eType, *pMaterial, eSide::Right, pTransform)) return;
    PlayClick();
    AddToBag(output.nConfigID, output.nNum);
    TellReceived(*pMaterial, output.nNum);
    pBuildings->RemoveWorkingOutputData(BuildingID(), nIndex, output.nNum);
    RefreshWarehouse();
    // The places behind the removed stack may have moved up, so the rows need new receipts before
    // the next press.
    RefreshDetail();
}

void CUI_Game_Furnace::OnClickFire() {
    PlayClick();
    IBuildingSystem* pBuildings = Buildings();
    if (!pBuildings) return;
    std::string_view szSound = kSoundFireOpen;
    if (pBuildings->IsWorking(BuildingID())) {
        pBuildings->StopWorking(BuildingID());
        szSound = kSoundFireClose;
    } else if (pBuildings->GetFuelNum(BuildingID()) == 0) {
        // The hint stays until fuel is loaded through OnAddFuelCallback or the window is opened
        // anew. This branch returns before the redraw and the fire sound, as nothing has changed.
        SetNodeActive("Panel_FuelTips", true);
        return TellError(kTextNoFuel);
    } else {
        pBuildings->StartWorking(BuildingID());
    }
    RefreshDetail();
    PlaySound2D(szSound);
}

// One button both unloads and loads: any loaded fuel goes back to the bag in full, and only an
// empty furnace gets as far as the picker.
void CUI_Game_Furnace::OnClickFuel() {
    PlayClick();
    IBuildingSystem* pBuildings = Buildings();
    if (!pBuildings) return;
    // Comes before both directions, so fuel is neither taken out nor added while the fire burns.
    if (pBuildings->IsWorking(BuildingID())) return TellError(kTextFuelWhileBurning);
    const auto pConfig = BuildingRow(BuildingID());
    const auto pFuel = pConfig ? ConfigOf(pConfig->nFuelMaterialID) : nullptr;
    if (!pFuel) return;
    if (const int nLoaded = pBuildings->GetFuelNum(BuildingID()); nLoaded >= 1) {
        AddToBag(pFuel->nID, nLoaded);
        pBuildings->ReduceFuel(BuildingID(), nLoaded);
        TellReceived(*pFuel, nLoaded);
        RefreshWarehouse();
        RefreshDetail();
        return;
    }
    const int nOwned = BagCount(pFuel->nID);
    if (nOwned < 1) return TellError(Tr(kTextNoneInBag, pFuel->Name()));
    ShowWnd(eUIWnd::UI_Game_FuelPickNumber,
            sUI_Game_FuelPickNumber{.szIcon = pFuel->szIcon,
                                    .szName = pFuel->Name(),
                                    .nMaxNum = nOwned,
                                    .nKeepTime = pConfig->nFuelKeepTime,
                                    .szButtonText = Tr(kTextLoad),
                                    .callback = {this, &CUI_Game_Furnace::OnAddFuelCallback}});
}

void CUI_Game_Furnace::OnAddFuelCallback(int nNum) {
    IBuildingSystem* pBuildings = Buildings();
    const auto pConfig = BuildingRow(BuildingID());
    const auto pFuel = pConfig ? ConfigOf(pConfig->nFuelMaterialID) : nullptr;
    if (!pBuildings || !pFuel) return;
    const int nOwned = BagCount(pFuel->nID);
    if (nOwned < 1) return TellError(Tr(kTextNoneInBag, pFuel->Name()));
    // The same cut count goes into the furnace and out of the bag, so no unit is gained or lost:
    // 10 picked with 6 in the bag moves 6.
    const int nLoaded = std::min(nOwned, nNum);
    if (nLoaded <= 0) return;
    pBuildings->AddFuel(BuildingID(), nLoaded);
    Containers().RemoveMaterialFromContainer(CurrentCharacter(), eContainerTypeEnum::Bag, pFuel->nID, nLoaded, true);
    RefreshWarehouse();
    RefreshDetail();
    SetNodeActive("Panel_FuelTips", false);
}

void CUI_Game_Furnace::OnClickClose() {
    PlayClick();
    const IBuildingSystem* pBuildings = Buildings();
    // A missing building system counts as an empty queue. The next line then hides at once and
    // never reaches the call on the null pointer.
    const bool bQueueEmpty = !pBuildings || pBuildings->GetWorkingInputDataList(BuildingID()).empty();
    if (bQueueEmpty || pBuildings->IsWorking(BuildingID())) return Hide();
    if (ITipsSystem* pTips = Systems().tipsSystem.Get())
        pTips->ShowWndTips(eTipsUrgentType::Warning, Tr(kTextFireOut), Tr(kTextLeaveFireOut),
                           {this, &CUI_Game_Furnace::ExClose});
}

void CUI_Game_Furnace::ExClose(const engine::Any& /*pData*/) {
    Hide();
}

void CUI_Game_Furnace::OnClickUnBind() {
    PlayClick();
    AskToTakeDown({this, &CUI_Game_Furnace::OnExUnBind});
}

void CUI_Game_Furnace::OnExUnBind(const engine::Any& /*pData*/) {
    // The answer may arrive after the window has closed and dropped its record; there is then no
    // building to take down.
    if (!m_pCurData) return;
    // Must come before Hide(), since hiding leads to OnHideEnd, which drops the record that holds
    // the building ID.
    TakeDown(m_pCurData->nBuildingID);
    Hide();
}
