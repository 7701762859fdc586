/*
 * Runs the crafting window of one building, from listing its recipes to swapping bag items for
 * products. Showing the window stores the opening record, lets the list choose a recipe and then
 * draws the detail, which ends by setting the buttons. The chosen recipe id and the count are the
 * state that these steps share, so a handler that changes either one redraws afterwards. Making
 * and installing both work in two stages: a click checks the bag and starts a bar, and the
 * callback of the full bar checks again before it takes anything. Nothing is reserved in between.
 */
#include "items/windows/make_window.h"

#include <cmath>

#include "buildings/building_system.h"
#include "core/events.h"
#include "core/string_format.h"
#include "data/language_mgr.h"
#include "data/tables/building_config.h"
#include "data/text_ids.h"
#include "data/translate_text.h"
#include "engine/base/check.h"
#include "engine/canvas/controls.h"
#include "engine/canvas/image.h"
#include "engine/canvas/layout.h"
#include "engine/canvas/scroll_view.h"
#include "engine/canvas/text.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/schema.h"
#include "items/containers/container_system.h"
#include "items/materials/material_system.h"
#include "items/refits/refit_system.h"
#include "items/windows/item_window_kit.h"
#include "presentation/audio_mgr.h"
#include "story/new_guide_system.h"
#include "story/tasks/task_system.h"
#include "ui/palette.h"
#include "ui/tips_system.h"
#include "ui/ui_mgr.h"
#include "ui/widgets/press_buttons.h"

namespace {

using namespace ItemWindows;
using eState = CUISliderButton::eButtonState;

constexpr int kTextInstall = 1469;
constexpr int kTextInstalling = 1471;
constexpr int kTextLacksPart = 1472;
constexpr int kTextMake = 5006;
constexpr int kTextNeedsPart = 5048;
constexpr float kInstallSeconds = 3;
// The row height in CUIMakeSplitItem::OnRefresh is worked out from this number, so it has to agree
// with how many cells the grid really puts on a line.
constexpr int kCellsPerLine = 5;
constexpr std::string_view kSoundFinish = "sound_ui_create_finish.mp3";

// Gives 0 when there is no building system; the callers pass that on to a table lookup.
int BuildingConfigID(int nBuildingID) {
    const auto* pBuildings = Systems().buildingSystem.Get();
    return pBuildings ? pBuildings->GetBuildingConfigID(nBuildingID) : 0;
}

// Without a building system the answer is no, so a recipe that depends on a part then counts as
// lacking it.
bool BuildingHasPart(int nBuildingID, int nPart) {
    const auto* pBuildings = Systems().buildingSystem.Get();
    return pBuildings && pBuildings->IsOwnUpgradeItem(nBuildingID, nPart);
}

// The time is the recipe's own, whatever the count, because the bar also runs for that time only
// once. Part seconds round up, so 2.1 becomes 3, the same figure from which StartMake begins its
// countdown.
std::string MakeLabel(int nNum, float fMakeTime) {
    return Tr(kTextMake, nNum, CStringFormat::GetTimeWithMath_MS(static_cast<int>(std::ceil(fMakeTime))));
}

}  // namespace

void CUIMakeSplitItem::Describe(engine::Schema<CUIMakeSplitItem>& schema) {
    schema.Field("m_pLb_EnumName", &CUIMakeSplitItem::m_pLb_EnumName);
    schema.Field("m_pScrollList", &CUIMakeSplitItem::m_pScrollList);
}

