/*
 * Draws one character's bag, gauges, buffs, equipment and talents, and sends clicks on to the
 * windows that change them. CUICharacterWndBase does the drawing and asks the Owner methods whose
 * data to use; CUI_Game_Character answers them with the character being played. UpdateView runs
 * five Refresh methods that fetch their data anew, while m_dicMaterialToggle keeps the folded bag
 * groups and m_bFirstUpdateView decides whether numbers jump or count. Endurance changes arrive as
 * an event while the window is shown, and the detail, buff and picker windows opened from here
 * report back through callbacks to UpdateView.
 */
#include "windows/character/character_window.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>

#include "combat/buffs/buff_system.h"
#include "combat/entity.h"
#include "combat/fight/fight_obj.h"
#include "combat/properties/life_part.h"
#include "combat/properties/property_part.h"
#include "combat/talents/talent_system.h"
#include "core/asset_mgr.h"
#include "core/game_config.h"
#include "data/language_mgr.h"
#include "data/tables/talent_config.h"
#include "data/tables/unit_config.h"
#include "engine/canvas/controls.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/render/sprite.h"
#include "items/containers/container_system.h"
#include "items/equipment/equipment_system.h"
#include "items/materials/material.h"
#include "items/materials/material_system.h"
#include "items/refits/refit_system.h"
#include "items/windows/item_window_kit.h"
#include "player/avatar/avatar_system.h"
#include "player/character_system.h"
#include "presentation/audio_mgr.h"
#include "story/tasks/task_system.h"
#include "ui/palette.h"
#include "ui/ui_mgr.h"
#include "ui/widgets/avatar.h"
#include "ui/widgets/scroll_list.h"
#include "windows/character/buff_record.h"
#include "windows/character/character_widgets.h"
#include "windows/character/equip_picker_records.h"
#include "windows/character/material_detail_record.h"
#include "world/game_scene_mgr.h"

namespace {

constexpr std::string_view kSoundOpenBag = "sound_ui_input_openbag.mp3";
/// The names of the attack types 1 (blunt) to 7 (tooth and claw) are this text id plus the type.
constexpr int kAttackTypeTextBase = 16220;
// Type 3 reads text 16223. Type 8 would read 16228, which is kTextNoDefence, so ShowDefences must
// keep to 1 through 7.
constexpr int kFirstAttackType = 1;
constexpr int kLastAttackType = 7;
constexpr int kTextNoDefence = 16228;

/// The slots in the order in which they refresh, with their nodes under "Panel_Equipment".
struct sSlotNode {
    std::string_view szNode;
    sEquipmentConfig::eEquipPart ePart;
};
constexpr sSlotNode kSlots[] = {
    {"Equipment_Head", sEquipmentConfig::eEquipPart::Head},
    {"Equipment_Equipment", sEquipmentConfig::eEquipPart::Body},
    {"Equipment_Shortcut", sEquipmentConfig::eEquipPart::Shortcut},
    {"Equipment_Leg", sEquipmentConfig::eEquipPart::Leg},
    {"Equipment_Shoulder", sEquipmentConfig::eEquipPart::Shoulder},
};

// Passes a null parent through, so lookups can be nested and tested once at the end.
engine::Node* ChildOf(engine::Node* pParent, std::string_view szName) {
    return pParent ? pParent->Find(szName) : nullptr;
}

/// A property in thousandths as the whole number that the player reads, rounded up.
int Shown(int nRaw) {
    // With a scale of 1000, 12001 reads 13 and a last remainder of 1 still reads 1, so 0 does not
    // appear while something is left.
    return static_cast<int>(std::ceil(static_cast<float>(nRaw) / DGameConfig::fPropertyScale));
}

/// The marked items of a character: the weapons to change to, and the mount.
std::vector<std::uint64_t> MarkedItems(const CCharacterSystemData& data) {
    auto listMarked = data.listQuicklyShortcutDBID();
    listMarked.push_back(data.nMountDBID());
    return listMarked;
}

}  // namespace

