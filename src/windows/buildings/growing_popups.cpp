/*
 * Fills and runs the four small popups opened from a place of a field or a pen, which put
 * something in a free place or act on one already taken. The shared frame keeps the record it was
 * opened with, stands beside the clicked row and calls the popup's own UpdateView, which builds
 * rows from the config tables and the bag counts. A click on a row comes back to the popup's
 * OnSelectCallback with the item's material id. Handlers that act on a taken place read the
 * building's list again instead of relying on what was drawn. Digging up, taking out and swapping
 * wait for the yes to a question.
 */
#include "windows/buildings/growing_popups.h"

#include <climits>
#include <cstdint>

#include "buildings/building_system.h"
#include "core/string_format.h"
#include "data/language_mgr.h"
#include "data/tables/material_config.h"
#include "data/tables/production_config.h"
#include "data/text_ids.h"
#include "engine/base/check.h"
#include "engine/canvas/controls.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/scene/schema.h"
#include "items/containers/container_system.h"
#include "items/windows/item_window_kit.h"
#include "ui/tips_system.h"
#include "world/clock/clock_system.h"

namespace {

using namespace ItemWindows;

// Text ids for the three questions, each a title and a body: digging up a crop, taking an animal
// out, swapping one animal for another.
constexpr int kTextDigUpTitle = 1494;
constexpr int kTextDigUp = 1495;
constexpr int kTextTakeOutTitle = 2310;
constexpr int kTextTakeOut = 2311;
constexpr int kTextSwapTitle = 2315;
constexpr int kTextSwap = 2316;
/// How far across the arrow stands from the slot.
constexpr float kArrowX = 5;
/// A fertiliser that the player lacks.
constexpr float kFadedAlpha = 0.7f;

/// The row of something that the player carries, with its count.
template <class Row, class Window>
std::shared_ptr<typename Row::sNodeData> CarriedRow(const sMaterialConfig& material, int nCount, Window* pWindow) {
    // The data type comes from the row class: the two plain rows get the base data, the two
    // fertiliser rows the data with bFade, which their OnRefresh asks for.
    auto pRow = std::make_shared<typename Row::sNodeData>();
    pRow->receiptID = material.nID;
    pRow->nIdentity = static_cast<std::uint64_t>(material.nID);
    pRow->szName = material.Name();
    pRow->szDesc = CStringFormat::GetStringChangeColorOnBlackPanel(material.DetailDesc());
    pRow->szIcon = material.szIcon;
    pRow->szNumDesc = Tr(Texts::kCount, nCount);
    // Any popup that builds rows here needs an OnSelectCallback taking an int; it is handed the
    // receiptID set above.
    pRow->onClickCallback = {pWindow, &Window::OnSelectCallback};
    return pRow;
}

/// Takes one of the item from the Bag into a new place at the end of the building's list. False when every place is
/// taken or the player has none left.
bool PutInFreePlace(int nBuildingID, int nConfigID) {
    // With 3 of 3 places taken, 3 >= 3 refuses before the bag is touched; with 2 of 3 it goes on.
    if (std::ssize(Buildings()->GetWorkingInputDataList(nBuildingID)) >= Buildings()->GetWorkingSlotNum(nBuildingID))
        return false;
    if (BagCount(nConfigID) < 1) return false;
    // One leaves the bag for the one entered in the building. Both calls have to stay behind the
    // two checks and keep the same count, or an item would be lost or made from nothing.
    Containers().RemoveMaterialFromContainer(CurrentCharacter(), eContainerTypeEnum::Bag, nConfigID, 1, true);
    // The index -1 names no place, so the entry goes to the end; the swap of animals passes a real
    // index instead.
    Buildings()->AddWorkingInputData(nBuildingID, nConfigID, 1, -1);
    return true;
}

/// Gives what is in the place back to the Bag, says so, and clears the place; what it made stays in the building.
/// False when the place is gone or what is in it has no item row.
bool TakeOutOfPlace(int nBuildingID, int nIndex) {
    const auto listInput = Buildings()->GetWorkingInputDataList(nBuildingID);
    // The index dates from the opening of the popup, so it is tested against the list as it stands
    // now.
    if (nIndex < 0 || nIndex >= std::ssize(listInput)) return false;
    const sBuildingInputData& place = listInput[nIndex];
    const auto pMaterial = ConfigOf(place.nConfigID);
    // Tested before anything moves, so a place that cannot be turned back into an item keeps what
    // it holds.
    if (!pMaterial) return false;
    // The whole count of the place goes back, and the same count is removed from the building
    // below; the two must stay equal.
    Containers().AddMaterialToContainer(CurrentCharacter(), eContainerTypeEnum::Bag, pMaterial->nID, place.nNum, true);
    TellReceived(*pMaterial, place.nNum);
    Buildings()->RemoveWorkingInputData(nBuildingID, nIndex, place.nNum);
    return true;
}

// Only the yes has a handler, so declining changes nothing here. pData travels with the question
// to that handler, which is how the swap remembers the chosen animal. Without the tips system
// nothing is asked and nothing is done.
void Ask(int nTitleID, int nTextID, ITipsSystem::Action onYes, engine::Any pData = {}) {
    if (auto* pTips = Systems().tipsSystem.Get())
        pTips->ShowWndTips(eTipsUrgentType::Normal, Tr(nTitleID), Tr(nTextID), std::move(onYes), nullptr,
                           std::move(pData), eTipsWndAnchor::MiddleCenter);
}

/// Now plus that many steps of the clock, in game seconds, held below the largest time.
int GameTimeAfter(int nNow, int nSteps) {
    // Added up in 64 bits, because an int could overflow before it was compared. From 2147483000,
    // steps worth 1000 seconds would end at 2147484000, above INT_MAX at 2147483647, so INT_MAX is
    // returned.
    const std::int64_t nEnd = std::int64_t{nNow} + std::int64_t{nSteps} * kGameSecondsPerTick;
    return nEnd > INT_MAX ? INT_MAX : static_cast<int>(nEnd);
}

}  // namespace