// Fills one category and then sets the row's own height from the number of recipes in it. A
// missing name label is passed over, but without the list there is nothing to measure and the
// height stays as it was.
void CUIMakeSplitItem::OnRefresh(const engine::Any& data) {
    const auto* pData = data.Get<sNodeData>();
    if (!SHELTER_CHECK(pData)) return;
    if (auto* pName = m_pLb_EnumName.Get()) pName->SetText(pData->szEnumName);
    CScrollList* pList = m_pScrollList.Get();
    if (!pList) return;
    const int nCells = static_cast<int>(pData->listSubData.size());
    // Integer division that rounds up: 7 cells give (7 + 4) / 5 = 2 lines, 5 cells give 1, and an
    // empty category gives 0.
    const int nLines = (nCells + kCellsPerLine - 1) / kCellsPerLine;
    // The list is asked for whole lines, so 7 recipes on 2 lines make this 10.
    pList->fillNum = nLines * kCellsPerLine;
    pList->Refresh(pData->listSubData);
    // The row is as tall as its heading and its lines, so that the category below starts after it.
    if (const auto* pGrid = pList->GetNode().GetInChildren<engine::GridLayout>(engine::Inactive::Include)) {
        auto& rect = GetNode().GetRect();
        const float fLines = static_cast<float>(nLines);
        const auto& gridRect = pList->GetNode().GetRect();
        // The part of the height that is not grid, taken from the grid's offsets: a lower offset
        // of 0 and an upper one of -40 leave 40.
        const float fHeading = gridRect.OffsetMin().y - gridRect.OffsetMax().y;
        // Spacing lies only between lines, so 3 lines have 2 gaps. The lower bound of 0 keeps an
        // empty category from subtracting a gap from its heading.
        rect.SetSize(
            {rect.Size().x, fHeading + pGrid->cell.y * fLines + pGrid->spacing.y * std::max(fLines - 1, 0.0f)});
    }
}

bool CUI_Game_Make::OnLoadWidget() {
    BindSilentButton("Bt_Close", {this, &CUI_Game_Make::OnClickClose});
    m_onEscapeCallback.Add(this, &CUI_Game_Make::OnClickClose);
    BindStepButton(*this, "Bt_Add", {this, &CUI_Game_Make::OnClickAdd});
    BindStepButton(*this, "Bt_Reduce", {this, &CUI_Game_Make::OnClickReduce});
    if (auto* pTrigger = GetPart<CUIPointerTrigger>("Bt_UpgradeItem")) {
        pTrigger->SetPointerDownCallback({this, &CUI_Game_Make::OnUpgradeItemPointerDown});
        pTrigger->SetPointerUpCallback({this, &CUI_Game_Make::OnUpgradeItemPointerUp});
    }
    if (auto* pMake = GetPart<CUISliderButton>("SB_Make")) pMake->Init({this, &CUI_Game_Make::OnClickMake});
    if (auto* pUpgrade = GetPart<CUISliderButton>("SB_Upgrade")) pUpgrade->Init({this, &CUI_Game_Make::OnClickUpgrade});
    BindSilentButton("Bt_Cancel", {this, &CUI_Game_Make::OnClickCancel});
    // IsMaking reads this panel's active flag, so it has to start hidden or the window would take
    // itself to be busy and refuse to close.
    SetNodeActive("Panel_Making", false);
    BindSilentButton("Bt_UnBind", {this, &CUI_Game_Make::OnClickUnBind});
    return true;
}

// The order matters: the record comes first because the title and the list read the building from
// it, and the list comes before the detail because it makes the choice that the detail draws.
void CUI_Game_Make::OnShowPre(const engine::Any& pData) {
    m_pCurData = pData.Share<sUI_Game_Make>();
    ShowBuildingName();
    const auto* pGuide = Systems().newGuideSystem.Get();
    // Taking the building down is offered only after this checkpoint of the guide; without a guide
    // system the button stays hidden too.
    SetNodeActive("Bt_UnBind", pGuide && pGuide->IsPassCheckPoint(eNewGuideCheckPoint::PassScene150));
    // 0 stands for no choice, which lets RefreshMakeList pick the first recipe it lists. Without
    // this reset, a choice made at another building would carry over.
    m_nSelectID = 0;
    m_nMakeNum = 1;
    RefreshMakeList();
    RefreshMakeDetail();
}

// The workbench and the campfire share the window; each is named over it as it is named where it was built.
void CUI_Game_Make::ShowBuildingName() const {
    auto* pTitle = GetPart<CTranslateText>("Lb_Title");
    const auto pConfig = m_pCurData ? FindConfig<sBuildingConfig>(BuildingConfigID(m_pCurData->nBuildingID)) : nullptr;
    if (!pTitle || !pConfig || pConfig->szStringName.empty()) return;
    pTitle->m_nTranslateID = pConfig->nStringName;
    pTitle->SetText(TableText(pConfig->nStringName, pConfig->szStringName));
}

