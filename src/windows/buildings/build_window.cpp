/*
 * Runs the window in which a player picks a building for a point, then puts up a stored one or
 * pays for a new one. The chosen kind is held in `m_nSelectConfigID`, and the list, the detail
 * panel and the build button are all refreshed from it. A click on the button checks the
 * conditions and starts the bar; when the bar ends, `OnExBuild` checks the cost again, pays,
 * builds and hides the window. A stored building of the chosen kind switches the window to
 * placing, which needs neither blueprint nor cost.
 */
#include "windows/buildings/build_window.h"

#include <algorithm>

#include "buildings/building_system.h"
#include "data/config_loader.h"
#include "data/language_mgr.h"
#include "data/tables/building_config.h"
#include "data/tables/scene_config.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "items/containers/container_system.h"
#include "items/windows/item_window_kit.h"
#include "story/condition_factory.h"
#include "ui/widgets/condition_group.h"
#include "ui/widgets/press_buttons.h"
#include "ui/widgets/scroll_list.h"
#include "windows/buildings/building_window_kit.h"
#include "world/game_scene_mgr.h"
#include "world/scene_system.h"

namespace {

using namespace ItemWindows;
using eState = CUISliderButton::eButtonState;

// Text ids for `Tr`. The place and build labels are given the placed count and the scene's limit,
// in that order; the blueprint line is given the item's name.
constexpr int kTextCostTitle = 1651;
constexpr int kTextPuttingUp = 1652;
constexpr int kTextBuilding = 1654;
constexpr int kTextPlace = 5081;
constexpr int kTextBuild = 5082;
constexpr int kTextNeedsBlueprint = 5086;
constexpr float kBuildSeconds = 3.0f;
constexpr int kPlacesPerLine = 5;

// `listBuildingID` holds ids of single buildings, so each is looked up for its kind before it is
// compared with `nConfigID`. Without a building system the count is 0.
int CountOfKind(const std::vector<int>& listBuildingID, int nConfigID) {
    const IBuildingSystem* pBuildings = Buildings();
    return pBuildings ? static_cast<int>(std::ranges::count_if(
                            listBuildingID, [&](int nID) { return pBuildings->GetBuildingConfigID(nID) == nConfigID; }))
                      : 0;
}

/// Taken down earlier and waiting to be put up again.
int StoredCount(int nConfigID) {
    const IBuildingSystem* pBuildings = Buildings();
    return pBuildings ? CountOfKind(pBuildings->GetUnBindBuildingAll(), nConfigID) : 0;
}

int PlacedCount(int nConfigID) {
    const IBuildingSystem* pBuildings = Buildings();
    return pBuildings ? CountOfKind(pBuildings->GetBuildingAllBySceneID(CurrentSceneID()), nConfigID) : 0;
}

/// A kind that the scene's row does not name may not stand there.
int SceneLimit(int nConfigID) {
    // A missing scene row gives 0 as well, which makes every kind count as full.
    const auto pScene = CurrentSceneConfig();
    const int* pLimit = pScene ? pScene->dicBuilding.Find(nConfigID) : nullptr;
    return pLimit ? *pLimit : 0;
}

// With a limit of 2, one placed building leaves room and two do not. A kind with limit 0 is full
// from the start, since 0 >= 0.
bool IsSceneFull(int nConfigID) {
    return PlacedCount(nConfigID) >= SceneLimit(nConfigID);
}

// A `nDependenBlueprint` of 0 means that the kind needs no blueprint. Where one is needed, a
// missing container system counts as not owning it.
bool OwnsBlueprint(const sBuildingConfig& config) {
    const IContainerSystem* pContainers = Systems().containerSystem.Get();
    return config.nDependenBlueprint == 0 ||
           (pContainers && pContainers->IsOwnBlueprint(CurrentCharacter(), config.nDependenBlueprint));
}

// Only judges the condition group and takes nothing; `OnExBuild` pays by executing the same group.
// The factor 1.0 has to stay the same here, there and in the cost panel, or the price shown,
// checked and paid would differ.
bool IsCostMet(const sBuildingConfig& config) {
    return CConditionFactory::Instance().JudgeGroup(CGameSceneMgr::GetCurrentCharacterUID(), config.nCondition, 1.0f);
}

/// The first stored building of the kind, in the order in which the buildings are kept; 0 when there is none.
int FirstStored(int nConfigID) {
    const IBuildingSystem* pBuildings = Buildings();
    if (!pBuildings) return 0;
    for (const int nID : pBuildings->GetUnBindBuildingAll())
        if (pBuildings->GetBuildingConfigID(nID) == nConfigID) return nID;
    return 0;
}

}  // namespace