bool CUICharacterWndBase::OnLoadWidget() {
    BindClose({this, &CUICharacterWndBase::OnClickClose});
    engine::Node* pPanel = GetOptionalNode("Panel_Equipment");
    using Self = CUICharacterWndBase;
    // The node names have to match those in kSlots: a slot missing here would be drawn but not
    // react to presses.
    const std::pair<std::string_view, void (Self::*)()> listHandler[] = {
        {"Equipment_Head", &Self::OnClickHeadNode},          {"Equipment_Equipment", &Self::OnClickEquipmentNode2},
        {"Equipment_Shortcut", &Self::OnClickShortcutNode2}, {"Equipment_Leg", &Self::OnClickLegNode},
        {"Equipment_Shoulder", &Self::OnClickShoulderNode},
    };
    for (const auto& [szSlot, onClick] : listHandler) {
        auto* pButton = ChildOf(ChildOf(pPanel, szSlot), "Bt_Select");
        auto* pSelect = pButton ? pButton->Get<engine::Button>() : nullptr;
        if (pSelect) pSelect->onClick.Add({this, onClick});
    }
    return true;
}

// All but the bag: its list adds its rows a few a frame once shown, and would add them all at once while hidden.
void CUICharacterWndBase::OnPrepare() {
    if (!CharacterRecordOf(OwnerCustomID())) return;
    // While this is set, CountTo writes numbers at once. It has to be cleared again, or later
    // changes would jump instead of counting.
    m_bFirstUpdateView = true;
    RefreshCharacterInfo();
    RefreshBuff();
    RefreshEquipmentPanel();
    RefreshTalent();
    m_bFirstUpdateView = false;
}

void CUICharacterWndBase::OnShowEnd(const engine::Any& /*pData*/) {
    PlaySound2D(kSoundOpenBag);
    // A group without an entry counts as open, so clearing the map unfolds the whole bag on each
    // opening.
    m_dicMaterialToggle.clear();
    m_bFirstUpdateView = true;
    UpdateView();
    m_bFirstUpdateView = false;
    ShowTheTabOfWhatATaskWantsInHand();
    // This is the one event that the class subscribes to; changes made in the windows opened from
    // here come back through UpdateView.
    Events::Sub(this, eMSG::EVENT::Material_ChangeEndurance);
}

// The bag keeps the tab last looked at, but a task that says to take something in hand means that tab.
void CUICharacterWndBase::ShowTheTabOfWhatATaskWantsInHand() {
    const ITaskSystem* pTasks = Systems().taskSystem.Get();
    auto* pList = GetPart<CScrollListWithToggle>("ScrollList_Warehouse");
    if (!pTasks || !pList) return;
    const int nItem = WantedInHandFromTheBag(*pTasks, Containers(), OwnerCustomID());
    // 0 means that no task asks for such an item, and the tab stays as it was.
    if (nItem == 0) return;
    if (const auto pConfig = ItemWindows::ConfigOf(nItem)) pList->SetActiveToggle(pConfig->nUIBelongType);
}

void CUICharacterWndBase::OnHideEnd() {
    Unsubscribe();
}

void CUICharacterWndBase::OnRelease() {
    Unsubscribe();
}

// Reached from both OnHideEnd and OnRelease, so a release without a hide before it leaves no
// subscription behind.
void CUICharacterWndBase::Unsubscribe() {
    Events::UnSub(this, eMSG::EVENT::Material_ChangeEndurance);
}

// Which item wore and whose it was is not looked at: an endurance change redraws the whole window,
// with numbers counting, as m_bFirstUpdateView is off by then.
void CUICharacterWndBase::OnExecute(eMSG::EVENT /*eEvent*/, int /*dwSrcID*/, const engine::Any& /*sData*/) {
    UpdateView();
}

void CUICharacterWndBase::UpdateView() {
    RefreshBag();
    RefreshCharacterInfo();
    RefreshBuff();
    RefreshEquipmentPanel();
    RefreshTalent();
}