// Each widget reference is known to the schema by its string. The row's code tests every one for
// null before use, so a layout that leaves one out still works.
void CUIFarmlandAddItem::Describe(engine::Schema<CUIFarmlandAddItem>& schema) {
    schema.Field("m_pLb_Name", &CUIFarmlandAddItem::m_pLb_Name);
    schema.Field("m_pLb_Num", &CUIFarmlandAddItem::m_pLb_Num);
    schema.Field("m_pLb_Desc", &CUIFarmlandAddItem::m_pLb_Desc);
    schema.Field("m_pImg_Icon", &CUIFarmlandAddItem::m_pImg_Icon);
    schema.Field("m_pBt_Select", &CUIFarmlandAddItem::m_pBt_Select);
}

// The click is bound here and not at each refresh; the handler reads m_pData when pressed, so a
// refilled row reports its newest item.
void CUIFarmlandAddItem::OnInit() {
    if (auto* pButton = m_pBt_Select.Get()) pButton->onClick.Add(this, &CUIFarmlandAddItem::OnClickCallback);
}

void CUIFarmlandAddItem::OnClickCallback() {
    // This copy of the shared pointer keeps the data and its callback alive while the callback
    // runs, even if the choice refills or drops the row.
    const auto pData = m_pData;
    if (pData && pData->onClickCallback) pData->onClickCallback(pData->receiptID);
}

void CUIFarmlandAddItem::OnRefresh(const engine::Any& data) {
    m_pData = data.Share<sNodeData>();
    // Data of another type leaves m_pData null, and a later click then does nothing.
    if (!SHELTER_CHECK(m_pData)) return;
    if (auto* pName = m_pLb_Name.Get()) pName->SetText(m_pData->szName);
    if (auto* pNum = m_pLb_Num.Get()) pNum->SetText(m_pData->szNumDesc);
    if (auto* pDesc = m_pLb_Desc.Get()) pDesc->SetText(m_pData->szDesc);
    // The icon's node is active only when ShowSprite reports success, so a row without a picture
    // shows no blank one.
    if (auto* pIcon = m_pImg_Icon.Get()) pIcon->GetNode().SetActive(ShowSprite(pIcon, m_pData->szIcon));
}

void CUIFarmlandFertilizerItem::Describe(engine::Schema<CUIFarmlandFertilizerItem>& schema) {
    schema.Inherit<CUIFarmlandAddItem>();
    schema.Field("m_pCanvasGroup", &CUIFarmlandFertilizerItem::m_pCanvasGroup);
}

