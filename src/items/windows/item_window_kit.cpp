/*
 * Gives the item windows their shared pieces: lookups, detail popups, popup placement, button
 * labels, tips, and the grouped bag list. The functions keep no state of their own; what must
 * last, such as which bag groups are open, belongs to the calling window and is passed in. The tip
 * and building helpers do nothing while their system is absent. `ShowBagGroups` is the largest
 * piece: it looks up the items, sorts them into groups and has the caller build each slot.
 */
#include "items/windows/item_window_kit.h"

#include <algorithm>

#include "buildings/building_system.h"
#include "core/asset_mgr.h"
#include "data/language_mgr.h"
#include "data/text_ids.h"
#include "data/translate_text.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/render/sprite.h"
#include "engine/scene/rect_transform.h"
#include "engine/tween/tween.h"
#include "items/containers/container_system.h"
#include "items/materials/material.h"
#include "items/materials/material_system.h"
#include "items/windows/material_split_item.h"
#include "ui/tips/flow_information.h"
#include "ui/tips_system.h"
#include "ui/ui_mgr.h"
#include "ui/ui_view.h"
#include "ui/widgets/material_item.h"
#include "ui/widgets/press_buttons.h"
#include "world/game_scene_mgr.h"

namespace ItemWindows {

namespace {

constexpr int kTextTakeDownTitle = 1671;
constexpr int kTextTakeDown = 1672;

}  // namespace

// 0 stands for no character while there is no scene manager.
int CurrentCharacter() {
    return CGameSceneMgr::Find() ? CGameSceneMgr::GetCurrentChararcterCustomID() : 0;
}

int BagCount(int nMaterialID) {
    return Containers().GetMaterialNumInContainer(CurrentCharacter(), eContainerTypeEnum::Bag, nMaterialID);
}

void BindStepButton(const CUIView& view, std::string_view szNodeName, engine::Callback<> onStep) {
    // The click gets a copy of the callback and the hold handler takes the original, so the move
    // has to come last. A button without the hold component still steps once per click.
    view.BindSilentButton(szNodeName, onStep);
    if (auto* pHold = view.GetPart<CUINumberButton>(szNodeName)) pHold->onExecuteCallback.Add(std::move(onStep));
}

void ShowDetail(const sMaterialConfig& config, eSide eAnchor, engine::Node* pTarget) {
    ShowDetail(config.Name(), TableText(config.nStringDesc, config.szStringDesc), eAnchor, pTarget);
}

void ShowDetail(std::string_view szTitle, std::string_view szContent, eSide eAnchor, engine::Node* pTarget) {
    using eContentAnchor = CUI_Game_FlowInformation::sShowData::eContentAnchor;
    CUI_Game_FlowInformation::sShowData data;
    data.szTitle = szTitle;
    data.szContent = szContent;
    data.pRectTransform = pTarget;
    // Anything other than `Left` is shown on the right.
    data.eAnchor = eAnchor == eSide::Left ? eContentAnchor::Left : eContentAnchor::Right;
    CUI_Game_FlowInformation::Open(data);
}

void HideDetail() {
    CUI_Game_FlowInformation::LetGo();
}

// True means the event was a long press or its end and has been dealt with. On false the caller
// may treat it as something else, such as a click.
bool FollowLongPress(eUIPointerCallbackType ePointer, const sMaterialConfig& config, eSide eAnchor,
                     engine::Node* pTarget) {
    if (ePointer == eUIPointerCallbackType::LongPress) {
        ShowDetail(config, eAnchor, pTarget);
        return true;
    }
    if (ePointer == eUIPointerCallbackType::LongPressUp) {
        HideDetail();
        return true;
    }
    return false;
}

void PlaceBesideSlot(const CUIView& popup, engine::Node* pSlot, float fArrowX) {
    engine::Node* pContent = popup.GetNode("Panel_Content");
    engine::Node* pArrow = popup.GetNode("Panel_Jiantou");
    if (!pSlot || !pContent || !pArrow) return;
    // The arrow may stand inside the body, which must be whole for the places to mean anything.
    engine::tween::Kill(*pContent);
    pContent->SetLocalScale({1, 1, 1});
    // The body takes the slot's position but then drops its height: landing at (300, -120) it ends
    // at (300, 0), so it follows the slot sideways only.
    pContent->SetPosition(pSlot->Position());
    auto& content = pContent->GetRect();
    content.SetAnchoredPosition({content.AnchoredPosition().x, 0});
    // The arrow does the opposite: with `fArrowX` -40, landing at (90, -75) it ends at (-40, -75).
    // It is placed after the body because a body moved later would carry along an arrow that
    // stands inside it.
    pArrow->SetPosition(pSlot->Position());
    auto& arrow = pArrow->GetRect();
    arrow.SetAnchoredPosition({fArrowX, arrow.AnchoredPosition().y});
}

// Call it after `PlaceBesideSlot`, which stops running tweens on the body and sets it to full
// size, and would so cut the opening short.
void GrowIn(const CUIView& popup) {
    constexpr float kOpenSeconds = 0.25f;
    engine::Node* pContent = popup.GetOptionalNode("Panel_Content");
    if (!pContent) return;
    engine::tween::Kill(*pContent);
    pContent->SetLocalScale({0, 0, 1});
    // `OutBack` overshoots full size a little before settling. Unscaled time lets the popup open
    // even while game time is slowed or stopped.
    engine::tween::Scale(*pContent, 1, kOpenSeconds).With(engine::Ease::OutBack).Unscaled();
}

void SetButtonLabel(engine::Node* pButton, std::string_view szText) {
    if (!pButton) return;
    // Inactive labels are searched too, so a button can be given its text before it is shown.
    auto* pLabel = pButton->GetInChildren<engine::Text>(engine::Inactive::Include);
    if (!pLabel) return;
    // A label that takes its template's words each time its window opens would say them again over these.
    if (auto* pTranslated = dynamic_cast<CTranslateText*>(pLabel)) pTranslated->m_nTranslateID = 0;
    pLabel->SetText(std::string(szText));
}

void TellNormal(int nTextID) {
    if (auto* pTips = Systems().tipsSystem.Get()) pTips->ShowFlowTips(eTipsUrgentType::Normal, Tr(nTextID));
}

void TellError(int nTextID) {
    TellError(Tr(nTextID));
}

void TellError(std::string_view szText) {
    if (auto* pTips = Systems().tipsSystem.Get()) pTips->ShowFlowTips(eTipsUrgentType::Error, szText);
}

// Only asks; nothing is taken down here. The caller's `onYes` has to do it, and without a tips
// system the question is not put and `onYes` is not passed on.
void AskToTakeDown(engine::Callback<const engine::Any&> onYes) {
    if (auto* pTips = Systems().tipsSystem.Get())
        pTips->ShowWndTips(eTipsUrgentType::Warning, Tr(kTextTakeDownTitle), Tr(kTextTakeDown), std::move(onYes));
}

void TakeDown(int nBuildingID) {
    if (auto* pBuildings = Systems().buildingSystem.Get()) pBuildings->UnBindBuilding(nBuildingID);
}

void TellReceived(const sMaterialConfig& config, int nNum) {
    if (auto* pTips = Systems().tipsSystem.Get())
        pTips->ShowFlowTips(eTipsUrgentType::Normal, Tr(Texts::kReceived, config.Name(), nNum));
}

bool ShowSprite(engine::Image* pImage, std::string_view szSprite) {
    // A missing image or an empty name skips the asset lookup. On false the image keeps the sprite
    // it had, which is why `ShowSpriteOrHide` hides the node in that case.
    auto pSprite = pImage && !szSprite.empty() ? CAssetMgr::Instance().Get<engine::Sprite>(szSprite) : nullptr;
    if (!pSprite) return false;
    pImage->SetSprite(std::move(pSprite));
    return true;
}

void ShowSpriteOrHide(engine::Image* pImage, std::string_view szSprite) {
    if (pImage) pImage->GetNode().SetActive(ShowSprite(pImage, szSprite));
}

// Can be null for an ID without a row, so callers test it before use.
ConfigPtr<sMaterialConfig> ConfigOf(int nMaterialID) {
    return Table<CMaterialConfigLoader>().GetConfig(nMaterialID);
}

float EnduranceProgress(const CMaterial& item) {
    const int nFull = item.pConfig()->nEndurance;
    // 30 left of 120 gives 0.25; without the casts the integer division would give 0. An item with
    // no endurance in its table row gives 0 instead of dividing by zero.
    return nFull == 0 ? 0.0f : static_cast<float>(item.nEndurance()) / static_cast<float>(nFull);
}

// Redraws the bag as one header per sub type, with the slots inside it. A sub type missing from
// `dicOpen` counts as open.
void ShowBagGroups(const CUIView& view, const std::vector<engine::Uid>& listUID, const std::map<int, bool>& dicOpen,
                   engine::Callback<int> onClickTitle, const BagSlotMaker& makeSlot) {
    engine::Node* pListNode = view.GetNode("ScrollList_Warehouse");
    auto* pList = view.GetPart<CScrollListWithToggle>("ScrollList_Warehouse");
    // The empty panel stands beside the list: looked for there, the search does not pass through every row of a bag of
    // thousands of things.
    engine::Node* pEmpty = nullptr;
    if (engine::Node* pParent = pListNode ? pListNode->Parent() : nullptr) {
        for (engine::Node* pChild : pParent->Children()) {
            if (pChild == pListNode) continue;
            if ((pEmpty = pChild->Find("Panel_WarehouseEmpty"))) break;
        }
    }
    // Falls back to searching the whole view when no sibling of the list holds the panel.
    if (!pEmpty) pEmpty = view.GetNode("Panel_WarehouseEmpty");
    if (pEmpty) pEmpty->SetActive(listUID.empty());
    if (pListNode) pListNode->SetActive(!listUID.empty());
    if (listUID.empty()) {
        // The tabs stand outside the list, so an empty bag has to put them away too.
        if (pList) pList->Refresh({}, true);
        return;
    }

    // The ordered map lists the groups by ascending sub type. The item pointers serve this call
    // only and are not kept in the list's data.
    std::map<int, std::vector<const CMaterial*>> dicGroup;
    std::map<int, int> dicTabCount;
    for (const engine::Uid UID : listUID) {
        const CMaterial* pItem = FindMaterial(UID);
        if (!pItem) continue;
        dicGroup[pItem->pConfig()->nUIBelongSubType].push_back(pItem);
        // Counts stacks, not units: one stack of 50 adds 1 to its tab.
        ++dicTabCount[pItem->pConfig()->nUIBelongType];
    }
    ScrollListData listHeader;
    for (auto& [nSubType, listItem] : dicGroup) {
        // Higher priority comes first, and equal priorities keep the container's order, so rows do
        // not jump between refreshes. Items A, B, C with priorities 1, 3, 1 come out as B, A, C.
        std::ranges::stable_sort(listItem, std::greater{}, [](const CMaterial* p) { return p->pConfig()->nPriority; });
        auto pHeader = std::make_shared<CUIMaterialSplitItem::sNodeData>();
        // A group exists only once an item was put in it, so `front()` is valid. The whole group
        // goes under the tab of its first item, which presumes that items of one sub type share a
        // tab.
        pHeader->nClassID = listItem.front()->pConfig()->nUIBelongType;
        pHeader->nReceiptID = nSubType;
        pHeader->nIdentity = static_cast<std::uint64_t>(nSubType);
        pHeader->nNum = static_cast<int>(listItem.size());
        const auto itFlag = dicOpen.find(nSubType);
        pHeader->bOpen = itFlag == dicOpen.end() || itFlag->second;
        pHeader->szTitle = Table<CMaterialConfigLoader>().GetStringByUISubType(nSubType);
        pHeader->onClickTitleCallback = onClickTitle;
        // Slots are made for folded groups too; the header's `bOpen` carries the folding.
        for (const CMaterial* pItem : listItem) pHeader->listMaterialData.push_back(makeSlot(*pItem));
        listHeader.push_back(std::move(pHeader));
    }
    if (!pList) return;
    pList->Refresh(listHeader, true);
    // The numbers are set after the refresh, on the tabs as it leaves them. Only types present in
    // the bag get a call.
    for (const auto& [nType, nCount] : dicTabCount) pList->SetToggleNum(nType, nCount);
}

void ToggleGroup(std::map<int, bool>& dicOpen, int nSubType) {
    // Looked up before `operator[]`, which would insert a missing entry as false. A missing group
    // counts as open, so its first toggle stores false and the next one true.
    const auto itFlag = dicOpen.find(nSubType);
    dicOpen[nSubType] = itFlag == dicOpen.end() ? false : !itFlag->second;
}

}  // namespace ItemWindows
