/*
 * Lists the equipment in a character's bag that fits one slot and puts on the item that is
 * clicked. Each picker turns its opening record into a target of wearer, bag owner and part, and
 * ShowFor filters and sorts the bag for it. RowOf builds the data of each row, with a callback
 * that brings the item's unique id back to OnClickItem, which equips it and hides the picker. The
 * shortcut picker fixes the part and adds an ammo text to its rows.
 */
#include "windows/character/equip_pickers.h"

#include <algorithm>

#include "buildings/staff/worker_system.h"
#include "data/language_mgr.h"
#include "data/tables/unit_config.h"
#include "engine/base/check.h"
#include "engine/canvas/controls.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/scene/schema.h"
#include "items/containers/container_system.h"
#include "items/equipment/equipment_system.h"
#include "items/materials/material.h"
#include "items/materials/material_system.h"
#include "items/windows/item_window_kit.h"
#include "presentation/audio_mgr.h"

namespace {

constexpr int kTextAmmo = 16218;

}  // namespace

void CUIEquipEquipmentItem::Describe(engine::Schema<CUIEquipEquipmentItem>& schema) {
    schema.Field("m_pImg_Icon", &CUIEquipEquipmentItem::m_pImg_Icon);
    schema.Field("m_pLb_Name", &CUIEquipEquipmentItem::m_pLb_Name);
    schema.Field("m_pLb_Prop", &CUIEquipEquipmentItem::m_pLb_Prop);
    schema.Field("m_pSlider_Endurance", &CUIEquipEquipmentItem::m_pSlider_Endurance);
    schema.Field("m_pBt_Select", &CUIEquipEquipmentItem::m_pBt_Select);
}

void CUIEquipEquipmentItem::OnInit() {
    if (m_pBt_Select) m_pBt_Select->onClick.Add({this, &CUIEquipEquipmentItem::OnClickCallback});
}

// The row keeps a share of its data for the later click. Without data it returns early, leaving
// the widgets as they were and the click without effect.
void CUIEquipEquipmentItem::OnRefresh(const engine::Any& data) {
    m_pData = data.Share<sItemData>();
    if (!SHELTER_CHECK(m_pData)) return;
    // Set both ways on each refresh, so a reused row does not stay hidden because of the item it
    // showed before.
    if (m_pImg_Icon) m_pImg_Icon->GetNode().SetActive(ItemWindows::ShowSprite(m_pImg_Icon.Get(), m_pData->szIcon));
    if (m_pLb_Name) m_pLb_Name->SetText(m_pData->szName);
    if (m_pLb_Prop) m_pLb_Prop->SetText(m_pData->szPropDesc);
    if (m_pSlider_Endurance) {
        m_pSlider_Endurance->GetNode().SetActive(m_pData->bShowEndurance);
        m_pSlider_Endurance->SetValue(m_pData->fEnduranceProgress);
    }
}

void CUIEquipEquipmentItem::OnClickCallback() {
    // The picker closes inside the callback and may reuse this row.
    if (const auto pData = m_pData) pData->onClickCallback(pData->UID);
}

void CUIEquipShortcutItem::Describe(engine::Schema<CUIEquipShortcutItem>& schema) {
    // Takes over the base row's fields, so only the ammo label is added here.
    schema.Inherit<CUIEquipEquipmentItem>();
    schema.Field("m_pLb_Ammo", &CUIEquipShortcutItem::m_pLb_Ammo);
}

void CUIEquipShortcutItem::OnRefresh(const engine::Any& data) {
    CUIEquipEquipmentItem::OnRefresh(data);
    const auto* pData = data.Get<sShortcutData>();
    // Data without an ammo record clears the label, so that a reused row does not keep the text of
    // an earlier item.
    if (m_pLb_Ammo) m_pLb_Ammo->SetText(pData ? pData->szAmmo : std::string());
}

bool CUIEquipPickerBase::OnLoadWidget() {
    BindClose();
    return true;
}

void CUIEquipPickerBase::ShowFor(const sTarget& target) {
    // Kept for the steps that follow: MayWear reads the wearer from it, the shortcut rows the bag
    // owner, and OnClickItem both.
    m_target = target;
    std::vector<CEquipment*> listFit;
    for (const engine::Uid UID :
         Containers().GetContainerMaterialList(target.nCustomID_Character, eContainerTypeEnum::Bag)) {
        CEquipment* pItem = AsEquipment(FindMaterial(UID));
        // The null test must stay first, as the part check and MayWear both dereference the item.
        if (pItem && pItem->ePart() == target.ePart && MayWear(*pItem)) listFit.push_back(pItem);
    }
    // Highest priority first; equal ones keep their bag order. Priorities 2, 5, 2 are listed as 5,
    // 2, 2, with the two 2s in the order the bag gave them.
    std::ranges::stable_sort(listFit, std::greater{}, [](const CEquipment* p) { return p->pConfig()->nPriority; });
    ScrollListData listRow;
    for (const CEquipment* pItem : listFit) listRow.push_back(RowOf(*pItem));
    SetNodeActive("Panel_Empty", listRow.empty());
    SetNodeActive("ScrollList_Equipment", !listRow.empty());
    if (auto* pList = GetPart<CScrollList>("ScrollList_Equipment")) pList->Refresh(listRow);
}