void CUIFarmlandFertilizerItem::OnRefresh(const engine::Any& data) {
    const sNodeData* pData = data.Get<sNodeData>();
    if (!SHELTER_CHECK(pData)) return;
    // Set both ways, since a row refilled with other data would otherwise keep the fading of the
    // one before: a count of 0 gives 0.7, any other 1.
    if (auto* pGroup = m_pCanvasGroup.Get()) pGroup->alpha = pData->bFade ? kFadedAlpha : 1;
    CUIFarmlandAddItem::OnRefresh(data);
    // The faded row still carries its callback; the disabled button is what stops the click.
    if (auto* pButton = m_pBt_Select.Get()) pButton->SetEnabled(!pData->bFade);
}

void CUIBreedSelectItem::Describe(engine::Schema<CUIBreedSelectItem>& schema) {
    schema.Inherit<CUIFarmlandAddItem>();
}

// Dimming comes with the base, but the pen's popup lists only animals in the bag and leaves bFade
// false, so these rows stay bright and clickable.
void CUIBreedFertilizerItem::Describe(engine::Schema<CUIBreedFertilizerItem>& schema) {
    schema.Inherit<CUIFarmlandFertilizerItem>();
}

// The two popups with a Bt_Delete call this first from their own override; without that call they
// would lose both the close button and Escape.
template <class Record>
bool CUIGrowingPopup<Record>::OnLoadWidget() {
    this->BindSilentButton("Bt_Close", {this, &CUIGrowingPopup::OnClickClose});
    this->m_onEscapeCallback.Add(this, &CUIGrowingPopup::OnClickClose);
    return true;
}

template <class Record>
void CUIGrowingPopup<Record>::OnShowPre(const engine::Any& pData) {
    // Kept first, because UpdatePos takes the clicked row from the record and UpdateView the
    // building and the place.
    this->KeepRecord(pData);
    UpdatePos();
    UpdateView();
}

template <class Record>
void CUIGrowingPopup<Record>::UpdatePos() {
    // A missing record and a record without a row both come down to null here, which leaves the
    // popup where it is.
    PlaceBesideSlot(*this, this->m_pCurData ? this->m_pCurData->pRectTransform.Get() : nullptr, kArrowX);
}

template <class Record>
void CUIGrowingPopup<Record>::OnShowTween() {
    GrowIn(*this);
}

// The template's bodies are in this source and not in the header, so every record type needs its
// line here; a popup with a new record would otherwise fail to link.
template class CUIGrowingPopup<sUI_Game_FarmlandAddItem>;
template class CUIGrowingPopup<sUI_Game_FarmlandSelectItem>;
template class CUIGrowingPopup<sUI_Game_BreedSelectItem>;
template class CUIGrowingPopup<sUI_Game_BreedSelectFertilizer>;

void CUI_Game_FarmlandAddItem::UpdateView() {
    auto* pList = GetPart<CScrollList>("ScrollList_Item");
    if (!pList) return;
    ScrollListData listRow;
    for (const auto& pSeed : Table<CFarmlandConfigLoader>().GetAllConfig()) {
        const auto pMaterial = ConfigOf(pSeed->nMaterialID);
        // A seed without a material row counts as 0, so the one test below drops both it and the
        // seeds the bag lacks, and pMaterial is never null where it is dereferenced.
        const int nCount = pMaterial ? BagCount(pMaterial->nID) : 0;
        if (nCount == 0) continue;
        listRow.push_back(CarriedRow<CUIFarmlandAddItem>(*pMaterial, nCount, this));
    }
    pList->Refresh(listRow);
}

// nConfigID is the material id that CarriedRow put in the row, and the building stores that same
// id for the place.
void CUI_Game_FarmlandAddItem::OnSelectCallback(int nConfigID) {
    PlayClick();
    if (m_pCurData && PutInFreePlace(m_pCurData->nBuildingID, nConfigID)) Hide();
}

bool CUI_Game_FarmlandSelectItem::OnLoadWidget() {
    CUIGrowingPopup::OnLoadWidget();
    // A layout may have no Bt_Delete; the popup then loads all the same, without the button.
    if (GetOptionalNode("Bt_Delete"))
        BindSilentButton("Bt_Delete", {this, &CUI_Game_FarmlandSelectItem::OnClickDelete});
    return true;
}