void CUICharacterWndBase::RefreshBag() {
    const int nCustomID = OwnerCustomID();
    const CCharacterSystemData* pData = CharacterRecordOf(nCustomID);
    if (!pData) return;
    const auto listMarked = MarkedItems(*pData);
    const auto* pRefits = Systems().refitSystem.Get();
    // A bag holds many things of few kinds: each kind's name is looked up in the language's table once.
    std::unordered_map<const sMaterialConfig*, std::string> dicName;
    // The row maker captures the locals above by reference, so it must not be kept or run beyond
    // this call.
    ItemWindows::ShowBagGroups(
        *this, Containers().GetContainerMaterialList(nCustomID, eContainerTypeEnum::Bag), m_dicMaterialToggle,
        {this, &CUICharacterWndBase::OnClickSplitTileCallback}, [&](const CMaterial& item) {
            auto pSlot = std::make_shared<CUIMaterialItem::sItemData>();
            pSlot->nNum = item.nNumber();
            pSlot->receiptID = static_cast<std::uint64_t>(item.UID());
            pSlot->nIdentity = pSlot->receiptID;
            pSlot->szIcon = item.pConfig()->szIcon;
            const sMaterialConfig* pConfig = item.pConfig().get();
            auto itName = dicName.find(pConfig);
            if (itName == dicName.end()) itName = dicName.emplace(pConfig, pConfig->Name()).first;
            pSlot->szName = itName->second;
            pSlot->ReportPresses({this, &CUICharacterWndBase::OnMaterialPointerCallback});
            const auto listRefit = pRefits ? pRefits->GetRefitMaterialList(item.UID()) : std::vector<int>{};
            pSlot->bShowRefit = !listRefit.empty();
            pSlot->szRefit = std::to_string(listRefit.size());
            // Marked weapons and the mount carry the change sign in place of a count: a marked
            // stack of 3 gets nNum 0.
            if (std::ranges::count(listMarked, item.DBID()) > 0) {
                pSlot->bShowChange = true;
                pSlot->nNum = 0;
            }
            pSlot->bShowEndurance = item.HasEndurance();
            if (pSlot->bShowEndurance) pSlot->fEnduranceProgress = ItemWindows::EnduranceProgress(item);
            return pSlot;
        });
}

void CUICharacterWndBase::RefreshCharacterInfo() {
    const auto pConfig = FindConfig<sCharacterConfig>(OwnerConfigID());
    engine::Node* pDetail = GetOptionalNode("Panel_Detail");
    if (!pConfig || !pDetail) return;
    if (auto* pHalfBody = ChildOf(pDetail, "Panel_HalfBody")) {
        const auto* pAvatars = Systems().avatarSystem.Get();
        auto* pAvatar = pHalfBody->Get<CUIAvatar>();
        if (pAvatar && pAvatars)
            pAvatar->UpdateView(pAvatars->GetAvatarRes_Character(OwnerCustomID(), OwnerConfigID()));
    }
    if (auto* pName = ChildOf(pDetail, "Lb_Name"); pName && pName->Get<engine::Text>())
        pName->Get<engine::Text>()->SetText(TableText(pConfig->nStringName, pConfig->szStringName));

    engine::Node* pProp = GetOptionalNode("Panel_Prop");
    const CLifeGauges* pGauges = OwnerGauges();
    // Portrait and name are drawn before this test, so an owner without gauges still gets them.
    if (!pProp || !pGauges) return;
    if (auto* pHungry = ChildOf(pProp, "Hungry"))
        RefreshGauge(*pHungry, pGauges->GetCurHungry(), pGauges->GetMaxHungry(), DGameConfig::nLifeHungryMiddleValue);
    if (auto* pMind = ChildOf(pProp, "Mind"))
        RefreshGauge(*pMind, pGauges->GetCurMind(), pGauges->GetMaxMind(), DGameConfig::nLifeMindMiddleValue);
}

