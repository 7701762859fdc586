/*
 * Lets the player choose a weapon from the Bag and fit parts into its slots or take them out. The
 * window remembers the chosen weapon by id only; weapon, refit row and fitted parts are looked up
 * anew for each redraw and slot action. A slot click opens the select popup, whose callbacks
 * return here to change the refit system and the Bag together. Every such change ends in
 * UpdateView, which rebuilds both lists.
 */
#include "items/windows/refit_window.h"

#include "buildings/building_system.h"
#include "core/string_format.h"
#include "data/language_mgr.h"
#include "engine/base/check.h"
#include "engine/canvas/controls.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/scene/schema.h"
#include "items/containers/container_system.h"
#include "items/materials/material_system.h"
#include "items/refits/refit_system.h"
#include "items/windows/item_window_kit.h"
#include "ui/tips_system.h"
#include "ui/ui_mgr.h"
#include "ui/widgets/press_buttons.h"

namespace {

using namespace ItemWindows;

/// A weapon of the Bag that the refit table gives slots.
bool IsRefittable(const CMaterial& item) {
    // Both the configured type and the cast must agree, and the cast's result is tested before
    // bCanRefit is read.
    const auto* pEquip = item.pConfig()->As<sEquipmentConfig>();
    return item.pConfig()->eType == sMaterialConfig::eMaterialType::Equipment && pEquip && pEquip->bCanRefit;
}

// Gives ids rather than items; callers resolve each with FindMaterial and skip those that yield
// null.
std::vector<engine::Uid> BagOfMe() {
    return Containers().GetContainerMaterialList(CurrentCharacter(), eContainerTypeEnum::Bag);
}

// Slots list config ids, so any item of a listed kind fits, whichever unit it is.
bool Accepts(const sRefitConfig::sRefitSlotNode& slot, int nMaterialID) {
    return std::ranges::count(slot.listItems, nMaterialID) > 0;
}

/// The first fitted part that the slot takes, in fitting order; 0 for none.
int OccupantOf(const sRefitConfig::sRefitSlotNode& slot, const std::vector<int>& listPart) {
    // With fitted parts 7 and 9, a slot that lists only 9 yields 9, and a slot that lists both
    // yields 7.
    const auto it = std::ranges::find_if(listPart, [&](int nPart) { return Accepts(slot, nPart); });
    return it == listPart.end() ? 0 : *it;
}

}  // namespace

void CUIRefitSlotItem::Describe(engine::Schema<CUIRefitSlotItem>& schema) {
    schema.Field("m_pLb_Name", &CUIRefitSlotItem::m_pLb_Name);
    schema.Field("m_pImg_Icon", &CUIRefitSlotItem::m_pImg_Icon);
    schema.Field("m_pImg_Tip", &CUIRefitSlotItem::m_pImg_Tip);
    schema.Field("m_pBG_Normal", &CUIRefitSlotItem::m_pBG_Normal);
    schema.Field("m_pBG_Empty", &CUIRefitSlotItem::m_pBG_Empty);
    schema.Field("m_pBt_Select", &CUIRefitSlotItem::m_pBt_Select);
    schema.Field("m_pUIPointerTrigger", &CUIRefitSlotItem::m_pUIPointerTrigger);
}

void CUIRefitSlotItem::OnInit() {
    if (auto* pButton = m_pBt_Select.Get()) pButton->onClick.Add(this, &CUIRefitSlotItem::OnClickCallback);
    if (auto* pTrigger = m_pUIPointerTrigger.Get()) {
        pTrigger->SetLongPressCallback({this, &CUIRefitSlotItem::OnLongPressCallback});
        pTrigger->SetLongPressUpCallback({this, &CUIRefitSlotItem::OnLongPressUpCallback});
    }
}

void CUIRefitSlotItem::Report(eUIPointerCallbackType eType) {
    // The copy keeps the callback alive if handling the event gives this slot a new record. The
    // slot's own node goes along so that the window can place a popup or detail beside it.
    const auto pData = m_pData;
    if (pData && pData->onClickCallback) pData->onClickCallback(eType, pData->receiptID, &GetNode());
}