// The countdown must not go on ticking for a closed window. Once the record is dropped, a late
// OnExMake, ExUpgrade or OnExUnBind finds it null and returns before it touches the bag or the
// building.
void CUI_Game_Make::OnHideEnd() {
    Timers::Cancel(this, kCountdownTimer);
    m_pCurData.reset();
}

void CUI_Game_Make::OnRelease() {
    OnHideEnd();
}

int CUI_Game_Make::BagCount(int nMaterialID) const {
    // The namespace is needed here: the bare name would find this method itself and recurse
    // without end.
    return ItemWindows::BagCount(nMaterialID);
}

// Looks the row up afresh at each call and may give null, so callers test the result before they
// use it.
ConfigPtr<sMakeConfig> CUI_Game_Make::SelectedRecipe() const {
    return Table<CMakeConfigLoader>().GetConfig(m_nSelectID);
}

bool CUI_Game_Make::LacksPart(const sMakeConfig& recipe) const {
    // A part id of 0 means that the recipe needs none. For a recipe that does need one, a window
    // without its record counts as lacking the part.
    return recipe.nDependentPart != 0 &&
           !(m_pCurData && BuildingHasPart(m_pCurData->nBuildingID, recipe.nDependentPart));
}

// The panel's active flag is the only record of a running making: StartMake sets it and
// ShowIdlePanels clears it. Showing or hiding that panel elsewhere would change what closing and
// choosing are allowed to do.
bool CUI_Game_Make::IsMaking() const {
    const engine::Node* pMaking = GetOptionalNode("Panel_Making");
    return pMaking && pMaking->IsActiveSelf();
}

bool CUI_Game_Make::JudgeMakeCondition(int nMaterialID, int nNum) const {
    engine::OrderedMap<int, int> dicRet;
    return JudgeMakeCondition(nMaterialID, nNum, dicRet);
}

// Goes through every ingredient even after one falls short, because the detail lists all the
// amounts from the map, whether the answer is yes or no. The map is emptied first, so an unknown
// recipe gives false and an empty map.
bool CUI_Game_Make::JudgeMakeCondition(int nMaterialID, int nNum, engine::OrderedMap<int, int>& dicRet) const {
    dicRet = {};
    const auto pRecipe = Table<CMakeConfigLoader>().GetConfig(nMaterialID);
    if (!pRecipe) return false;
    bool bEnough = true;
    for (const auto& [nItemID, nAmount] : pRecipe->dicItems) {
        const int nNeed = inte(nNum) * nAmount;
        dicRet[nItemID] = nNeed;
        if (BagCount(nItemID) < nNeed) bEnough = false;
    }
    return bEnough;
}