// Rounds down to whole lines and adds one line, so at least one slot is left over for a filler: 0
// rows give 5 places, 4 give 5, 5 give 10 and 7 give 10.
int CUI_Game_Build::ListPlaces(int nRows) {
    return nRows / kPlacesPerLine * kPlacesPerLine + kPlacesPerLine;
}

bool CUI_Game_Build::OnLoadWidget() {
    BindSilentButton("Bt_Close", {this, &CUI_Game_Build::OnClickClose});
    m_onEscapeCallback.Add(this, &CUI_Game_Build::OnClickClose);
    if (auto* pButton = GetPart<CUISliderButton>("Panel_SliderButton"))
        pButton->Init({this, &CUI_Game_Build::OnClickBuild});
    BindSilentButton("Bt_Cancel", {this, &CUI_Game_Build::OnClickCancel});
    if (auto* pTrigger = GetPart<CUIPointerTrigger>("Bt_BlueprintItem")) {
        pTrigger->SetPointerDownCallback({this, &CUI_Game_Build::OnBlueprintItemPointerDown});
        pTrigger->SetPointerUpCallback({this, &CUI_Game_Build::OnBlueprintItemPointerUp});
    }
    ShowMaking(false);
    return true;
}

// The selection goes back to 0 before the refresh, so that `RefreshMakeList` picks the first row
// of the new record instead of keeping the choice of an earlier showing.
void CUI_Game_Build::OnShowEnd(const engine::Any& pData) {
    ShowMaking(false);
    m_pCurData = pData.Share<sUI_Game_Build>();
    m_nSelectConfigID = 0;
    UpdateView();
}

// Once the record is dropped, `UpdateView`, `RefreshMakeList` and `OnExBuild` return without doing
// anything.
void CUI_Game_Build::OnHideEnd() {
    if (auto* pButton = GetPart<CUISliderButton>("Panel_SliderButton")) pButton->BreakOff();
    m_pCurData.reset();
}

void CUI_Game_Build::UpdateView() {
    if (!m_pCurData) return;
    RefreshMakeList();
    RefreshMakeDetail();
}

// The active state of `Panel_Making` is itself the record of a running build; no separate flag is
// kept. Whatever shows or hides that panel therefore also locks or frees the selection and the
// close button.
bool CUI_Game_Build::IsBuilding() const {
    const engine::Node* pMaking = GetNode("Panel_Making");
    return pMaking && pMaking->IsActiveSelf();
}

void CUI_Game_Build::ShowMaking(bool bMaking) const {
    SetNodeActive("Bt_Cancel", bMaking);
    SetNodeActive("Panel_Making", bMaking);
}

// Builds new records on each call, because the selection mark, the stored count and the fading are
// written into them. A change of selection or stock shows in the list only after another call.
void CUI_Game_Build::RefreshMakeList() {
    if (!m_pCurData) return;
    ScrollListData listRow;
    for (const int nConfigID : m_pCurData->listConfigID) {
        const auto pConfig = FindConfig<sBuildingConfig>(nConfigID);
        if (!pConfig) continue;
        // Only a row whose config was found gets this far, so the default choice is the first
        // valid kind. If ids 7 and 9 are offered and 7 has no config, 9 is selected.
        if (m_nSelectConfigID == 0) m_nSelectConfigID = nConfigID;
        auto pRow = std::make_shared<CUIMaterialItem::sItemData>();
        pRow->receiptID = static_cast<std::uint64_t>(pConfig->nID);
        // The press callback gets this id back and reads it as the config id.
        pRow->nIdentity = pRow->receiptID;
        pRow->szIcon = pConfig->szIcon;
        pRow->szName = TableText(pConfig->nStringName, pConfig->szStringName);
        pRow->bSelect = nConfigID == m_nSelectConfigID;
        pRow->ReportPresses({this, &CUI_Game_Build::OnMakeItemPointerCallback});
        // A stored kind shows how many are waiting and is not faded for a missing blueprint or
        // cost, since placing it needs neither.
        if (const int nStored = StoredCount(nConfigID); nStored > 0)
            pRow->nNum = nStored;
        else
            pRow->bFade = !(OwnsBlueprint(*pConfig) && IsCostMet(*pConfig));
        // Comes after the stored case on purpose: a full scene fades the row even when a building
        // of the kind is in store.
        if (IsSceneFull(nConfigID)) pRow->bFade = true;
        listRow.push_back(std::move(pRow));
    }
    if (auto* pList = GetPart<CScrollList>("ScrollList_Building")) {
        pList->fillNum = ListPlaces(static_cast<int>(listRow.size()));
        pList->Refresh(listRow);
    }
}

