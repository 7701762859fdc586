#pragma once

#include <span>

#include "core/events.h"
#include "engine/scene/schema.h"

class CEquipment;
namespace engine {
class Image;
class Text;
}  // namespace engine

/// One element of the weapon panel, which shows the item in the current character's shortcut slot. It redraws when
/// it is enabled and on the events that can change what it shows; hidden, it catches up when it is shown again.
class CUIInputWeaponPart : public engine::Component, public BaseCore::IEventExecuteSink {
public:
    /// An event and the label that its subscription carries.
    struct sSubscription {
        eMSG::EVENT eEvent;
        std::string_view szLog;
    };

    /// Draws this element's part of the owner's shortcut item; each element leaves itself as it was while the slot is
    /// empty.
    virtual void UpdateView() = 0;
    void OnExecute(eMSG::EVENT eEvent, int dwSrcID, const engine::Any& sData) override;

protected:
    /// Whose shortcut item is shown: the current character of the scene. The two-player game shows its own player's.
    virtual int OwnerCustomID() const;
    /// Whether the owner's records can be read yet.
    virtual bool IsReady() const;
    /// Null before the owner is ready, without its equipment or without a shortcut item.
    virtual CEquipment* ShortcutItem() const;
    /// An equipment change of the owner.
    bool IsOwnEquipmentChange(eMSG::EVENT eEvent, const engine::Any& sData) const;

    virtual std::span<const sSubscription> SubscribedEvents() const = 0;
    /// By default every subscribed event redraws, except the equipment changes of others.
    virtual bool Redraws(eMSG::EVENT eEvent, const engine::Any& sData) const;

private:
    void OnEnabled() override;
    void OnDisabled() override;
};

/// The ammunition that the shortcut weapon fires, and how much of it the bag holds.
class CUIInputAmmo : public CUIInputWeaponPart {
public:
    static void Describe(engine::Schema<CUIInputAmmo>& /*schema*/) {}
    void UpdateView() override;

protected:
    void OnCreated() override;
    std::span<const sSubscription> SubscribedEvents() const override;
    bool Redraws(eMSG::EVENT eEvent, const engine::Any& sData) const override;

private:
    engine::Ref<engine::Node> m_pBt_Ammo;
    engine::Ref<engine::Image> m_pImg_Icon;
    engine::Ref<engine::Text> m_pLb_Num;
};

/// The shortcut item's icon, on its own image.
class CUIInputWeaponIcon : public CUIInputWeaponPart {
public:
    static void Describe(engine::Schema<CUIInputWeaponIcon>& /*schema*/) {}
    void UpdateView() override;

protected:
    std::span<const sSubscription> SubscribedEvents() const override;
};

/// The stack count of an item that is used up: thrown, placed or used. Weapons show none.
class CUIInputWeaponNumber : public CUIInputWeaponPart {
public:
    static void Describe(engine::Schema<CUIInputWeaponNumber>& /*schema*/) {}
    void UpdateView() override;

protected:
    void OnCreated() override;
    std::span<const sSubscription> SubscribedEvents() const override;

private:
    engine::Ref<engine::Node> m_pBt_Weapon;
    engine::Ref<engine::Text> m_pLb_Num;
};

/// The durability of the shortcut item, on the slider of its own node; it vanishes for an item without durability.
class CUIInputWeaponEndurance : public CUIInputWeaponPart {
public:
    static void Describe(engine::Schema<CUIInputWeaponEndurance>& /*schema*/) {}
    void UpdateView() override;

protected:
    std::span<const sSubscription> SubscribedEvents() const override;
    bool Redraws(eMSG::EVENT eEvent, const engine::Any& sData) const override;
};

/// How many refit parts the shortcut item carries; its children show only while there is one.
class CUIInputWeaponRefit : public CUIInputWeaponPart {
public:
    static void Describe(engine::Schema<CUIInputWeaponRefit>& /*schema*/) {}
    void UpdateView() override;

protected:
    std::span<const sSubscription> SubscribedEvents() const override;
};

/// Colours a durability gauge: the warning colour below the low share, the normal one from it up.
void ShowEndurance(engine::Node& slider, float fFraction);