void CUIRefitSlotItem::OnRefresh(const engine::Any& data) {
    m_pData = data.Share<sNodeData>();
    if (!SHELTER_CHECK(m_pData)) return;
    if (auto* pName = m_pLb_Name.Get()) pName->SetText(m_pData->szName);
    if (auto* pIcon = m_pImg_Icon.Get()) pIcon->GetNode().SetActive(ShowSprite(pIcon, m_pData->szIcon));
    if (auto* pTip = m_pImg_Tip.Get()) pTip->SetActive(m_pData->bShowTip);
    if (auto* pNormal = m_pBG_Normal.Get()) pNormal->SetActive(m_pData->bShowBG_Normal);
    if (auto* pEmpty = m_pBG_Empty.Get()) pEmpty->SetActive(m_pData->bShowBG_Empty);
}

bool CUI_Game_Refit::OnLoadWidget() {
    BindSilentButton("Bt_Close", {this, &CUI_Game_Refit::OnClickClose});
    m_onEscapeCallback.Add(this, &CUI_Game_Refit::OnClickClose);
    BindSilentButton("Bt_UnBind", {this, &CUI_Game_Refit::OnClickUnBind});
    return true;
}

void CUI_Game_Refit::OnShowPre(const engine::Any& pData) {
    m_pCurData = pData.Share<sUI_Game_Refit>();
    // Each showing forgets the earlier choice, so RefreshWarehouse picks the first suitable weapon
    // again.
    m_nSelectUID = engine::Uid::None;
    UpdateView();
}

void CUI_Game_Refit::UpdateView() {
    // The warehouse goes first because it may set the selection that the detail reads.
    RefreshWarehouse();
    RefreshDetail();
}

void CUI_Game_Refit::RefreshWarehouse() {
    ScrollListData listRow;
    for (const engine::Uid UID : BagOfMe()) {
        const CMaterial* pItem = FindMaterial(UID);
        if (!pItem || !IsRefittable(*pItem)) continue;
        // The default is set before the row is built, so the same pass also marks it. With weapons
        // 11 and 12 and no choice yet, 11 is chosen and its row is selected. An existing choice is
        // left alone.
        if (m_nSelectUID == engine::Uid::None) m_nSelectUID = UID;
        const auto nParts = Systems().refitSystem->GetRefitMaterialList(UID).size();
        auto pRow = std::make_shared<CUIMaterialItem::sItemData>();
        pRow->receiptID = static_cast<std::uint64_t>(UID);
        pRow->nIdentity = pRow->receiptID;
        pRow->szIcon = pItem->pConfig()->szIcon;
        pRow->szName = pItem->pConfig()->Name();
        pRow->bSelect = UID == m_nSelectUID;
        pRow->bShowRefit = nParts > 0;
        pRow->szRefit = std::to_string(nParts);
        // A weapon without durability has nothing to show, and no maximum to divide by.
        pRow->bShowEndurance = pItem->HasEndurance();
        pRow->fEnduranceProgress = EnduranceProgress(*pItem);
        pRow->ReportPresses({this, &CUI_Game_Refit::OnWarehouseItemPointerCallback});
        listRow.push_back(std::move(pRow));
    }
    // The list is looked up last, so a default weapon is chosen even if this part is absent.
    if (auto* pList = GetPart<CScrollList>("ScrollList_Warehouse")) pList->Refresh(listRow);
}

