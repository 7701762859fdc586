/*
 * Shows one item to its owner and carries out what the owner may do with it. Opening keeps the
 * record in m_pCurData, and from then on the item is looked up by its id through Item() instead of
 * being held as a pointer, because an action may use it up or destroy it. Refresh is the hub: it
 * closes the window when the item is gone, and otherwise fills the texts and decides which buttons
 * show. The click handlers change the equipment, the character record or the containers, or open
 * another window, and then refresh or hide. OnHideEnd gives up the record and tells the opener.
 */
#include "windows/character/material_detail_window.h"

#include "data/language_mgr.h"
#include "data/tables/building_config.h"
#include "data/tables/crafting_config.h"
#include "data/text_ids.h"
#include "engine/canvas/text.h"
#include "items/containers/container_system.h"
#include "items/equipment/equipment_system.h"
#include "items/materials/material_system.h"
#include "items/windows/item_window_kit.h"
#include "items/windows/item_window_records.h"
#include "player/character_system.h"
#include "story/condition_factory.h"
#include "ui/tips_system.h"
#include "ui/ui_mgr.h"

namespace {

using namespace ItemWindows;
using ePart = sEquipmentConfig::eEquipPart;

// Ids for Tr. 6104 is not in this run because kTextAddShortcut, the counterpart of
// kTextRemoveShortcut, stands in the header.
constexpr int kTextUse = 6101;
constexpr int kTextEquip = 6102;
constexpr int kTextUnEquip = 6103;
constexpr int kTextRemoveShortcut = 6105;
constexpr int kTextSetMount = 6106;
constexpr int kTextRemoveMount = 6107;
constexpr int kTextDismantleButton = 6108;
constexpr int kTextRepair = 6109;
constexpr int kTextDelete = 6110;
constexpr int kTextThrowAwayTitle = 6111;
constexpr int kTextThrowAwayAsk = 6112;
constexpr int kTextSellsFor = 6114;
constexpr int kTextShortcutAdded = 6115;
constexpr int kTextMountSet = 6116;
constexpr int kTextCannotUse = 6117;
constexpr int kTextCount = 6119;
// Takes the place of the number in kTextSellsFor when the sale row sets bHidePrice: the player
// learns that the item sells, but not for how much.
constexpr std::string_view kHiddenPrice = "???";

// The range test leans on the order of eEquipPart: a part placed between Head and Bag counts as
// wearable at once. Things that are not equipment give false. The const_cast serves the call to
// AsEquipment; the item is just read here.
bool IsWearable(const CMaterial& item) {
    const CEquipment* pEquip = AsEquipment(const_cast<CMaterial*>(&item));
    if (!pEquip) return false;
    const ePart ePartOf = pEquip->ePart();
    return ePartOf >= ePart::Head && ePartOf <= ePart::Bag;
}

bool IsShortcutItem(const CMaterial& item) {
    const CEquipment* pEquip = AsEquipment(const_cast<CMaterial*>(&item));
    return pEquip && pEquip->ePart() == ePart::Shortcut;
}

// A mount is known by the type of its config row and not by an equipment part, so this test is
// independent of the two above.
bool IsMount(const CMaterial& item) {
    return item.pConfig()->As<sMountConfig>() != nullptr;
}

}  // namespace

// Binds the buttons by their node names in the layout. All of them are bound whatever the item is;
// ShowButtons later decides which can be seen.
bool CUI_Game_MaterialDetail::OnLoadWidget() {
    BindClose({this, &CUI_Game_MaterialDetail::OnClickClose});
    BindButton("Bt_Use", {this, &CUI_Game_MaterialDetail::OnClickUse});
    BindButton("Bt_Equip", {this, &CUI_Game_MaterialDetail::OnClickEquip});
    BindButton("Bt_UnEquip", {this, &CUI_Game_MaterialDetail::OnClickUnEquip});
    BindButton("Bt_Shortcut", {this, &CUI_Game_MaterialDetail::OnClickShortcut});
    BindButton("Bt_Mount", {this, &CUI_Game_MaterialDetail::OnClickMount});
    BindButton("Bt_Dismantle", {this, &CUI_Game_MaterialDetail::OnClickDismantle});
    BindButton("Bt_Repair", {this, &CUI_Game_MaterialDetail::OnClickRepair});
    BindButton("Bt_Delete", {this, &CUI_Game_MaterialDetail::OnClickDelete});
    return true;
}

// Refuses a record of another type and an id that finds no material, before the window keeps or
// draws anything.
bool CUI_Game_MaterialDetail::CanShow(const engine::Any& pData) const {
    const auto* pRecord = pData.Get<sUI_Game_MaterialDetail>();
    return pRecord && FindMaterial(pRecord->uMaterialUID);
}

