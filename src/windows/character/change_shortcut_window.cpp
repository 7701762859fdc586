/*
 * Offers the marked quick-change items of one character in a bar and puts the chosen one in hand.
 * Opening places the bar by the button that asked for it and builds the rows; a row carries its
 * item's UID, and a press brings it back through OnItemPointerCallback to Choose. Items are looked
 * up again by that UID at the press, so one that has vanished meanwhile is ignored.
 */
#include "windows/character/change_shortcut_window.h"

#include "data/text_ids.h"
#include "items/containers/container_system.h"
#include "items/equipment/equipment_system.h"
#include "items/materials/material_system.h"
#include "items/windows/item_window_kit.h"
#include "player/character_system.h"

namespace {

using namespace ItemWindows;

/// How far the bar stands above the button's middle.
constexpr float kButtonGap = 60;

}  // namespace

bool CUI_Game_ChangeShortcut::OnLoadWidget() {
    BindClose({this, &CUI_Game_ChangeShortcut::OnClickClose});
    // A press beside the bar closes it, as it would any menu.
    BindSilentButton("BG_Close", {this, &CUI_Game_ChangeShortcut::OnClickClose});
    return true;
}

bool CUI_Game_ChangeShortcut::CanShow(const engine::Any& pData) const {
    return pData.Get<sUI_Game_ChangeShortcut>() != nullptr;
}

void CUI_Game_ChangeShortcut::OnShowPre(const engine::Any& pData) {
    KeepRecord(pData);
    UpdatePos();
    UpdateView();
}

void CUI_Game_ChangeShortcut::UpdatePos() const {
    engine::Node* pButton = m_pCurData->pRectTransform.Get();
    engine::Node* pContent = GetNode("Panel_Content");
    if (!pButton || !pContent) return;
    // The order matters: the bar is first put on the button, and the gap is then added in its own
    // anchored units. Setting the position last would wipe the gap out.
    pContent->SetPosition(pButton->Position());
    auto& rect = pContent->GetRect();
    rect.SetAnchoredPosition(rect.AnchoredPosition() + engine::Vec2{0, kButtonGap});
}

void CUI_Game_ChangeShortcut::UpdateView() {
    const sUI_Game_ChangeShortcut& data = *m_pCurData;
    const CCharacterSystemData* pCharacter = CharacterRecordOf(data.nChangerCustomID);
    auto* pList = GetPart<CScrollList>("ScrollList_Item");
    if (!pCharacter || !pList) return;
    const CEquipment* pInHand =
        Systems().equipmentSystem->GetEquipmentByType(sEquipmentConfig::eEquipPart::Shortcut, data.nChangerCustomID);
    ScrollListData listRow;
    for (const std::uint64_t DBID : pCharacter->listQuicklyShortcutDBID()) {
        const CMaterial* pItem = Materials().GetMaterialByDBID(DBID);
        if (!pItem || pItem->nNumber() == 0) continue;
        const bool bInHand = pInHand && pInHand->UID() == pItem->UID();
        // The item in hand is listed without asking for it in the bag, while the others must lie
        // in the bag of nSourceCustomID, from which Choose equips them.
        if (!bInHand &&
            !Containers().IsContainerHaveMaterial(data.nSourceCustomID, eContainerTypeEnum::Bag, pItem->UID()))
            continue;
        auto pRow = std::make_shared<CUIMaterialItem::sItemData>();
        pRow->receiptID = static_cast<std::uint64_t>(pItem->UID());
        pRow->nIdentity = pRow->receiptID;
        pRow->szIcon = pItem->pConfig()->szIcon;
        pRow->szName = pItem->pConfig()->Name();
        // An item with endurance shows its bar instead of a count.
        pRow->nNum = pItem->HasEndurance() ? 0 : pItem->nNumber();
        pRow->bSelect = bInHand;
        pRow->bShowEndurance = pItem->HasEndurance();
        pRow->fEnduranceProgress = EnduranceProgress(*pItem);
        pRow->ReportPresses({this, &CUI_Game_ChangeShortcut::OnItemPointerCallback});
        listRow.push_back(std::move(pRow));
    }
    pList->Refresh(listRow);
}

void CUI_Game_ChangeShortcut::OnItemPointerCallback(eUIPointerCallbackType eType, std::uint64_t nReceiptID,
                                                    engine::Node* pTransform) {
    const engine::Uid UID{nReceiptID};
    const CMaterial* pItem = FindMaterial(UID);
    if (!pItem) return;
    // The long press gets the event first; Choose runs only for a click that it did not take.
    if (FollowLongPress(eType, *pItem->pConfig(), eSide::Left, pTransform)) return;
    if (eType == eUIPointerCallbackType::Click) Choose(UID);
}

void CUI_Game_ChangeShortcut::Choose(engine::Uid UID) {
    PlayClick();
    const CMaterial* pItem = FindMaterial(UID);
    if (!m_pCurData || !pItem) return;
    const int nChanger = m_pCurData->nChangerCustomID;
    // Tested before IsUsableTool, so a worn-out tool already in hand closes the bar without an
    // error.
    if (Systems().equipmentSystem->IsEquiped(nChanger, UID)) {
        Hide();
        return;
    }
    // The refusal returns without Hide, so the bar stays open for another pick.
    if (!pItem->IsUsableTool()) {
        TellError(Texts::kWornOut);
        return;
    }
    Systems().equipmentSystem->EquipEquipment(UID, nChanger, m_pCurData->nSourceCustomID);
    Hide();
}

void CUI_Game_ChangeShortcut::OnClickClose() {
    Hide();
}