// Works in two passes: the first sorts the recipes into categories and drops those that may not be
// shown, the second builds the rows. It keeps an existing choice and only marks it, so a caller
// that wants another recipe sets the id beforehand.
void CUI_Game_Make::RefreshMakeList() {
    if (!m_pCurData) return;
    const int nBuildingID = m_pCurData->nBuildingID;
    engine::OrderedMap<int, ConfigList<sMakeConfig>> dicGroup;
    for (const auto& pRecipe : Table<CMakeConfigLoader>().GetConfigList(BuildingConfigID(nBuildingID))) {
        const auto pOutput = ConfigOf(pRecipe->nMaterialID);
        // Dropping recipes without a product row here is what lets the second pass use the product
        // without testing it again.
        if (!pOutput) continue;
        // A blueprint id of 0 means that the product is open to everyone.
        if (pOutput->nDependBlueprint != 0 &&
            !Containers().IsOwnBlueprint(CurrentCharacter(), pOutput->nDependBlueprint))
            continue;
        dicGroup[pRecipe->nMakeEnum].push_back(pRecipe);
    }
    // The recipes that a task in hand still asks for are marked, so that its counter leads here.
    const ITaskSystem* pTasks = Systems().taskSystem.Get();
    ScrollListData listRow;
    for (const auto& [nMakeEnum, listRecipe] : dicGroup) {
        auto pRow = std::make_shared<CUIMakeSplitItem::sNodeData>();
        pRow->szEnumName = Table<CMakeConfigLoader>().GetEnumString(nMakeEnum);
        pRow->nIdentity = static_cast<std::uint64_t>(nMakeEnum);
        for (const auto& pRecipe : listRecipe) {
            const auto pOutput = ConfigOf(pRecipe->nMaterialID);
            // Happens before the cell is filled, so that the recipe just chosen is also drawn as
            // selected.
            if (m_nSelectID == 0) m_nSelectID = pRecipe->nMaterialID;
            auto pCell = std::make_shared<CUIMaterialItem::sItemData>();
            // The product's id travels with the cell and comes back to OnMakeItemPointerCallback,
            // which finds the recipe by it.
            pCell->receiptID = static_cast<std::uint64_t>(pRecipe->nMaterialID);
            pCell->nIdentity = pCell->receiptID;
            pCell->szIcon = pOutput->szIcon;
            pCell->szName = pOutput->Name();
            pCell->bSelect = pRecipe->nMaterialID == m_nSelectID;
            // The fade answers whether the next step is possible. While the part is missing, that
            // step is installing it, so only the part in the bag counts; otherwise it is making a
            // single one, whatever count is set for the chosen recipe.
            pCell->bFade = LacksPart(*pRecipe) ? BagCount(pRecipe->nDependentPart) < 1
                                               : !JudgeMakeCondition(pRecipe->nMaterialID, 1);
            pCell->bWanted = pTasks && IsWantedByTaskInHand(*pTasks, pRecipe->nMaterialID);
            pCell->ReportPresses({this, &CUI_Game_Make::OnMakeItemPointerCallback});
            pRow->listSubData.push_back(std::move(pCell));
        }
        if (!pRow->listSubData.empty()) listRow.push_back(std::move(pRow));
    }
    if (auto* pList = GetPart<CScrollList>("ScrollList_Make")) pList->Refresh(listRow);
}