void CUI_Game_Refit::RefreshDetail() {
    // An id that no longer resolves leads to the empty panel, just as having no choice does.
    const CMaterial* pWeapon = FindMaterial(m_nSelectUID);
    SetNodeActive("Panel_Detail", pWeapon != nullptr);
    SetNodeActive("Panel_Empty", pWeapon == nullptr);
    if (!pWeapon) return;
    const auto pRefit = Table<CRefitConfigLoader>().GetConfig(pWeapon->nConfigID());
    if (!pRefit) return;
    const auto listPart = Systems().refitSystem->GetRefitMaterialList(pWeapon->UID());
    if (engine::Node* pView = GetNode("ScrollView_Detail")) {
        if (engine::Node* pHead = pView->Find("Head")) {
            ShowSprite(pHead->Find<engine::Image>("Img_Icon"), pWeapon->pConfig()->szIcon);
            if (auto* pName = pHead->Find<engine::Text>("Lb_Name")) pName->SetText(pWeapon->pConfig()->Name());
        }
        std::string szDesc = pWeapon->pConfig()->DetailDesc();
        // This break and the one that starts each part's line leave a blank line between the
        // weapon's text and the first part; later parts follow line by line. A weapon without
        // parts gets no trailing break.
        if (!listPart.empty()) szDesc += "\n";
        for (const int nPart : listPart) {
            if (const auto pPart = ConfigOf(nPart)) {
                szDesc += CStringFormat::GetStringAfterReplace(
                    fmt::format("\n<CB>[{}] {}<CEND>", pPart->Name(), pPart->DetailDesc()));
            }
        }
        if (auto* pDesc = pView->Find<engine::Text>("Lb_Desc")) pDesc->SetText(szDesc);
    }
    auto* pSlots = GetPart<CScrollList>("ScrollList_Items");
    if (!pSlots) return;
    const auto listBag = BagOfMe();
    ScrollListData listRow;
    for (int i = 0; i < std::ssize(pRefit->listNode); ++i) {
        const auto& slot = pRefit->listNode[i];
        const int nOccupant = OccupantOf(slot, listPart);
        auto pRow = std::make_shared<CUIRefitSlotItem::sNodeData>();
        // The row's id is the slot's position in listNode, and FindSlot uses it as that index.
        // Skipping or reordering rows must therefore not change this number.
        pRow->receiptID = i;
        pRow->bShowBG_Empty = nOccupant == 0;
        pRow->bShowBG_Normal = nOccupant != 0;
        // The slot's own icon and name are set first and replaced when the part's config is found,
        // so a part without a config still leaves something to show.
        pRow->szIcon = slot.szImg_Icon;
        pRow->szName = TableText(slot.nStringName, slot.szStringName);
        if (const auto pPart = nOccupant ? ConfigOf(nOccupant) : nullptr) {
            pRow->szIcon = pPart->szIcon;
            pRow->szName = pPart->Name();
        }
        // Another unit of the part already fitted does not count. With 7 fitted, a 7 in the Bag
        // leaves the mark off, while a 9 that the slot accepts turns it on. For an empty slot any
        // accepted item counts.
        pRow->bShowTip = std::ranges::any_of(listBag, [&](engine::Uid UID) {
            const CMaterial* pItem = FindMaterial(UID);
            return pItem && pItem->nConfigID() != nOccupant && Accepts(slot, pItem->nConfigID());
        });
        pRow->onClickCallback = {this, &CUI_Game_Refit::OnSlotItemPointerCallback};
        pRow->onPointerLongPressCallback = pRow->onClickCallback;
        pRow->onPointerLongPressUpCallback = pRow->onClickCallback;
        listRow.push_back(std::move(pRow));
    }
    pSlots->Refresh(listRow);
}

void CUI_Game_Refit::OnWarehouseItemPointerCallback(eUIPointerCallbackType eType, std::uint64_t nReceiptID,
                                                    engine::Node* pTransform) {
    const engine::Uid UID{nReceiptID};
    const CMaterial* pItem = FindMaterial(UID);
    // FollowLongPress sees the event first, and a true result ends the handling here, so a long
    // press does not change the selection.
    if (!pItem || FollowLongPress(eType, *pItem->pConfig(), eSide::Left, pTransform)) return;
    // Clicking the weapon already chosen stops here, without a sound or a redraw.
    if (UID == m_nSelectUID) return;
    PlayClick();
    m_nSelectUID = UID;
    UpdateView();
}

// Resolves a slot index against the current state, so callbacks that arrive after the popup was
// open do not act on old data. With 3 slots, 0 to 2 are valid, and -1 or 3 give nothing, as does a
// missing weapon or refit row. The result holds a raw weapon pointer and is meant for use within
// the calling method.
std::optional<CUI_Game_Refit::sSlot> CUI_Game_Refit::FindSlot(int nSlotIndex) const {
    CMaterial* pWeapon = FindMaterial(m_nSelectUID);
    const auto pRefit = pWeapon ? Table<CRefitConfigLoader>().GetConfig(pWeapon->nConfigID()) : nullptr;
    if (!pRefit || nSlotIndex < 0 || nSlotIndex >= std::ssize(pRefit->listNode)) return std::nullopt;
    const int nOccupant =
        OccupantOf(pRefit->listNode[nSlotIndex], Systems().refitSystem->GetRefitMaterialList(pWeapon->UID()));
    return sSlot{pWeapon, pRefit, nOccupant};
}