void CUICharacterWndBase::RefreshGauge(engine::Node& panel, int nCur, int nMax, int nMiddle) const {
    engine::Node* pMax = ChildOf(&panel, "Lb_Max");
    engine::Node* pCur = ChildOf(&panel, "Lb_Cur");
    auto* pMaxText = pMax ? pMax->Get<engine::Text>() : nullptr;
    auto* pCurText = pCur ? pCur->Get<engine::Text>() : nullptr;
    if (!pMaxText || !pCurText) return;
    pMaxText->SetText(std::to_string(Shown(nMax)));
    const int nShown = Shown(nCur);
    using Colors = CUIDefine::sTextProp;
    // Compares the numbers as they are read, so equal numbers get equal colours. With a scale of
    // 1000 and a middle of 30500, shown as 31, a raw 30900 also shows 31 and is red. The colour
    // switches at once while the number may still be counting.
    pCurText->SetColor(nShown <= Shown(nMiddle) ? Colors::redColor : Colors::defaultColor);
    CountTo(pCur, nShown);
}

void CUICharacterWndBase::CountTo(engine::Node* pLabel, int nNum) const {
    // The number reaches a label through its CUICharacterPropText; a label without that component
    // stays as it is.
    if (auto* pText = pLabel ? pLabel->Get<CUICharacterPropText>() : nullptr) pText->SetNum(nNum, !m_bFirstUpdateView);
}

void CUICharacterWndBase::RefreshBuff() {
    auto* pBuffs = Systems().buffSystem.Get();
    auto* pList = GetPart<CScrollList>("ScrollList_Buff");
    if (!pBuffs || !pList) return;
    const int nCustomID = OwnerCustomID();
    // Comes before GetBuffList, so whatever the check changes among the buffs is already in the
    // rows.
    pBuffs->CheckValid(nCustomID);
    using Colors = CUIDefine::sImgProp;
    ScrollListData listRow;
    for (const CBuffSystemData* pBuff : pBuffs->GetBuffList(nCustomID)) {
        const auto& pConfig = pBuff->pConfig();
        // A buff without a config or with bShow off gets no row; it is passed over, not removed.
        if (!pConfig || !pConfig->bShow) continue;
        auto pRow = std::make_shared<CUIBuffItem::sItemData>();
        const bool bBad = pConfig->BuffJudge == sBuffConfig::eBuffJudge::Bad;
        pRow->colorBG = bBad ? Colors::buff_bad_bg : Colors::buff_good_bg;
        pRow->colorFG = bBad ? Colors::buff_bad_fg : Colors::buff_good_fg;
        // A buff that has run 30 of 120 cycles gives 1 - 0.25 = 0.75. Infinite ones, and those
        // with nKeepCycle 0, which could not be divided by, keep a full ring.
        pRow->fProgress = pConfig->TimeType == sBuffConfig::eTimeType::Infinite || pConfig->nKeepCycle == 0
                              ? 1.0f
                              : 1.0f - static_cast<float>(pBuff->nCurCycle()) / static_cast<float>(pConfig->nKeepCycle);
        pRow->nReceiptID = pConfig->nID;
        // Row identity is the config id, so the same buff keeps the same identity from one refresh
        // to the next, whatever its stack or time.
        pRow->nIdentity = static_cast<std::uint64_t>(pConfig->nID);
        pRow->onClickCallback = {this, &CUICharacterWndBase::OnClickBuffCallback};
        pRow->szIcon = pConfig->szIcon;
        pRow->szNum = pBuff->nCurNum() < 2 ? std::string() : std::to_string(pBuff->nCurNum());
        listRow.push_back(std::move(pRow));
    }
    pList->Refresh(listRow, false);
}

void CUICharacterWndBase::RefreshEquipmentPanel() {
    engine::Node* pPanel = GetOptionalNode("Panel_Equipment");
    auto* pEquipments = Systems().equipmentSystem.Get();
    if (!pPanel || !pEquipments) return;
    const int nCustomID = OwnerCustomID();
    // Inside this loop ePart is the bound slot and hides the type of that name; after the loop it
    // means the type again.
    for (const auto& [szNode, ePart] : kSlots) {
        if (auto* pSlot = ChildOf(pPanel, szNode))
            RefreshEquipmentNode(*pSlot, pEquipments->GetEquipmentByType(ePart, nCustomID));
    }
    engine::Node* pProp = GetOptionalNode("Panel_EquipmentProp");
    if (!pProp) return;
    const CEquipment* pShortcut = pEquipments->GetEquipmentByType(ePart::Shortcut, nCustomID);
    if (pShortcut && pShortcut->pEquipmentConfig())
        CountTo(ChildOf(pProp, "Lb_Attack"), pShortcut->pEquipmentConfig()->nAttackPower_Max);
    // No value leaves the label untouched, while a 0 is written out. The number is not passed
    // through Shown, unlike the gauges.
    if (const auto nHP = OwnerHPMax()) CountTo(ChildOf(pProp, "Lb_HP"), *nHP);
    ShowDefences(ChildOf(pProp, "Lb_Defense"));
}