// Without a recipe or its product row it returns at once, leaving the old detail and the buttons
// untouched.
void CUI_Game_Make::RefreshMakeDetail() {
    const auto pRecipe = SelectedRecipe();
    const auto pOutput = pRecipe ? ConfigOf(pRecipe->nMaterialID) : nullptr;
    if (!pOutput) return;
    if (engine::Node* pDetail = GetNode("Panel_MakeDetail")) {
        if (engine::Node* pHead = pDetail->FindChild("Head")) {
            ShowSprite(pHead->Find<engine::Image>("Img_Icon"), pOutput->szIcon);
            if (auto* pName = pHead->Find<engine::Text>("Lb_Name")) pName->SetText(pOutput->Name());
            if (auto* pText = pHead->Find<engine::Text>("Lb_Text"))
                pText->SetText(Tr(Texts::kInTheBag, BagCount(pOutput->nID)));
        }
        if (auto* pDesc = pDetail->Find<engine::Text>("Lb_Desc"))
            pDesc->SetText(TableText(pOutput->nStringDesc, pOutput->szStringDesc));
    }
    engine::Node* pView = GetNode("ScrollView_MakeDetail");
    auto* pCosts = pView ? pView->Find<CScrollList>("ScrollList_Condition") : nullptr;
    engine::Node* pUpgrade = pView ? pView->FindChild("Panel_Upgrade") : nullptr;
    if (pView && pCosts && pUpgrade) {
        const bool bLacksPart = LacksPart(*pRecipe);
        // Costs and the needed part share the same place, so exactly one of the two is shown.
        pCosts->GetNode().SetActive(!bLacksPart);
        pUpgrade->SetActive(bLacksPart);
        if (!bLacksPart) {
            engine::OrderedMap<int, int> dicCost;
            // Only the map is wanted here; the shortage is judged again for each row below, to
            // colour it.
            JudgeMakeCondition(m_nSelectID, m_nMakeNum, dicCost);
            ScrollListData listRow;
            for (const auto& [nItemID, nNeed] : dicCost) {
                const auto pItem = ConfigOf(nItemID);
                if (!pItem) continue;
                const int nOwned = BagCount(nItemID);
                auto pRow = std::make_shared<CUIMakeConditionItem::sItemData>();
                pRow->nReceiptID = nItemID;
                pRow->szIcon = pItem->szIcon;
                pRow->szText = Tr(Texts::kHeldOfNeeded, nOwned, nNeed, pItem->Name());
                pRow->pColor_Text =
                    nOwned < nNeed ? CUIDefine::sTextProp::redColor : CUIDefine::sTextProp::defaultColor;
                pRow->szTips = TableText(pItem->nStringConditionTips, pItem->szStringConditionTips);
                pRow->bShowTips = !pRow->szTips.empty();
                pRow->onPointerDownCallback = {this, &CUI_Game_Make::OnMakeConditionPointer};
                // Press and release go to the same handler, which tells them apart by the event
                // type.
                pRow->onPointerUpCallback = pRow->onPointerDownCallback;
                listRow.push_back(std::move(pRow));
            }
            pCosts->Refresh(listRow);
        } else if (const auto pPart = ConfigOf(pRecipe->nDependentPart)) {
            ShowSprite(pUpgrade->Find<engine::Image>("Img_Icon"), pPart->szIcon);
            if (auto* pDesc = pUpgrade->Find<engine::Text>("Lb_UpgradeDesc")) {
                pDesc->SetText(Tr(kTextNeedsPart, pPart->Name()));
                pDesc->SetColor(BagCount(pPart->nID) < 1 ? CUIDefine::sTextProp::redColor
                                                         : CUIDefine::sTextProp::defaultColor);
            }
            if (auto* pSource = pUpgrade->Find<engine::Text>("Lb_UpgradeSource"))
                pSource->SetText(TableText(pPart->nStringConditionTips, pPart->szStringConditionTips));
        }
        if (auto* pScroll = pView->Get<engine::ScrollView>()) pScroll->SetVerticalPosition(1);
    }
    UpdateMakeButton();
}

// Shows either the install panel or the make panel and sets up only the one shown. It is called
// after each redraw of the detail and again once the window is fully shown.
void CUI_Game_Make::UpdateMakeButton() {
    const auto pRecipe = SelectedRecipe();
    if (!m_pCurData || !pRecipe || !FindConfig<sBuildingConfig>(BuildingConfigID(m_pCurData->nBuildingID))) return;
    engine::Node* pDetail = GetNode("Panel_MakeDetail");
    engine::Node* pMakePanel = pDetail ? pDetail->FindChild("Panel_MakeButton") : nullptr;
    engine::Node* pUpgradePanel = pDetail ? pDetail->FindChild("Panel_UpgradeButton") : nullptr;
    if (!pMakePanel || !pUpgradePanel) return;
    if (LacksPart(*pRecipe)) {
        pMakePanel->SetActive(false);
        pUpgradePanel->SetActive(true);
        if (auto* pUpgrade = GetPart<CUISliderButton>("SB_Upgrade")) {
            // The button finds its parts once it has been shown, so its labels are set each time.
            pUpgrade->SetButtonText(eState::Highlight, Tr(kTextInstall));
            pUpgrade->SetButtonText(eState::Block, Tr(kTextLacksPart));
            pUpgrade->SetSliderText(Tr(kTextInstalling));
            pUpgrade->SetState(BagCount(pRecipe->nDependentPart) < 1 ? eState::Block : eState::Highlight);
        }
        return;
    }
    pMakePanel->SetActive(true);
    pUpgradePanel->SetActive(false);
    auto* pAdd = GetPart<engine::Button>("Bt_Add");
    auto* pReduce = GetPart<engine::Button>("Bt_Reduce");
    auto* pMake = GetPart<CUISliderButton>("SB_Make");
    auto* pMaking = GetPart<CUISliderButton>("SB_Making");
    if (!pAdd || !pReduce || !pMake || !pMaking) return;
    pAdd->GetNode().SetActive(pRecipe->bShowAddButton);
    pReduce->GetNode().SetActive(pRecipe->bShowAddButton);
    // Asks about one more than the present count: with ingredients for exactly 2, the button works
    // at 1 and is disabled at 2.
    pAdd->SetInteractable(JudgeMakeCondition(m_nSelectID, m_nMakeNum + 1));
    pReduce->SetInteractable(m_nMakeNum > 1);
    // Always pressable: pressed while the bag falls short, it says what is lacking, and the costs show which in red.
    pMake->SetState(eState::Highlight);
    const std::string szLabel = MakeLabel(m_nMakeNum, pRecipe->fMakeTime);
    pMake->SetButtonText(eState::Highlight, szLabel);
    pMake->SetButtonText(eState::Block, szLabel);
    pMaking->SetSliderText(szLabel);
}