// The record has to be kept first, since Refresh reaches the item through m_pCurData.
void CUI_Game_MaterialDetail::OnShowPre(const engine::Any& pData) {
    KeepRecord(pData);
    Refresh();
}

void CUI_Game_MaterialDetail::OnHideEnd() {
    HideDetail();
    // The record is moved out before the callback runs. The local keeps the callback alive during
    // its own call, and a record that the opener sets by showing this window again is not wiped
    // afterwards.
    const auto pData = std::move(m_pCurData);
    if (pData && pData->onHideCallback) pData->onHideCallback.CallOnce();
}

// A stack counted down to zero is treated as gone even while its id still finds it. Callers that
// get an item back also know that m_pCurData is set, which IsEquipped, IsOnShortcutBar and
// IsCarried rely on.
CMaterial* CUI_Game_MaterialDetail::Item() const {
    CMaterial* pItem = m_pCurData ? FindMaterial(m_pCurData->uMaterialUID) : nullptr;
    return pItem && pItem->nNumber() > 0 ? pItem : nullptr;
}

bool CUI_Game_MaterialDetail::IsEquipped(const CMaterial& item) const {
    auto* pEquipment = Systems().equipmentSystem.Get();
    return pEquipment && pEquipment->IsEquiped(m_pCurData->nOwnerCustomID, item.UID());
}

bool CUI_Game_MaterialDetail::IsOnShortcutBar(const CMaterial& item) const {
    const CCharacterSystemData* pData = CharacterRecordOf(m_pCurData->nOwnerCustomID);
    if (!pData) return false;
    // The bar stores DBIDs, so the search goes by DBID and not by UID. Keeping the list in one
    // local makes the result of find and end() belong to the same list.
    const auto listShortcut = pData->listQuicklyShortcutDBID();
    return std::ranges::find(listShortcut, item.DBID()) != listShortcut.end();
}

bool CUI_Game_MaterialDetail::IsCarried(const CMaterial& item) const {
    const int nOwner = m_pCurData->nOwnerCustomID;
    return Containers().IsContainerHaveMaterial(nOwner, eContainerTypeEnum::Bag, item.UID()) ||
           Containers().IsContainerHaveMaterial(nOwner, eContainerTypeEnum::Equipment, item.UID());
}

void CUI_Game_MaterialDetail::Refresh() {
    const CMaterial* pItem = Item();
    if (!pItem) {
        // OnShowPre also comes through here, when the window may not be visible yet, so hiding is
        // asked for only when there is something to hide.
        if (IsVisable()) Hide();
        return;
    }
    ShowInformation(*pItem);
    ShowButtons(*pItem);
}

void CUI_Game_MaterialDetail::ShowInformation(const CMaterial& item) const {
    const sMaterialConfig& config = *item.pConfig();
    SetNodeSprite("Img_Icon", config.szIcon);
    SetNodeText("Lb_Name", config.Name());
    SetNodeText("Lb_Num", Tr(kTextCount, item.nNumber()));
    SetNodeActive("Lb_Endurance", item.HasEndurance());
    // Current endurance first, then the full value from the config: an item worn down to 30 of 100
    // passes 30 and 100.
    if (item.HasEndurance()) SetNodeText("Lb_Endurance", Tr(Texts::kDurability, item.nEndurance(), config.nEndurance));
    // Not everything can be sold: without a sale row for the item's config id the price label is
    // hidden.
    const auto pSale = FindConfig<sSaleConfig>(config.nID);
    SetNodeActive("Lb_Price", pSale != nullptr);
    if (pSale)
        SetNodeText("Lb_Price", pSale->bHidePrice ? Tr(kTextSellsFor, kHiddenPrice) : Tr(kTextSellsFor, pSale->nPrice));
    // The detailed description is optional in the table; the ordinary one stands in when it is
    // empty.
    SetNodeText("Lb_Desc", config.szStringDetailDesc.empty() ? config.Desc() : config.DetailDesc());
}