// Each attack type that the worn things change, as "bite -25%", in the order that they were put on.
void CUICharacterWndBase::ShowDefences(engine::Node* pLabel) const {
    auto* pText = pLabel ? pLabel->Get<engine::Text>() : nullptr;
    if (!pText) return;
    std::string szShown;
    for (const sDefenseEnumNode& node : OwnerDefences()) {
        // Effects of 0 percent and types without a name text are dropped; if nothing remains, the
        // label gets kTextNoDefence.
        if (node.nPercentValue == 0 || node.nAttackEnum < kFirstAttackType || node.nAttackEnum > kLastAttackType)
            continue;
        if (!szShown.empty()) szShown += "  ";
        // to_string writes the minus itself, so a plus is added for positive values alone: 10
        // gives " +10%" and -25 gives " -25%".
        szShown += Tr(kAttackTypeTextBase + node.nAttackEnum) + (node.nPercentValue > 0 ? " +" : " ") +
                   std::to_string(node.nPercentValue) + "%";
    }
    pText->SetText(szShown.empty() ? Tr(kTextNoDefence) : szShown);
}

void CUICharacterWndBase::RefreshEquipmentNode(engine::Node& slot, const CEquipment* pItem) {
    const CCharacterSystemData* pData = CharacterRecordOf(OwnerCustomID());
    if (!pData) return;
    SetActive(ChildOf(&slot, "Panel_Empty"), pItem == nullptr);
    SetActive(ChildOf(&slot, "Panel_NotEmpty"), pItem != nullptr);
    if (!pItem) return;
    // ShowSprite's result decides whether the icon node is seen, so it goes dark when that reports
    // false.
    if (auto* pIcon = ChildOf(&slot, "Img_Icon"); pIcon && pIcon->Get<engine::Image>())
        pIcon->SetActive(ItemWindows::ShowSprite(pIcon->Get<engine::Image>(), pItem->pConfig()->szIcon));
    const auto* pEquip = pItem->pEquipmentConfig();
    // This panel goes with the item in hand; the four armour slots keep it hidden.
    SetActive(ChildOf(&slot, "Panel_Armor"), pItem->ePart() == ePart::Shortcut);
    SetActive(ChildOf(&slot, "Panel_Prop"), true);
    if (auto* pProp = ChildOf(&slot, "Lb_Prop"); pProp && pProp->Get<engine::Text>())
        pProp->Get<engine::Text>()->SetText(pEquip ? TableText(pEquip->nStringPropDesc, pEquip->szStringPropDesc)
                                                   : std::string());
    if (auto* pSliderNode = ChildOf(&slot, "Slider_Endurance")) {
        auto* pSlider = pSliderNode->Get<engine::Slider>();
        pSliderNode->SetActive(pItem->HasEndurance() && pSlider);
        if (pItem->HasEndurance() && pSlider) {
            const float fProgress = ItemWindows::EnduranceProgress(*pItem);
            pSlider->SetValue(fProgress);
            using Colors = CUIDefine::sImgProp;
            // A share of exactly fEnduranceLowPercent still has the normal colour; red starts
            // below it.
            auto* pFill = pSlider->fill ? pSlider->fill->Get<engine::Image>() : nullptr;
            if (pFill)
                pFill->SetColor(fProgress >= DGameConfig::fEnduranceLowPercent ? Colors::endurance_normal
                                                                               : Colors::endurance_red);
        }
    }
    // Here the mark stands for the quick-change list alone. RefreshBag marks the mount as well,
    // through MarkedItems.
    SetActive(ChildOf(&slot, "Img_Change"), std::ranges::count(pData->listQuicklyShortcutDBID(), pItem->DBID()) > 0);
}

