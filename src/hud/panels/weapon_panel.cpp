/*
 * Draws the elements of the weapon panel from the item in the current character's shortcut slot.
 * Enabling an element draws it once and then subscribes it to its list of events; disabling it
 * walks the same list to unsubscribe. An event passes from OnExecute to Redraws, which may turn it
 * down, and on to UpdateView. Elements keep references to their child nodes but not to the item:
 * each draw looks it up again through ShortcutItem, so the draw needs nothing from the event's
 * data.
 */
#include "hud/panels/weapon_panel.h"

#include <fmt/format.h>

#include "combat/entity.h"
#include "core/asset_mgr.h"
#include "core/client_global.h"
#include "core/framework/event_engine.h"
#include "core/game_config.h"
#include "core/game_system.h"
#include "data/config_loader.h"
#include "data/tables/material_config.h"
#include "engine/canvas/controls.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/render/sprite.h"
#include "items/containers/container_system.h"
#include "items/equipment/equipment_system.h"
#include "items/materials/material.h"
#include "items/refits/refit_system.h"
#include "ui/palette.h"
#include "world/game_scene_mgr.h"

namespace {

using enum eMSG::EVENT;
using eOperateType = sEquipmentConfig::eOperateType;

constexpr engine::Color kCountRed{1, 0, 0, 1};
constexpr engine::Color kCountWhite{1, 1, 1, 1};

using sSubscription = CUIInputWeaponPart::sSubscription;

// Scene_Init_Finish stands in each of these lists because a draw made before the scene exists
// finds no item and leaves the element as it was; this event brings the draw that fills it.
constexpr sSubscription kAmmoEvents[] = {{Equipment_Change, "武器切换"},
                                         {Character_Ammo_Change, "子弹切换"},
                                         {Container_Change, "子弹数量变化"},
                                         {Scene_Init_Finish, "场景初始化"}};
constexpr sSubscription kIconEvents[] = {{Equipment_Change, "武器切换"}, {Scene_Init_Finish, ""}};
// Shared by the stack count and the refit count, so a change here alters when both redraw.
constexpr sSubscription kCountEvents[] = {{Equipment_Change, "武器切换"},
                                          {Scene_Init_Finish, "场景初始化"},
                                          {Material_ChangeNum, "物资数量变化"},
                                          {Container_Change, "变化"}};
constexpr sSubscription kEnduranceEvents[] = {
    {Equipment_Change, ""}, {Material_ChangeEndurance, ""}, {Scene_Init_Finish, ""}};

// A count of 0 is written in red, 1 and above in white.
void ShowCount(engine::Text& label, int nCount) {
    label.SetText(fmt::format("{}", nCount));
    label.SetColor(nCount < 1 ? kCountRed : kCountWhite);
}

// When no sprite is found under the name, the image keeps the one it had.
void ShowIcon(engine::Image& image, std::string_view szIcon) {
    if (auto pSprite = CAssetMgr::Instance().Get<engine::Sprite>(szIcon)) image.SetSprite(std::move(pSprite));
}

}  // namespace

// Maps the fraction linearly onto the slider's own range: on a slider from 0 to 100, 0.25 sets 25.
// A node without a slider is left alone, and a slider without a fill image still moves but gets no
// colour.
void ShowEndurance(engine::Node& slider, float fFraction) {
    auto* pSlider = slider.Get<engine::Slider>();
    if (!pSlider) return;
    pSlider->SetValue(pSlider->Min() + (pSlider->Max() - pSlider->Min()) * fFraction);
    engine::Node* pFill = pSlider->fill.Get();
    if (auto* pImage = pFill ? pFill->Get<engine::Image>() : nullptr) {
        pImage->SetColor(fFraction >= DGameConfig::fEnduranceLowPercent ? CUIDefine::sImgProp::endurance_normal
                                                                        : CUIDefine::sImgProp::endurance_red);
    }
}

int CUIInputWeaponPart::OwnerCustomID() const {
    return CGameSceneMgr::GetCurrentChararcterCustomID();
}

bool CUIInputWeaponPart::IsReady() const {
    return CGameSceneMgr::Instance() != nullptr;
}