// The countdown and the bar run separately, so a tick may come after the last second; the lower
// bound shows 0 then and not a negative time.
void CUI_Game_Make::UpdateMakingButtonText() {
    if (auto* pMaking = GetPart<CUISliderButton>("SB_Making"))
        pMaking->SetSliderText(
            Tr(kTextMake, m_nMakeNum, CStringFormat::GetTimeWithMath_MS(std::max(m_nMakeNeedTimeCount, 0))));
}

// Holding the button repeats this call, so the check comes before the sound: at the limit the
// repeats go silent and the count stands still. The whole detail is redrawn because the costs grow
// with the count.
void CUI_Game_Make::OnClickAdd() {
    if (!JudgeMakeCondition(m_nSelectID, m_nMakeNum + 1)) return;
    PlayClick();
    ++m_nMakeNum;
    RefreshMakeDetail();
}

void CUI_Game_Make::OnClickReduce() {
    if (m_nMakeNum <= 1) return;
    PlayClick();
    const auto pRecipe = SelectedRecipe();
    if (!pRecipe || !ConfigOf(pRecipe->nMaterialID)) return;
    m_nMakeNum = std::max(m_nMakeNum - 1, 1);
    RefreshMakeDetail();
}

void CUI_Game_Make::OnMakeItemPointerCallback(eUIPointerCallbackType eType, std::uint64_t nReceiptID,
                                              engine::Node* pTransform) {
    const auto pOutput = ConfigOf(static_cast<int>(nReceiptID));
    if (!pOutput) return;
    // A long press and its release end here, so that looking at a product's detail does not also
    // choose it.
    if (FollowLongPress(eType, *pOutput, eSide::Left, pTransform)) return;
    PlayClick();
    // A making pays for the recipe chosen when it ends, so the choice stands still until then.
    if (IsMaking() || pOutput->nID == m_nSelectID) return;
    m_nSelectID = pOutput->nID;
    // A count reached with the last recipe's ingredients may be more than the bag allows for this
    // one.
    m_nMakeNum = 1;
    RefreshMakeList();
    RefreshMakeDetail();
}

void CUI_Game_Make::OnMakeConditionPointer(eUIPointerCallbackType eType, int nReceiptID, engine::Node* pTransform) {
    const auto pItem = ConfigOf(nReceiptID);
    if (!pItem) return;
    if (eType == eUIPointerCallbackType::PointerDown) ShowDetail(*pItem, eSide::Right, pTransform);
    if (eType == eUIPointerCallbackType::PointerUp) HideDetail();
}

void CUI_Game_Make::OnUpgradeItemPointerDown() {
    const auto pRecipe = SelectedRecipe();
    const auto pPart = pRecipe && pRecipe->nDependentPart != 0 ? ConfigOf(pRecipe->nDependentPart) : nullptr;
    if (pPart) ShowDetail(*pPart, eSide::Right, GetNode("Bt_UpgradeItem"));
}

void CUI_Game_Make::OnUpgradeItemPointerUp() {
    HideDetail();
}