// Works out where the item is and whether it is worn, then sets the visibility of each button from
// that. The click handlers do not repeat all of these tests, so a condition loosened here can let
// a click through to the systems.
void CUI_Game_MaterialDetail::ShowButtons(const CMaterial& item) const {
    const sMaterialConfig& config = *item.pConfig();
    const int nOwner = m_pCurData->nOwnerCustomID;
    const bool bEquipped = IsEquipped(item);
    const bool bInBag = Containers().IsContainerHaveMaterial(nOwner, eContainerTypeEnum::Bag, item.UID());
    // IsEquipped is false when there is no equipment system, so bEquipped must stay first: it
    // guards the dereference after it.
    const bool bDefault =
        bEquipped && Systems().equipmentSystem->IsDefault(nOwner, AsEquipment(const_cast<CMaterial*>(&item)));
    const CCharacterSystemData* pCharacter = CharacterRecordOf(nOwner);

    SetNodeActive("Bt_Use", config.bCanUse);
    if (config.bCanUse) SetButtonLabel(GetNode("Bt_Use"), config.UseTips().empty() ? Tr(kTextUse) : config.UseTips());

    SetNodeActive("Bt_Equip", IsWearable(item) && bInBag);
    SetButtonLabel(GetNode("Bt_Equip"), Tr(kTextEquip));
    // The default item of a place cannot be taken off. It is worn, but bDefault keeps this button
    // hidden.
    SetNodeActive("Bt_UnEquip", bEquipped && !bDefault);
    SetButtonLabel(GetNode("Bt_UnEquip"), Tr(kTextUnEquip));

    // Unlike Bt_Equip, this button also shows for a worn item, because IsCarried accepts both the
    // bag and the equipment.
    const bool bShortcut = pCharacter && IsShortcutItem(item) && !bDefault && IsCarried(item);
    SetNodeActive("Bt_Shortcut", bShortcut);
    if (bShortcut)
        SetButtonLabel(GetNode("Bt_Shortcut"), Tr(IsOnShortcutBar(item) ? kTextRemoveShortcut : kTextAddShortcut));

    const bool bMount = pCharacter && IsMount(item) && bInBag;
    SetNodeActive("Bt_Mount", bMount);
    // One button serves both ways. If the character's mount DBID is 12 and this item's is 12 the
    // label offers to remove it; with any other DBID it offers to set it.
    if (bMount)
        SetButtonLabel(GetNode("Bt_Mount"),
                       Tr(pCharacter->nMountDBID() == item.DBID() ? kTextRemoveMount : kTextSetMount));

    // A worn item must come off before it can be taken apart.
    SetNodeActive("Bt_Dismantle", !bEquipped && Table<CDismantleConfigLoader>().CanDismantle(config.nID));
    SetButtonLabel(GetNode("Bt_Dismantle"), Tr(kTextDismantleButton));

    const bool bRepair = item.HasEndurance() && config.bCanRepair;
    SetNodeActive("Bt_Repair", bRepair);
    if (bRepair)
        SetButtonLabel(GetNode("Bt_Repair"), config.szStringRepairBt.empty()
                                                 ? Tr(kTextRepair)
                                                 : TableText(config.nStringRepairBt, config.szStringRepairBt));

    // Task items cannot be thrown away, and the rest must lie in the bag, since OnConfirmDelete
    // removes from the bag container.
    SetNodeActive("Bt_Delete", bInBag && config.eType != sMaterialConfig::eMaterialType::Task);
    SetButtonLabel(GetNode("Bt_Delete"), Tr(kTextDelete));
}

void CUI_Game_MaterialDetail::OnClickUse() {
    CMaterial* pItem = Item();
    if (!pItem || !pItem->pConfig()->bCanUse) return;
    const sMaterialConfig& config = *pItem->pConfig();
    // The condition is judged for the owner's entity, not for the window or the item. On failure
    // the row's own tip is preferred to the general one, and the item stays untouched.
    if (!CConditionFactory::Instance().JudgeGroup(m_pCurData->nOwnerUID, config.nConditionUse)) {
        if (auto* pTips = Systems().tipsSystem.Get())
            pTips->ShowFlowTips(eTipsUrgentType::Error,
                                config.szStringConditionUseTips.empty()
                                    ? Tr(kTextCannotUse)
                                    : TableText(config.nStringConditionUseTips, config.szStringConditionUseTips));
        return;
    }
    // Using may destroy the item, so the window looks it up afresh.
    pItem->Use(m_pCurData->nOwnerUID);
    // pItem may dangle after Use, so nothing reads it here; Refresh finds the item again or closes
    // the window.
    Refresh();
}

void CUI_Game_MaterialDetail::OnClickEquip() {
    CMaterial* pItem = Item();
    if (!pItem || !IsWearable(*pItem)) return;
    // Zero endurance bars wearing only for items that have endurance at all; for the others the
    // number is not looked at.
    if (pItem->HasEndurance() && pItem->nEndurance() == 0) {
        TellError(Texts::kWornOut);
        return;
    }
    const int nOwner = m_pCurData->nOwnerCustomID;
    // The wearer comes first, then the character who hands the item over. Here both are the owner;
    // the worker window passes two different ids.
    Systems().equipmentSystem->EquipEquipment(pItem->UID(), nOwner, nOwner);
    Hide();
}