// Nothing changes while the selection has no config, as when no offered row was valid and it is
// still 0.
void CUI_Game_Build::RefreshMakeDetail() {
    const auto pConfig = FindConfig<sBuildingConfig>(m_nSelectConfigID);
    if (!pConfig) return;
    if (engine::Node* pDetail = GetNode("Panel_Detail")) {
        if (engine::Node* pHead = pDetail->Find("Head")) {
            if (auto* pIcon = pHead->Find<engine::Image>("Img_Icon"))
                pIcon->GetNode().SetActive(ShowSprite(pIcon, pConfig->szIcon));
            if (auto* pName = pHead->Find<engine::Text>("Lb_Name"))
                pName->SetText(TableText(pConfig->nStringName, pConfig->szStringName));
        }
        if (auto* pDesc = pDetail->Find<engine::Text>("Lb_Desc"))
            pDesc->SetText(TableText(pConfig->nStringDesc, pConfig->szStringDesc));
    }
    const bool bPlaceMode = StoredCount(m_nSelectConfigID) > 0;
    ShowCostOrBlueprint(*pConfig, bPlaceMode);
    ShowBuildButton(*pConfig, bPlaceMode);
}

// At most one of the two panels shows: none when placing, the cost when the blueprint is owned or
// not needed, else the blueprint with its source.
void CUI_Game_Build::ShowCostOrBlueprint(const sBuildingConfig& config, bool bPlaceMode) const {
    engine::Node* pDetail = GetNode("Panel_Detail");
    engine::Node* pCost = pDetail ? pDetail->Find("Panel_Condition") : nullptr;
    engine::Node* pBlueprint = pDetail ? pDetail->Find("Panel_Blueprint") : nullptr;
    if (!pCost || !pBlueprint) return;
    const bool bOwnsBlueprint = OwnsBlueprint(config);
    pCost->SetActive(!bPlaceMode && bOwnsBlueprint);
    pBlueprint->SetActive(!bPlaceMode && !bOwnsBlueprint);
    if (bPlaceMode) return;
    if (bOwnsBlueprint) {
        if (auto* pGroup = pCost->Get<CUIConditionGroup>())
            pGroup->Refresh(CGameSceneMgr::GetCurrentCharacterUID(), config.nCondition, Tr(kTextCostTitle), 1.0f);
        return;
    }
    const auto pItem = ConfigOf(config.nDependenBlueprint);
    if (!pItem) return;
    ShowSprite(pBlueprint->Find<engine::Image>("Img_Icon"), pItem->szIcon);
    if (auto* pDesc = pBlueprint->Find<engine::Text>("Lb_BlueprintDesc"))
        pDesc->SetText(Tr(kTextNeedsBlueprint, pItem->Name()));
    if (auto* pSource = pBlueprint->Find<engine::Text>("Lb_BlueprintSource"))
        pSource->SetText(TableText(pItem->nStringConditionTips, pItem->szStringConditionTips));
}

void CUI_Game_Build::ShowBuildButton(const sBuildingConfig& config, bool bPlaceMode) const {
    auto* pButton = GetPart<CUISliderButton>("Panel_SliderButton");
    if (!pButton) return;
    // Without a scene row there is no limit to show or check, so the button is hidden altogether.
    pButton->GetNode().SetActive(CurrentSceneConfig() != nullptr);
    if (!CurrentSceneConfig()) return;
    const int nPlaced = PlacedCount(config.nID);
    const int nLimit = SceneLimit(config.nID);
    const std::string szLabel = Tr(bPlaceMode ? kTextPlace : kTextBuild, nPlaced, nLimit);
    // Both states get the same label, so the count stays readable when the button is blocked.
    pButton->SetButtonText(eState::Highlight, szLabel);
    pButton->SetButtonText(eState::Block, szLabel);
    pButton->SetSliderText(Tr(bPlaceMode ? kTextPuttingUp : kTextBuilding));
    // With a limit of 2 and one placed, a stored building can go up whatever its blueprint or
    // cost; with two placed, the button is blocked in either mode.
    const bool bCanGo = nPlaced < nLimit && (bPlaceMode || (OwnsBlueprint(config) && IsCostMet(config)));
    pButton->SetState(bCanGo ? eState::Highlight : eState::Block);
}