// Checks everything before the sound and the bar, so a refused click shows its tip and leaves the
// panels as they are.
void CUI_Game_Make::OnClickMake() {
    PlayClick();
    const auto pRecipe = SelectedRecipe();
    if (!pRecipe || LacksPart(*pRecipe) || !ConfigOf(pRecipe->nMaterialID)) return;
    if (!JudgeMakeCondition(m_nSelectID, m_nMakeNum)) {
        TellError(kTextLacksMaterials);
        return;
    }
    if (!pRecipe->szSound.empty()) PlaySound2D(pRecipe->szSound);
    StartMake(pRecipe->fMakeTime);
}

void CUI_Game_Make::StartMake(float fMakeTime) {
    SetNodeActive("Panel_Making", true);
    SetNodeActive("Panel_Num", false);
    SetNodeActive("Panel_MakeButton", false);
    if (auto* pMaking = GetPart<CUISliderButton>("SB_Making"))
        pMaking->Play(fMakeTime, {this, &CUI_Game_Make::OnExMake});
    Timers::Repeat(this, kCountdownTimer, 1);
    // Rounded up as in MakeLabel, so a time of 2.5 seconds starts the countdown at 3.
    m_nMakeNeedTimeCount = static_cast<int>(std::ceil(fMakeTime));
    UpdateMakingButtonText();
}

// Changes the displayed seconds only. Reaching 0 here ends nothing; the making ends through the
// bar's own callback.
void CUI_Game_Make::OnTimer(int dwEventID) {
    if (dwEventID != kCountdownTimer) return;
    --m_nMakeNeedTimeCount;
    UpdateMakingButtonText();
}

// The common way back from a making, for both a full bar and a cancelled one. Hiding the making
// panel is also what lets the window close and the choice change again.
void CUI_Game_Make::ShowIdlePanels() {
    Timers::Cancel(this, kCountdownTimer);
    SetNodeActive("Panel_Making", false);
    SetNodeActive("Panel_Num", true);
    SetNodeActive("Panel_MakeButton", true);
}

void CUI_Game_Make::OnExMake() {
    // Comes before the checks, so that each early return below still leaves a window that can be
    // used.
    ShowIdlePanels();
    const auto pRecipe = SelectedRecipe();
    if (!m_pCurData || !pRecipe || LacksPart(*pRecipe) || !ConfigOf(pRecipe->nMaterialID)) return;
    engine::OrderedMap<int, int> dicCost;
    // The bag may have changed while the bar ran, so the costs are worked out again and not
    // carried over from the click.
    if (!JudgeMakeCondition(m_nSelectID, m_nMakeNum, dicCost)) {
        TellError(kTextLacksMaterials);
        return;
    }
    PayAndMake(*pRecipe, dicCost);
    PlaySound2D(kSoundFinish);
    // Only after PayAndMake, which reads the count for the products, the tip and the event.
    m_nMakeNum = 1;
    RefreshMakeDetail();
    RefreshMakeList();
}