void CUI_Game_FarmlandSelectItem::UpdateView() {
    if (!m_pCurData) return;
    const auto listInput = Buildings()->GetWorkingInputDataList(m_pCurData->nBuildingID);
    const int nIndex = m_pCurData->nIndex;
    if (nIndex < 0 || nIndex >= std::ssize(listInput)) return;
    auto* pList = GetPart<CScrollList>("ScrollList_Item");
    const auto pSeed = Table<CFarmlandConfigLoader>().GetConfig(listInput[nIndex].nConfigID);
    if (!pList || !pSeed) return;
    ScrollListData listRow;
    // A crop that is sped up already takes no more until its speed-up ends.
    if (listInput[nIndex].nSpeedUpPercent == 0) {
        for (const int nFertilizerID : pSeed->listFertilizer) {
            const auto pFertilizer = Table<CFertilizerConfigLoader>().GetConfig(nFertilizerID);
            if (!pFertilizer) continue;
            // Unlike seeds, fertilisers with a count of 0 stay in the list, faded, so the player
            // sees all that suits the crop.
            const int nCount = BagCount(nFertilizerID);
            auto pRow = CarriedRow<CUIFarmlandFertilizerItem>(*pFertilizer, nCount, this);
            pRow->bFade = nCount == 0;
            listRow.push_back(std::move(pRow));
        }
    }
    // Reached for a sped-up crop too, with no rows, so that rows from an earlier update do not
    // remain.
    pList->Refresh(listRow);
}

void CUI_Game_FarmlandSelectItem::OnSelectCallback(int nConfigID) {
    PlayClick();
    if (!m_pCurData) return;
    const int nBuildingID = m_pCurData->nBuildingID;
    const int nIndex = m_pCurData->nIndex;
    const auto listInput = Buildings()->GetWorkingInputDataList(nBuildingID);
    if (nIndex < 0 || nIndex >= std::ssize(listInput)) return;
    if (!Table<CFarmlandConfigLoader>().GetConfig(listInput[nIndex].nConfigID)) return;
    // The view lists nothing for such a crop, but a row may have been drawn before; spending has
    // to rest on the present state. A crop at 20 percent gets the tip and the bag keeps its
    // fertiliser.
    if (listInput[nIndex].nSpeedUpPercent >= 1) {
        TellError(kTextSpedUpAlready);
        return;
    }
    const auto pFertilizer = Table<CFertilizerConfigLoader>().GetConfig(nConfigID);
    const IClockSystem* pClock = Systems().clockSystem.Get();
    // Item, config row and clock are all settled before anything changes, so a failure costs the
    // player nothing.
    if (BagCount(nConfigID) < 1 || !pFertilizer || !pClock) return;
    const int nNow = pClock->GetGameTimeReal().seconds();
    // The building is given the game time at which the speed-up ends, not its length; nKeepTime
    // counts clock steps and has to be converted.
    Buildings()->SpeedUpInputData(nBuildingID, nIndex, pFertilizer->nSpeedUpPercent,
                                  GameTimeAfter(nNow, pFertilizer->nKeepTime));
    Containers().RemoveMaterialFromContainer(CurrentCharacter(), eContainerTypeEnum::Bag, nConfigID, 1, true);
    Hide();
}

void CUI_Game_FarmlandSelectItem::OnClickDelete() {
    PlayClick();
    Ask(kTextDigUpTitle, kTextDigUp, {this, &CUI_Game_FarmlandSelectItem::OnExDelete});
}

void CUI_Game_FarmlandSelectItem::OnExDelete(const engine::Any& /*obj*/) {
    // The question carried no data, so the place comes from the record kept since opening. If
    // nothing could be given back, the popup stays open.
    if (m_pCurData && TakeOutOfPlace(m_pCurData->nBuildingID, m_pCurData->nIndex)) Hide();
}

void CUI_Game_BreedSelectItem::UpdateView() {
    auto* pList = GetPart<CScrollList>("ScrollList_Item");
    if (!pList) return;
    ScrollListData listRow;
    // An animal's own id is its item id, so the bag is asked directly, without the detour over
    // nMaterialID that seeds take.
    for (const auto& pAnimal : Table<CAnimalConfigLoader>().GetAllConfig()) {
        const int nCount = BagCount(pAnimal->nID);
        if (nCount == 0) continue;
        listRow.push_back(CarriedRow<CUIBreedSelectItem>(*pAnimal, nCount, this));
    }
    // Set on every update in both directions, so the tip also goes away once there is an animal to
    // list.
    if (engine::Node* pTip = pList->GetNode().Find("Lb_EmptyTip")) pTip->SetActive(listRow.empty());
    pList->Refresh(listRow);
}