void CUI_Game_Refit::OnSlotItemPointerCallback(eUIPointerCallbackType eType, int nReceiptID, engine::Node* pTransform) {
    const auto slot = FindSlot(nReceiptID);
    if (!slot) return;
    if (eType == eUIPointerCallbackType::Click) {
        PlayClick();
        const auto& node = slot->pRefit->listNode[nReceiptID];
        sUI_Game_RefitSelectItem record;
        record.nSlotIndex = nReceiptID;
        record.pRectTransform = pTransform;
        // Candidates are passed as ids, since the popup looks each item up itself. Units of the
        // kind already fitted are included.
        for (const engine::Uid UID : BagOfMe()) {
            const CMaterial* pItem = FindMaterial(UID);
            if (pItem && Accepts(node, pItem->nConfigID())) record.listMaterialUID.push_back(UID);
        }
        record.bShowDelete = slot->nOccupant != 0;
        // The popup answers later, when this window may be gone. The lambdas capture a Ref and
        // test it instead of relying on a bare pointer.
        engine::Ref<CUI_Game_Refit> self(this);
        record.onDeleteCallback = [self](int nSlot) {
            if (self) self->OnSlotItemDeleteCallback(nSlot);
        };
        record.onSelectCallback = [self](int nSlot, engine::Uid UID) {
            if (self) self->OnSlotItemSelectCallback(nSlot, UID);
        };
        ShowWnd(eUIWnd::UI_Game_RefitSelectItem, record);
        return;
    }
    // Long press events end up here, and an empty slot has no part whose detail could be shown.
    if (const auto pPart = slot->nOccupant ? ConfigOf(slot->nOccupant) : nullptr)
        FollowLongPress(eType, *pPart, eSide::Right, pTransform);
}

// Needs an occupant other than 0, which both callers check. The part leaves the weapon and one
// unit of the same config id enters the Bag, so the two calls belong together.
void CUI_Game_Refit::TakeOut(const sSlot& slot) {
    Systems().refitSystem->RemoveRefit(slot.pWeapon->UID(), slot.nOccupant);
    Containers().AddMaterialToContainer(CurrentCharacter(), eContainerTypeEnum::Bag, slot.nOccupant, 1, true);
    if (const auto pPart = ConfigOf(slot.nOccupant)) TellReceived(*pPart, 1);
}

void CUI_Game_Refit::OnSlotItemDeleteCallback(int nSlotIndex) {
    // Looked up again instead of trusting the popup's button, because the slot may have changed
    // since the popup opened.
    const auto slot = FindSlot(nSlotIndex);
    if (!slot || slot->nOccupant == 0) return;
    TakeOut(*slot);
    UpdateView();
}

void CUI_Game_Refit::OnSlotItemSelectCallback(int nSlotIndex, engine::Uid UID) {
    const auto slot = FindSlot(nSlotIndex);
    const CMaterial* pChosen = FindMaterial(UID);
    if (!slot || !pChosen) return;
    // The config id is copied before the Bag changes, and pChosen is not read after that.
    const int nChosenID = pChosen->nConfigID();
    // The old part has to leave before the new one is added. With 7 fitted and 9 chosen, 7 moves
    // to the Bag, 9 is fitted and one 9 leaves the Bag. Choosing another 7 returns one and spends
    // one, so the Bag's count ends where it began.
    if (slot->nOccupant != 0) TakeOut(*slot);
    Systems().refitSystem->AddRefit(slot->pWeapon->UID(), nChosenID);
    Containers().RemoveMaterialFromContainer(CurrentCharacter(), eContainerTypeEnum::Bag, nChosenID, 1, true);
    UpdateView();
}

void CUI_Game_Refit::OnClickUnBind() {
    PlayClick();
    AskToTakeDown({this, &CUI_Game_Refit::OnExUnBind});
}

void CUI_Game_Refit::OnExUnBind(const engine::Any&) {
    // The showing's record is needed only here, for the building id; without it the window stays
    // open and nothing is taken down.
    if (!m_pCurData) return;
    TakeDown(m_pCurData->nBuildingID);
    Hide();
}

void CUI_Game_Refit::OnClickClose() {
    PlayClick();
    Hide();
}
