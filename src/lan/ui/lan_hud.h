#pragma once

#include "core/timers.h"
#include "hud/input/hud_buttons.h"
#include "hud/panels/weapon_panel.h"

namespace LAN {

// The small widgets of the LAN input window. They follow the single-player rules of their twins and differ in whose
// records they read: this machine's player's, and only once its client has entered the shared place.

/// A weapon widget of the single-player panel that shows this machine's player's shortcut item.
template <class Twin>
class CLanWeaponWidget : public Twin {
protected:
    int OwnerCustomID() const override;
    bool IsReady() const override;
    CEquipment* ShortcutItem() const override;
};

/// The ammunition of the shortcut weapon, and how much of it the bag holds.
class CUILanInputAmmo final : public CLanWeaponWidget<CUIInputAmmo> {
public:
    static void Describe(engine::Schema<CUILanInputAmmo>& /*schema*/) {}

private:
    std::span<const sSubscription> SubscribedEvents() const override;
};

/// The shortcut item's icon.
class CUILanInputWeaponIcon final : public CLanWeaponWidget<CUIInputWeaponIcon> {
public:
    static void Describe(engine::Schema<CUILanInputWeaponIcon>& /*schema*/) {}

private:
    std::span<const sSubscription> SubscribedEvents() const override;
};

/// The count of a shortcut item that is used up.
class CUILanInputWeaponNumber final : public CLanWeaponWidget<CUIInputWeaponNumber> {
public:
    static void Describe(engine::Schema<CUILanInputWeaponNumber>& /*schema*/) {}
};

/// The durability of the shortcut item; gone for an item without durability.
class CUILanInputWeaponEndurance final : public CLanWeaponWidget<CUIInputWeaponEndurance> {
public:
    static void Describe(engine::Schema<CUILanInputWeaponEndurance>& /*schema*/) {}

private:
    std::span<const sSubscription> SubscribedEvents() const override;
};

/// The refit parts of the shortcut item.
class CUILanInputWeaponRefit final : public CLanWeaponWidget<CUIInputWeaponRefit> {
public:
    static void Describe(engine::Schema<CUILanInputWeaponRefit>& /*schema*/) {}
};

/// The chosen mount with its icon and wear. It starts hidden, steps aside while the player fights, and comes back
/// when the fight is over.
class CUILanInputMount final : public CUIInputMount, public BaseCore::IFrameHandler {
public:
    static void Describe(engine::Schema<CUILanInputMount>& schema);

    void OnFrameCallback(float fDt) override;

private:
    int OwnerCustomID() const override;
    bool IsReady() const override;
    std::span<const eMSG::EVENT> SubscribedEvents() const override;
    void OnCreated() override;
    void OnDestroyed() override;

    bool m_bHiddenInFight = false;
};

/// The button that opens the quick-shortcut picker, shown while there is something on the quick shortcut.
class CUILanInputChangeShortcut final : public engine::Component, public BaseCore::IEventExecuteSink {
public:
    static void Describe(engine::Schema<CUILanInputChangeShortcut>& /*schema*/) {}

    /// Shown while this machine's player has anything on the quick shortcut.
    void UpdateView();
    /// Opens the quick-shortcut picker beside the button, for this machine's player.
    void OnClickChangeShortcut();
    void OnExecute(eMSG::EVENT eEvent, int dwSrcID, const engine::Any& sData) override;

private:
    void OnCreated() override;
    void OnEnabled() override { UpdateView(); }
    void OnDestroyed() override;
};

/// The fast-run stick on its own node takes presses only while this machine's player has energy.
class CUILanInputFastRun final : public engine::Component {
public:
    static void Describe(engine::Schema<CUILanInputFastRun>& /*schema*/) {}

private:
    void OnFrame() override;
};

}  // namespace LAN