void CUI_Game_BreedSelectItem::OnSelectCallback(int nConfigID) {
    PlayClick();
    if (m_pCurData && PutInFreePlace(m_pCurData->nBuildingID, nConfigID)) Hide();
}

bool CUI_Game_BreedSelectFertilizer::OnLoadWidget() {
    CUIGrowingPopup::OnLoadWidget();
    if (GetOptionalNode("Bt_Delete"))
        BindSilentButton("Bt_Delete", {this, &CUI_Game_BreedSelectFertilizer::OnClickDelete});
    return true;
}

void CUI_Game_BreedSelectFertilizer::UpdateView() {
    auto* pList = GetPart<CScrollList>("ScrollList_Item");
    if (!pList || !m_pCurData) return;
    const auto listInput = Buildings()->GetWorkingInputDataList(m_pCurData->nBuildingID);
    const int nIndex = m_pCurData->nIndex;
    if (nIndex < 0 || nIndex >= std::ssize(listInput)) return;
    ScrollListData listRow;
    for (const auto& pAnimal : Table<CAnimalConfigLoader>().GetAllConfig()) {
        // The kind already in the place is not offered: with 7 in the place and 7 and 9 in the
        // bag, only 9 is listed.
        if (pAnimal->nID == listInput[nIndex].nConfigID) continue;
        const int nCount = BagCount(pAnimal->nID);
        if (nCount == 0) continue;
        listRow.push_back(CarriedRow<CUIBreedFertilizerItem>(*pAnimal, nCount, this));
    }
    pList->Refresh(listRow);
}

void CUI_Game_BreedSelectFertilizer::OnSelectCallback(int nConfigID) {
    PlayClick();
    // The chosen id goes along as an int inside the Any, and OnExSelect reads it as an int; the
    // two types must stay the same.
    Ask(kTextSwapTitle, kTextSwap, {this, &CUI_Game_BreedSelectFertilizer::OnExSelect}, engine::Any(nConfigID));
}

void CUI_Game_BreedSelectFertilizer::OnExSelect(const engine::Any& pConfigID) {
    if (!m_pCurData) return;
    const int nBuildingID = m_pCurData->nBuildingID;
    const int nIndex = m_pCurData->nIndex;
    const auto listInput = Buildings()->GetWorkingInputDataList(nBuildingID);
    const int* pChosen = pConfigID.Get<int>();
    // The bag is asked at the answer, before the old animal is touched, so a swap cannot leave the
    // place empty for want of the new one.
    if (!pChosen || BagCount(*pChosen) < 1) return;
    if (nIndex < 0 || nIndex >= std::ssize(listInput)) return;
    const sBuildingInputData& place = listInput[nIndex];
    if (!ConfigOf(place.nConfigID)) return;
    // The animal goes back quietly: the swap is the news.
    Containers().AddMaterialToContainer(CurrentCharacter(), eContainerTypeEnum::Bag, place.nConfigID, place.nNum, true);
    // The old animal leaves before the new one is entered at the same nIndex, so the list never
    // holds both and the newcomer takes over its position.
    Buildings()->RemoveWorkingInputData(nBuildingID, nIndex, place.nNum);
    Containers().RemoveMaterialFromContainer(CurrentCharacter(), eContainerTypeEnum::Bag, *pChosen, 1, true);
    Buildings()->AddWorkingInputData(nBuildingID, *pChosen, 1, nIndex);
    Hide();
}

void CUI_Game_BreedSelectFertilizer::OnClickDelete() {
    PlayClick();
    Ask(kTextTakeOutTitle, kTextTakeOut, {this, &CUI_Game_BreedSelectFertilizer::OnExDelete});
}

void CUI_Game_BreedSelectFertilizer::OnExDelete(const engine::Any& /*obj*/) {
    if (m_pCurData && TakeOutOfPlace(m_pCurData->nBuildingID, m_pCurData->nIndex)) Hide();
}
