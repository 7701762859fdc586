/*
 * Ties the small widgets of the shared place's input window to this machine's player. The weapon
 * and mount widgets keep the logic of their single-player bases and override whose records are
 * read, when they may be read and which events refresh them. The shortcut button and the fast-run
 * stick stand on their own: the button refreshes on events, the stick on each frame. All of them
 * find the player through CLanMainCharacter, either by its custom ID or as the local player.
 */
#include "lan/ui/lan_hud.h"

#include "core/game_system.h"
#include "engine/canvas/controls.h"
#include "engine/scene/node.h"
#include "hud/input/joystick.h"
#include "items/equipment/equipment_system.h"
#include "lan/combat/fight_obj.h"
#include "lan/combat/life_part.h"
#include "lan/network_lobby_manager.h"
#include "lan/player/main_character.h"
#include "player/character_system.h"

namespace LAN {

namespace {

using enum eMSG::EVENT;
using sSubscription = CUIInputWeaponPart::sSubscription;

constexpr sSubscription kAmmoEvents[] = {{Equipment_Change, "武器切换"},
                                         {Character_Ammo_Change, "子弹切换"},
                                         {Container_Change, "子弹数量变化"},
                                         {LAN_Character_Active, "场景初始化"}};
constexpr sSubscription kIconEvents[] = {{Equipment_Change, "武器切换"}, {LAN_Character_Active, ""}};
constexpr sSubscription kEnduranceEvents[] = {
    {Equipment_Change, ""}, {Material_ChangeEndurance, ""}, {LAN_Character_Active, ""}};
// LAN_Character_Active stands in every event list here: a widget that was refused while the client
// was not ready needs a later event to fill itself.
constexpr eMSG::EVENT kMountEvents[] = {Mount_Change, LAN_Character_Active, Material_ChangeEndurance};
constexpr eMSG::EVENT kChangeShortcutEvents[] = {LAN_Character_Active, Character_QuicklyShortcut_Add,
                                                 Character_QuicklyShortcut_Remove};

// A missing player or fight object counts as not fighting, so a caller that must tell "no player"
// from "fight over" has to check for the player first.
bool IsLocalPlayerFighting() {
    const CLanEntity* pPlayer = CLanMainCharacter::localPlayer();
    return pPlayer && pPlayer->fightObj && pPlayer->fightObj->IsFighting();
}

}  // namespace

template <class Twin>
int CLanWeaponWidget<Twin>::OwnerCustomID() const {
    return CLanMainCharacter::nCustomID();
}

template <class Twin>
bool CLanWeaponWidget<Twin>::IsReady() const {
    return IsClientReady();
}

template <class Twin>
CEquipment* CLanWeaponWidget<Twin>::ShortcutItem() const {
    const auto& pEquipment = Systems().equipmentSystem;
    if (!IsReady() || !pEquipment) return nullptr;
    return pEquipment->GetEquipmentByType(sEquipmentConfig::eEquipPart::Shortcut, CLanMainCharacter::nCustomID());
}

// The template's members are defined in this source file, so each twin has to be instantiated
// here; a widget built on a further twin would not link without its own line.
template class CLanWeaponWidget<CUIInputAmmo>;
template class CLanWeaponWidget<CUIInputWeaponIcon>;
template class CLanWeaponWidget<CUIInputWeaponNumber>;
template class CLanWeaponWidget<CUIInputWeaponEndurance>;
template class CLanWeaponWidget<CUIInputWeaponRefit>;

std::span<const sSubscription> CUILanInputAmmo::SubscribedEvents() const {
    return kAmmoEvents;
}

std::span<const sSubscription> CUILanInputWeaponIcon::SubscribedEvents() const {
    return kIconEvents;
}

std::span<const sSubscription> CUILanInputWeaponEndurance::SubscribedEvents() const {
    return kEnduranceEvents;
}

void CUILanInputMount::Describe(engine::Schema<CUILanInputMount>& schema) {
    schema.Inherit<CUIInputMount>();
}

int CUILanInputMount::OwnerCustomID() const {
    return CLanMainCharacter::nCustomID();
}

bool CUILanInputMount::IsReady() const {
    return IsClientReady();
}

std::span<const eMSG::EVENT> CUILanInputMount::SubscribedEvents() const {
    return kMountEvents;
}

// The frame subscription lasts from creation to destruction, whatever the node's state. The first
// hiding leaves m_bHiddenInFight false, so the frame watch does not undo it.
void CUILanInputMount::OnCreated() {
    CUIInputMount::OnCreated();
    GetNode().SetActive(false);
    Frames::Sub(this);
}

void CUILanInputMount::OnDestroyed() {
    Frames::UnSub(this);
    CUIInputMount::OnDestroyed();
}

// A hidden node hears no frames of its own, so the widget watches the fight from the frame engine, and brings itself
// back through its refresh once the fight is over.
void CUILanInputMount::OnFrameCallback(float /*fDt*/) {
    // Without this return, a missing player would read as the end of a fight and bring the mount
    // back too early.
    if (!CLanMainCharacter::localPlayer()) return;
    const bool bFighting = IsLocalPlayerFighting();
    // Checked on every frame, so a refresh that shows the node in mid-fight is undone on the next
    // one. A node already hidden when the fight starts leaves the flag unset, and the fight's end
    // then does not refresh it.
    if (bFighting && GetNode().IsActiveSelf()) {
        GetNode().SetActive(false);
        m_bHiddenInFight = true;
    } else if (!bFighting && m_bHiddenInFight) {
        m_bHiddenInFight = false;
        UpdateIcon();
        UpdateEndurance();
    }
}

// Subscribed until destruction and not merely while shown: UpdateView hides this very node, and
// the event that fills the quick shortcut must still reach it.
void CUILanInputChangeShortcut::OnCreated() {
    for (const eMSG::EVENT eEvent : kChangeShortcutEvents) Events::Sub(this, eEvent);
    if (auto* pButton = GetNode().Get<engine::Button>()) {
        pButton->onClick.Add(this, &CUILanInputChangeShortcut::OnClickChangeShortcut);
    }
}

void CUILanInputChangeShortcut::OnDestroyed() {
    for (const eMSG::EVENT eEvent : kChangeShortcutEvents) Events::UnSub(this, eEvent);
}

void CUILanInputChangeShortcut::OnExecute(eMSG::EVENT /*eEvent*/, int /*dwSrcID*/, const engine::Any& /*sData*/) {
    if (IsClientReady()) UpdateView();
}

void CUILanInputChangeShortcut::UpdateView() {
    const CCharacterSystemData* pData = CharacterRecordOf(CLanMainCharacter::nCustomID());
    GetNode().SetActive(pData && !pData->listQuicklyShortcutDBID().empty());
}

void CUILanInputChangeShortcut::OnClickChangeShortcut() {
    OpenChangeShortcut(CLanMainCharacter::nCustomID(), GetNode());
}

void CUILanInputFastRun::OnFrame() {
    const CLanEntity* pPlayer = CLanMainCharacter::localPlayer();
    auto* pJoystick = GetNode().Get<CUIJoystick>();
    if (!pPlayer || !pJoystick) return;
    // A player without a life part counts as having no energy: at 0 the stick is gated shut, and
    // anything above opens it.
    GateFastRun(*pJoystick, pPlayer->lifePart && pPlayer->lifePart->GetCurEnergy() > 0);
}

}  // namespace LAN