// Limits items by trade only when the wearer is one of the own workers and has a config; any other
// wearer passes. A worker whose eEnum is 3 may wear an item listing 1 and 3, but not one whose
// list is empty.
bool CUIEquipPickerBase::MayWear(const CEquipment& item) const {
    const auto* pWorkers = Systems().workerSystem.Get();
    const CWorker* pWorker = pWorkers && pWorkers->IsOwnWorker(m_target.nCustomID_Belong)
                                 ? pWorkers->GetWorker(m_target.nCustomID_Belong)
                                 : nullptr;
    if (!pWorker || !pWorker->config()) return true;
    const auto& listTrade = item.pEquipmentConfig()->listWorkerEnum;
    return std::ranges::count(listTrade, static_cast<int>(pWorker->config()->eEnum)) > 0;
}

std::shared_ptr<CUIEquipEquipmentItem::sItemData> CUIEquipPickerBase::RowOf(const CEquipment& item) const {
    auto pRow = std::make_shared<CUIEquipEquipmentItem::sItemData>();
    pRow->UID = item.UID();
    // Taken from the unique id, so two items of the same kind still get different identities.
    pRow->nIdentity = static_cast<std::uint64_t>(item.UID());
    pRow->szIcon = item.pConfig()->szIcon;
    pRow->szName = item.pConfig()->Name();
    pRow->szPropDesc = TableText(item.pEquipmentConfig()->nStringPropDesc, item.pEquipmentConfig()->szStringPropDesc);
    pRow->bShowEndurance = item.HasEndurance();
    pRow->fEnduranceProgress = ItemWindows::EnduranceProgress(item);
    // RowOf is const while the click handler is not, hence the cast; ShowFor, which asks for the
    // rows, runs on a non-const picker.
    pRow->onClickCallback = {const_cast<CUIEquipPickerBase*>(this), &CUIEquipPickerBase::OnClickItem};
    return pRow;
}

void CUIEquipPickerBase::OnClickItem(engine::Uid UID) {
    PlaySound2D(kSoundClick);
    const sTarget target = m_target;
    auto* pEquipments = Systems().equipmentSystem.Get();
    // The item may have left the bag while the picker was open.
    const bool bInBag = Containers().IsContainerHaveMaterial(target.nCustomID_Character, eContainerTypeEnum::Bag, UID);
    if (pEquipments && bInBag) pEquipments->EquipEquipment(UID, target.nCustomID_Belong, target.nCustomID_Character);
    // Hides even when nothing was equipped, so a stale row cannot be clicked again.
    Hide();
}

void CUI_Game_Equip_Equipment::OnShowEnd(const engine::Any& pData) {
    const auto* pRecord = pData.Get<sUI_Game_Equip_Equipment>();
    if (pRecord) ShowFor({pRecord->nCustomID_Belong, pRecord->nCustomID_Character, pRecord->ePart});
}

void CUI_Game_Equip_Shortcut::OnShowEnd(const engine::Any& pData) {
    const auto* pRecord = pData.Get<sUI_Game_Equip_Shortcut>();
    if (pRecord)
        ShowFor({pRecord->nCustomID_Belong, pRecord->nCustomID_Character, sEquipmentConfig::eEquipPart::Shortcut});
}

// Builds the common part through the base method and copies it into the larger record, so the
// unique id, the callback and whatever the base row gains later carry over.
std::shared_ptr<CUIEquipEquipmentItem::sItemData> CUI_Game_Equip_Shortcut::RowOf(const CEquipment& item) const {
    auto pRow = std::make_shared<CUIEquipShortcutItem::sShortcutData>();
    static_cast<CUIEquipEquipmentItem::sItemData&>(*pRow) = *CUIEquipPickerBase::RowOf(item);
    const int nAmmo = item.pEquipmentConfig()->nAmmo;
    // An ammo id of 0, or one without a config, leaves szAmmo empty, and the row then shows no
    // ammo text.
    const auto pAmmo = nAmmo != 0 ? ItemWindows::ConfigOf(nAmmo) : nullptr;
    if (pAmmo) {
        // Counts the ammo in the bag of nCustomID_Character, where the listed items come from,
        // even when nCustomID_Belong names a different wearer.
        pRow->szAmmo =
            Tr(kTextAmmo, pAmmo->Name(),
               Containers().GetMaterialNumInContainer(Target().nCustomID_Character, eContainerTypeEnum::Bag, nAmmo));
    }
    return pRow;
}