void CUICharacterWndBase::RefreshTalent() {
    auto* pTalents = Systems().talentSystem.Get();
    auto* pList = GetPart<CScrollList>("ScrollList_Talent");
    if (!pTalents || !pList) return;
    ScrollListData listRow;
    for (const auto& [nTalentID, nLevel] : pTalents->GetAllTalentLevel(OwnerCustomID())) {
        const auto pConfig = Table<CTalentConfigLoader>().GetConfig(nTalentID, nLevel);
        if (!pConfig) continue;
        auto pRow = std::make_shared<CUITalentUpgradeItem::sItemData>();
        pRow->szName = TableText(pConfig->nStringName, pConfig->szStringName);
        // The level is not part of the identity, so a talent keeps its identity when it rises.
        pRow->nIdentity = static_cast<std::uint64_t>(nTalentID);
        listRow.push_back(std::move(pRow));
    }
    pList->Refresh(listRow, false);
}

void CUICharacterWndBase::OnClickSplitTileCallback(int nReceiptID) {
    PlaySound2D(kSoundClick);
    ItemWindows::ToggleGroup(m_dicMaterialToggle, nReceiptID);
    // Folding touches nothing but the bag, so the other four panels are not redrawn.
    RefreshBag();
}

bool CUICharacterWndBase::IsGroupOpen(int nSubType) const {
    // operator[] would add a missing group with a zero value, that is folded, and a const method
    // cannot call it; find leaves the group absent, which reads as open.
    const auto itFlag = m_dicMaterialToggle.find(nSubType);
    return itFlag == m_dicMaterialToggle.end() || itFlag->second;
}

void CUICharacterWndBase::OnMaterialPointerCallback(eUIPointerCallbackType eType, std::uint64_t UID,
                                                    engine::Node* pTransform) {
    const CMaterial* pItem = FindMaterial(engine::Uid{UID});
    if (!pItem) return;
    if (eType == eUIPointerCallbackType::LongPress) {
        ItemWindows::ShowDetail(*pItem->pConfig(), ItemWindows::eSide::Right, pTransform);
    } else if (eType == eUIPointerCallbackType::LongPressUp) {
        ItemWindows::HideDetail();
    } else if (eType == eUIPointerCallbackType::Click) {
        PlaySound2D(kSoundClick);
        ShowMaterialDetail(pItem->UID());
    }
}

// The class subscribes to nothing but endurance changes, so it has the detail window call
// UpdateView on closing to catch the rest.
void CUICharacterWndBase::ShowMaterialDetail(engine::Uid UID) {
    ShowWnd(eUIWnd::UI_Game_MaterialDetail,
            sUI_Game_MaterialDetail{.uMaterialUID = UID,
                                    .nOwnerCustomID = OwnerCustomID(),
                                    .nOwnerUID = OwnerUID(),
                                    .onHideCallback = {this, &CUICharacterWndBase::UpdateView}});
}

// The owner stands on both sides: his buff, and his bag for the cure. For the character being
// played that lets CUI_Game_Buff::Cure spend the item through its own use.
void CUICharacterWndBase::OnClickBuffCallback(int nBuffID) {
    ShowWnd(eUIWnd::UI_Game_Buff, sUI_Game_Buff{.nCustomID_ContainerOwner = OwnerCustomID(),
                                                .nCustomID_BuffOwner = OwnerCustomID(),
                                                .nBuffID = nBuffID,
                                                .onSolveCallback = {this, &CUICharacterWndBase::UpdateView}});
}