// The readiness test comes first, so the scene is not asked for a character before it exists. The
// id is taken from that character and not from OwnerCustomID, so a subclass that shows someone
// else has to override both.
CEquipment* CUIInputWeaponPart::ShortcutItem() const {
    const CEntity* pCharacter = IsReady() ? CGameSceneMgr::GetCurrentCharacterEntity() : nullptr;
    const auto& pEquipment = Systems().equipmentSystem;
    if (!pCharacter || !pCharacter->equipmentPart || !pEquipment) return nullptr;
    return pEquipment->GetEquipmentByType(sEquipmentConfig::eEquipPart::Shortcut, pCharacter->nCustomID);
}

bool CUIInputWeaponPart::IsOwnEquipmentChange(eMSG::EVENT eEvent, const engine::Any& sData) const {
    const auto* pChange = sData.Get<eMSG::sEquipment_Change>();
    return eEvent == Equipment_Change && pChange && pChange->nCustomID == OwnerCustomID();
}

// Other events pass whoever they concern. An extra redraw changes nothing on screen, since
// UpdateView reads the current state and not the event.
bool CUIInputWeaponPart::Redraws(eMSG::EVENT eEvent, const engine::Any& sData) const {
    return eEvent != Equipment_Change || IsOwnEquipmentChange(eEvent, sData);
}

void CUIInputWeaponPart::OnExecute(eMSG::EVENT eEvent, int /*dwSrcID*/, const engine::Any& sData) {
    if (Redraws(eEvent, sData)) UpdateView();
}

// The draw makes up for events that went by while the element was not subscribed.
void CUIInputWeaponPart::OnEnabled() {
    UpdateView();
    auto& events = CClientGlobal::Instance().GetEventSystem();
    for (const auto& [eEvent, szLog] : SubscribedEvents()) events.SubExecoute(this, eEvent, 0, szLog);
}

// SubscribedEvents has to return the same events here as in OnEnabled; one left out would stay
// subscribed.
void CUIInputWeaponPart::OnDisabled() {
    for (const auto& subscription : SubscribedEvents()) Events::UnSub(this, subscription.eEvent);
}

void CUIInputAmmo::OnCreated() {
    m_pBt_Ammo = GetNode().Find("Bt_Ammo");
    m_pImg_Icon = GetNode().Find<engine::Image>("Img_Icon");
    m_pLb_Num = GetNode().Find<engine::Text>("Lb_Num");
}

// The span points into a constant array that lives as long as the program, so it is valid after
// the return.
std::span<const CUIInputWeaponPart::sSubscription> CUIInputAmmo::SubscribedEvents() const {
    return kAmmoEvents;
}

// A container change counts only for the owner's bag; one in another container or of another
// character is turned down. Equipment changes go on to the owner test of the base class.
bool CUIInputAmmo::Redraws(eMSG::EVENT eEvent, const engine::Any& sData) const {
    if (!IsReady()) return false;
    if (eEvent == Container_Change) {
        const auto* pChange = sData.Get<eMSG::sContainer_Change>();
        return pChange && pChange->nCustomID == OwnerCustomID() && pChange->eContainer == eContainerTypeEnum::Bag;
    }
    return CUIInputWeaponPart::Redraws(eEvent, sData);
}

void CUIInputAmmo::UpdateView() {
    const CEquipment* pItem = ShortcutItem();
    if (!pItem) return;
    const int nAmmo = pItem->pEquipmentConfig()->nAmmo;
    engine::Node* pButton = m_pBt_Ammo.Get();
    // An ammunition id of 0 means that the item fires none. The button is switched before the
    // return below, so it is hidden for such an item while icon and number keep their old content
    // behind it.
    if (pButton) pButton->SetActive(nAmmo != 0);
    if (nAmmo == 0) return;

    const auto pAmmo = FindConfig<sMaterialConfig>(nAmmo);
    if (engine::Image* pIcon = m_pImg_Icon.Get(); pIcon && pAmmo) ShowIcon(*pIcon, pAmmo->szIcon);
    const auto& pContainers = Systems().containerSystem;
    // Without a container system the count is 0, so the label shows a red 0 and not the number of
    // the weapon before.
    const int nCount =
        pContainers ? pContainers->GetMaterialNumInContainer(OwnerCustomID(), eContainerTypeEnum::Bag, nAmmo) : 0;
    if (engine::Text* pLabel = m_pLb_Num.Get()) ShowCount(*pLabel, nCount);
}