void CUI_Game_Build::OnMakeItemPointerCallback(eUIPointerCallbackType eType, std::uint64_t nReceiptID,
                                               engine::Node* pTransform) {
    const int nConfigID = static_cast<int>(nReceiptID);
    const auto pConfig = FindConfig<sBuildingConfig>(nConfigID);
    if (!pConfig) return;
    // Long presses are handled before the check for a running build, so a description can still be
    // opened and closed while the bar fills.
    if (eType == eUIPointerCallbackType::LongPress)
        return ShowDetail(TableText(pConfig->nStringName, pConfig->szStringName),
                          TableText(pConfig->nStringDesc, pConfig->szStringDesc), eSide::Left, pTransform);
    if (eType == eUIPointerCallbackType::LongPressUp) return HideDetail();
    // The bar builds whatever is selected when it ends, so the choice stays while it fills.
    if (IsBuilding()) return;
    PlayClick();
    // Pressing the selected row again only plays the click; the list is not rebuilt.
    if (nConfigID == m_nSelectConfigID) return;
    m_nSelectConfigID = nConfigID;
    RefreshMakeList();
    RefreshMakeDetail();
}

// Checks room first, since the limit holds for stored buildings too, and asks for blueprint and
// cost only when none is stored. Nothing is paid here, so a cancelled bar costs nothing.
void CUI_Game_Build::OnClickBuild() {
    PlayClick();
    if (!CurrentSceneConfig()) return;
    if (IsSceneFull(m_nSelectConfigID)) return TellError(kTextSceneFull);
    if (StoredCount(m_nSelectConfigID) == 0) {
        const auto pConfig = FindConfig<sBuildingConfig>(m_nSelectConfigID);
        if (!pConfig) return;
        if (!OwnsBlueprint(*pConfig)) return TellError(kTextNoBlueprint);
        if (!IsCostMet(*pConfig)) return TellError(kTextCostNotMet);
    }
    ShowMaking(true);
    // Without a slider button there is no bar to wait for, and the building goes up at once.
    if (auto* pButton = GetPart<CUISliderButton>("Panel_SliderButton"))
        pButton->Play(kBuildSeconds, {this, &CUI_Game_Build::OnExBuild});
    else
        OnExBuild();
}

void CUI_Game_Build::OnExBuild() {
    if (!m_pCurData) return;
    // The record of this showing is held: the success action may open another window, or hide this one.
    const auto pData = m_pCurData;
    // Done ahead of the returns below, so that a build that fails does not leave `IsBuilding` true
    // and the window impossible to close.
    ShowMaking(false);
    const auto pConfig = FindConfig<sBuildingConfig>(m_nSelectConfigID);
    IBuildingSystem* pBuildings = Buildings();
    if (!pConfig || !pBuildings) return;
    // The store is searched again at the end of the bar, and this result decides between placing
    // and paying, not the one found at the click.
    if (const int nStored = FirstStored(pConfig->nID); nStored != 0) {
        pBuildings->BindBuilding(nStored, pData->nSceneID, pData->nPointID);
    } else {
        // Blueprint and cost may have changed while the bar was filling, so both are judged again
        // right before the payment.
        if (!OwnsBlueprint(*pConfig)) return TellError(kTextNoBlueprint);
        if (!IsCostMet(*pConfig)) return TellError(kTextCostNotMet);
        CConditionFactory::Instance().ExecuteGroup(CGameSceneMgr::GetCurrentCharacterUID(), pConfig->nCondition, 1.0f);
        const int nBuilt = pBuildings->CreateBuilding(pConfig->nID);
        pBuildings->BindBuilding(nBuilt, pData->nSceneID, pData->nPointID);
    }
    if (pData->onSuccCallback) pData->onSuccCallback();
    Hide();
}

// Keeps the window open and the selection as it was; only the bar is stopped and the view
// refreshed.
void CUI_Game_Build::OnClickCancel() {
    if (auto* pButton = GetPart<CUISliderButton>("Panel_SliderButton")) pButton->BreakOff();
    ShowMaking(false);
    RefreshMakeList();
    RefreshMakeDetail();
}

// Serves the close button and the escape key alike. While a build runs both are ignored, and the
// player has to cancel first.
void CUI_Game_Build::OnClickClose() {
    if (IsBuilding()) return;
    PlayClick();
    Hide();
}

// Shows nothing when the selected kind has no config or its blueprint item is not found.
void CUI_Game_Build::OnBlueprintItemPointerDown() {
    const auto pConfig = FindConfig<sBuildingConfig>(m_nSelectConfigID);
    const auto pItem = pConfig ? ConfigOf(pConfig->nDependenBlueprint) : nullptr;
    if (pItem) ShowDetail(*pItem, eSide::Right, GetNode("Bt_BlueprintItem"));
}

void CUI_Game_Build::OnBlueprintItemPointerUp() {
    HideDetail();
}