void CUICharacterWndBase::OnClickSlot(ePart eSlot) {
    PlaySound2D(kSoundClick);
    auto* pEquipments = Systems().equipmentSystem.Get();
    if (!pEquipments) return;
    const int nCustomID = OwnerCustomID();
    const CEquipment* pItem = pEquipments->GetEquipmentByType(eSlot, nCustomID);
    // Armour for the body and legs can always be looked at, even the plain clothes that the character starts in.
    const bool bChecksDefault = eSlot == ePart::Head || eSlot == ePart::Shoulder || eSlot == ePart::Shortcut;
    // An empty slot leads to OnClickSlotWithoutItem whichever it is. A default item in Shortcut
    // makes bChecksDefault true and goes the same way, while a default item on Body or Leg skips
    // the IsDefault test and opens its detail.
    if (!pItem || (bChecksDefault && pEquipments->IsDefault(nCustomID, pItem))) {
        OnClickSlotWithoutItem(eSlot);
        return;
    }
    ShowMaterialDetail(pItem->UID());
}

void CUICharacterWndBase::OnClickClose() {
    Hide();
}

int CUI_Game_Character::OwnerCustomID() const {
    return ItemWindows::CurrentCharacter();
}

int CUI_Game_Character::OwnerConfigID() const {
    // The manager may be absent, so Find is asked before the static call; without a manager or a
    // character the id is 0.
    const CEntity* pCharacter = CGameSceneMgr::Find() ? CGameSceneMgr::GetCurrentCharacterEntity() : nullptr;
    return pCharacter ? pCharacter->nConfigID : 0;
}

engine::Uid CUI_Game_Character::OwnerUID() const {
    const CEntity* pCharacter = CGameSceneMgr::Find() ? CGameSceneMgr::GetCurrentCharacterEntity() : nullptr;
    return pCharacter ? pCharacter->UID : engine::Uid{};
}

const CLifeGauges* CUI_Game_Character::OwnerGauges() const {
    const CEntity* pCharacter = CGameSceneMgr::Find() ? CGameSceneMgr::GetCurrentCharacterEntity() : nullptr;
    // The gauges belong to the entity, so the pointer is for use during the draw and not for
    // keeping.
    return pCharacter ? pCharacter->lifePart.Get() : nullptr;
}

std::vector<sDefenseEnumNode> CUI_Game_Character::OwnerDefences() const {
    const CEntity* pCharacter = CGameSceneMgr::Find() ? CGameSceneMgr::GetCurrentCharacterEntity() : nullptr;
    // A fight object of another kind, or none, makes the cast give null, and the owner then counts
    // as having no defences.
    const auto* pFight = pCharacter ? dynamic_cast<const CFightObj*>(pCharacter->fightObj.Get()) : nullptr;
    return pFight ? pFight->m_listDefenseEnum : std::vector<sDefenseEnumNode>{};
}

// Tells two cases apart for RefreshEquipmentPanel: no character gives no value, and the label is
// left alone; a character without a property part gives 0, which is shown.
std::optional<int> CUI_Game_Character::OwnerHPMax() const {
    const CEntity* pCharacter = CGameSceneMgr::Find() ? CGameSceneMgr::GetCurrentCharacterEntity() : nullptr;
    if (!pCharacter) return std::nullopt;
    return pCharacter->propertyPart ? pCharacter->propertyPart->GetFinal(DPropertyKey::hp_shangxian) : 0;
}

void CUI_Game_Character::OnClickSlotWithoutItem(ePart eSlot) {
    const int nCustomID = OwnerCustomID();
    // Both pickers get this callback, because a pick changes the slots and the bag drawn here.
    engine::Callback<> onPicked{this, &CUI_Game_Character::UpdateView};
    // The hand has a picker of its own; the four armour slots share one, which is told the slot
    // through ePart.
    if (eSlot == ePart::Shortcut) {
        ShowWnd(eUIWnd::UI_Game_Equip_Shortcut,
                sUI_Game_Equip_Shortcut{.nCustomID_Belong = nCustomID, .nCustomID_Character = nCustomID}, onPicked);
    } else {
        ShowWnd(
            eUIWnd::UI_Game_Equip_Equipment,
            sUI_Game_Equip_Equipment{.nCustomID_Belong = nCustomID, .nCustomID_Character = nCustomID, .ePart = eSlot},
            onPicked);
    }
}