void CUI_Game_MaterialDetail::OnClickUnEquip() {
    CMaterial* pItem = Item();
    if (!pItem || !IsEquipped(*pItem)) return;
    const int nOwner = m_pCurData->nOwnerCustomID;
    Systems().equipmentSystem->UnEquipEquipment(pItem->UID(), nOwner, nOwner);
    Hide();
}

void CUI_Game_MaterialDetail::OnClickShortcut() {
    const CMaterial* pItem = Item();
    CCharacterSystemData* pCharacter = CharacterRecordOf(m_pCurData->nOwnerCustomID);
    if (!pItem || !pCharacter || !IsShortcutItem(*pItem)) return;
    if (IsOnShortcutBar(*pItem)) {
        pCharacter->RemoveQuicklyShortcut(pItem->DBID());
    } else {
        pCharacter->AddQuicklyShortcut(pItem->DBID());
        TellNormal(kTextShortcutAdded);
    }
    Refresh();
}

void CUI_Game_MaterialDetail::OnClickMount() {
    const CMaterial* pItem = Item();
    CCharacterSystemData* pCharacter = CharacterRecordOf(m_pCurData->nOwnerCustomID);
    if (!pItem || !pCharacter || !IsMount(*pItem)) return;
    if (pCharacter->nMountDBID() == pItem->DBID()) {
        pCharacter->RemoveMountDBID();
    } else {
        // The record holds a single mount DBID, so setting this one takes the place of an earlier
        // mount without removing it first.
        pCharacter->SetMountDBID(pItem->DBID());
        TellNormal(kTextMountSet);
    }
    Refresh();
}

void CUI_Game_MaterialDetail::OnClickDismantle() {
    const CMaterial* pItem = Item();
    if (!pItem) return;
    // The callback captures nothing and closes the window by its id, so it does not depend on this
    // object when the dismantling is done.
    ShowWnd(eUIWnd::UI_Game_Dismantle, sUI_Game_Dismantle{.uMaterialUID = pItem->UID(),
                                                          .nOwnerCustomID = m_pCurData->nOwnerCustomID,
                                                          .onDismantleCallback = [] { HideWnd(kID); }});
}

void CUI_Game_MaterialDetail::OnClickRepair() {
    const CMaterial* pItem = Item();
    if (!pItem) return;
    ShowWnd(eUIWnd::UI_Game_Repair, sUI_Game_Repair{.uMaterialUID = pItem->UID(),
                                                    .nOwnerCustomID = m_pCurData->nOwnerCustomID,
                                                    .nOwnerUID = m_pCurData->nOwnerUID,
                                                    .onSuccCallback = [] {
                                                        // The window is looked up at the time of the repair,
                                                        // and nothing happens if it is not found.
                                                        if (auto* pWnd = FindWnd<CUI_Game_MaterialDetail>())
                                                            pWnd->Refresh();
                                                    }});
}

void CUI_Game_MaterialDetail::OnClickDelete() {
    const CMaterial* pItem = Item();
    auto* pTips = Systems().tipsSystem.Get();
    if (!pItem || !pTips) return;
    // The item's UID travels with the question and comes back to OnConfirmDelete, which compares
    // it with the item then shown.
    pTips->ShowWndTips(eTipsUrgentType::Warning, Tr(kTextThrowAwayTitle),
                       Tr(kTextThrowAwayAsk, pItem->pConfig()->Name(), pItem->nNumber()),
                       {this, &CUI_Game_MaterialDetail::OnConfirmDelete}, nullptr, pItem->UID());
}

void CUI_Game_MaterialDetail::OnConfirmDelete(const engine::Any& pData) {
    const engine::Uid* pUID = pData.Get<engine::Uid>();
    const CMaterial* pItem = Item();
    // Between question and answer the item may have gone, or the window may show another one. The
    // answer counts only for the item that was asked about.
    if (!pUID || !pItem || pItem->UID() != *pUID) return;
    const int nOwner = m_pCurData->nOwnerCustomID;
    // The item may have left the bag since the question, for example by being put on; then it is
    // kept.
    if (!Containers().IsContainerHaveMaterial(nOwner, eContainerTypeEnum::Bag, *pUID)) return;
    // The bag lets go of the item before it is destroyed, so that the bag does not list an id
    // whose material is gone. The whole stack goes, as it is one material.
    Containers().RemoveMaterialFromContainer(nOwner, eContainerTypeEnum::Bag, *pUID, true);
    Materials().DestroyMaterial(*pUID, true);
    Hide();
}

void CUI_Game_MaterialDetail::OnClickClose() {
    Hide();
}