// Expects costs that have just been checked against the bag. Ordinary items leave by number in one
// call, while equipment goes unit by unit, because a single unit may carry fitted parts that have
// to be given back.
void CUI_Game_Make::PayAndMake(const sMakeConfig& recipe, const engine::OrderedMap<int, int>& dicCost) {
    const int nCharacter = CurrentCharacter();
    IRefitSystem& refits = *Systems().refitSystem;
    for (const auto& [nItemID, nNeed] : dicCost) {
        const auto pItem = ConfigOf(nItemID);
        if (!pItem || pItem->eType != sMaterialConfig::eMaterialType::Equipment) {
            Containers().RemoveMaterialFromContainer(nCharacter, eContainerTypeEnum::Bag, nItemID, nNeed, true);
            continue;
        }
        for (int i = 0; i < nNeed; ++i) {
            // Fetched anew for each unit, since the pass before has changed the bag and may have
            // put parts into it.
            const auto listUnit = Containers().GetMaterielByConfigID(nCharacter, eContainerTypeEnum::Bag, nItemID);
            if (listUnit.empty()) break;
            // A unit without fitted parts goes first: with one bare and one fitted weapon in the
            // bag, the first pass takes the bare one. Only when none is bare does the front one
            // lose its parts.
            const auto itBare =
                std::ranges::find_if(listUnit, [&](const CMaterial* p) { return !refits.IsRefit(p->UID()); });
            CMaterial* pUnit = itBare != listUnit.end() ? *itBare : listUnit.front();
            // Each part comes off the weapon as it goes back to the bag, so a stack never yields it twice.
            for (const int nPart : refits.GetRefitMaterialList(pUnit->UID())) {
                refits.RemoveRefit(pUnit->UID(), nPart);
                Containers().AddMaterialToContainer(nCharacter, eContainerTypeEnum::Bag, nPart, 1, true);
                if (const auto pPart = ConfigOf(nPart)) TellReceived(*pPart, 1);
            }
            pUnit->SetNum(pUnit->nNumber() - 1, true);
        }
    }
    Containers().AddMaterialToContainer(nCharacter, eContainerTypeEnum::Bag, recipe.nMaterialID, m_nMakeNum, true);
    if (const auto pOutput = ConfigOf(recipe.nMaterialID)) TellReceived(*pOutput, m_nMakeNum);
    // Sent last, so that listeners find the costs gone and the products already in the bag.
    Events::Fire(eMSG::Make, eMSG::sMake{recipe.nMaterialID, m_nMakeNum});
}

// The bar is broken off before the panels change. The chosen count stays as it was, so the same
// making can be started again at once.
void CUI_Game_Make::OnClickCancel() {
    PlayClick();
    if (auto* pMaking = GetPart<CUISliderButton>("SB_Making")) pMaking->BreakOff();
    ShowIdlePanels();
    RefreshMakeList();
    RefreshMakeDetail();
}

void CUI_Game_Make::OnClickUpgrade() {
    PlayClick();
    const auto pRecipe = SelectedRecipe();
    if (!pRecipe) return;
    if (pRecipe->nDependentPart == 0 || BagCount(pRecipe->nDependentPart) < 1) {
        TellError(kTextLacksPart);
        return;
    }
    if (auto* pUpgrade = GetPart<CUISliderButton>("SB_Upgrade")) {
        // Taken only when there is a bar to run, because the callback of that bar is what lifts
        // the block again.
        CUIMgr::Instance().SubBlock();
        pUpgrade->Play(kInstallSeconds, {this, &CUI_Game_Make::ExUpgrade});
    }
}

void CUI_Game_Make::ExUpgrade() {
    // Lifts the block from OnClickUpgrade before any of the returns below; after a refusal the
    // other windows would otherwise stay blocked.
    CUIMgr::Instance().UnSubBlock();
    const auto pRecipe = SelectedRecipe();
    if (!m_pCurData || !pRecipe) return;
    // Checked a second time because the part stayed in the bag while the bar ran.
    if (pRecipe->nDependentPart == 0 || BagCount(pRecipe->nDependentPart) < 1) {
        TellError(kTextLacksPart);
        return;
    }
    Containers().RemoveMaterialFromContainer(CurrentCharacter(), eContainerTypeEnum::Bag, pRecipe->nDependentPart, 1,
                                             true);
    if (auto* pBuildings = Systems().buildingSystem.Get())
        pBuildings->AddUpgradeItem(m_pCurData->nBuildingID, pRecipe->nDependentPart);
    // The list is rebuilt as well as the detail, since other recipes may depend on the same part
    // and are now judged by their ingredients.
    RefreshMakeList();
    RefreshMakeDetail();
}

void CUI_Game_Make::OnClickClose() {
    // A running making has to be cancelled or to finish first; this holds for Escape too, which
    // calls the same method.
    if (IsMaking()) return;
    PlayClick();
    Hide();
}

void CUI_Game_Make::OnClickUnBind() {
    PlayClick();
    AskToTakeDown({this, &CUI_Game_Make::OnExUnBind});
}

void CUI_Game_Make::OnExUnBind(const engine::Any&) {
    if (!m_pCurData) return;
    // The building id is read before hiding, because OnHideEnd drops the record that holds it.
    TakeDown(m_pCurData->nBuildingID);
    Hide();
}