std::span<const CUIInputWeaponPart::sSubscription> CUIInputWeaponIcon::SubscribedEvents() const {
    return kIconEvents;
}

void CUIInputWeaponIcon::UpdateView() {
    const CEquipment* pItem = ShortcutItem();
    auto* pImage = GetNode().Get<engine::Image>();
    if (pItem && pImage) ShowIcon(*pImage, pItem->pConfig()->szIcon);
}

void CUIInputWeaponNumber::OnCreated() {
    m_pBt_Weapon = GetNode().Find("Bt_Weapon");
    m_pLb_Num = GetNode().Find<engine::Text>("Lb_Num");
}

std::span<const CUIInputWeaponPart::sSubscription> CUIInputWeaponNumber::SubscribedEvents() const {
    return kCountEvents;
}

void CUIInputWeaponNumber::UpdateView() {
    const CEquipment* pItem = ShortcutItem();
    if (!pItem) return;
    const eOperateType eOperate = pItem->pEquipmentConfig()->eOperate;
    // Items for near or far attack count as weapons: their button is hidden and the number is not
    // touched.
    const bool bWeapon = eOperate == eOperateType::Attack_Near || eOperate == eOperateType::Attack_Far;
    if (engine::Node* pButton = m_pBt_Weapon.Get()) pButton->SetActive(!bWeapon);
    if (engine::Text* pLabel = m_pLb_Num.Get(); pLabel && !bWeapon) ShowCount(*pLabel, pItem->nNumber());
}

std::span<const CUIInputWeaponPart::sSubscription> CUIInputWeaponEndurance::SubscribedEvents() const {
    return kEnduranceEvents;
}

// This event is matched by the item's UID and not by its owner, so only the very item in the slot
// redraws the gauge. An empty slot turns it down.
bool CUIInputWeaponEndurance::Redraws(eMSG::EVENT eEvent, const engine::Any& sData) const {
    if (eEvent == Material_ChangeEndurance) {
        const auto* pChange = sData.Get<eMSG::sMaterial_ChangeEndurance>();
        const CEquipment* pItem = ShortcutItem();
        return pChange && pItem && pChange->UID == pItem->UID();
    }
    return CUIInputWeaponPart::Redraws(eEvent, sData);
}

void CUIInputWeaponEndurance::UpdateView() {
    const CEquipment* pItem = ShortcutItem();
    if (!pItem) return;
    const int nMax = pItem->pConfig()->nEndurance;
    // Returning here also keeps the division below from a maximum of 0. The node is scaled to
    // nothing rather than deactivated, so the element stays subscribed and can show itself for the
    // next item.
    if (nMax == 0) return GetNode().SetLocalScale({0, 0, 0});
    GetNode().SetLocalScale({1, 1, 1});
    // Both numbers become floats first: 30 of 120 gives 0.25, where whole numbers would give 0.
    ShowEndurance(GetNode(), static_cast<float>(pItem->nEndurance()) / static_cast<float>(nMax));
}

std::span<const CUIInputWeaponPart::sSubscription> CUIInputWeaponRefit::SubscribedEvents() const {
    return kCountEvents;
}

void CUIInputWeaponRefit::UpdateView() {
    const CEquipment* pItem = ShortcutItem();
    const auto& pRefits = Systems().refitSystem;
    if (!pItem || !pRefits) return;
    const bool bRefit = pRefits->IsRefit(pItem->UID());
    // The loop runs over a copy of the child list, so it does not depend on the list staying
    // unchanged while children are switched.
    for (engine::Node* pChild : std::vector(GetNode().Children())) pChild->SetActive(bRefit);
    if (!bRefit) return;
    if (auto* pLabel = GetNode().Find<engine::Text>("Lb_Num")) {
        // The number is the length of the refit list. It is written only for a refitted item;
        // otherwise the label is hidden with the other children and keeps its old text.
        pLabel->SetText(fmt::format("{}", pRefits->GetRefitMaterialList(pItem->UID()).size()));
    }
}
