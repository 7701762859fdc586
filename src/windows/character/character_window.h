#pragma once

#include <cstdint>
#include <map>
#include <optional>

#include "combat/fight/hit_rules.h"
#include "core/events.h"
#include "data/tables/equipment_config.h"
#include "ui/ui_base.h"
#include "ui/widgets/material_item.h"

class CEquipment;
class CLifeGauges;

/// The character and bag window: the bag grouped by kind, the five equipment slots, the name and portrait, hunger and
/// mind, the attack of the weapon in hand, the hit-point maximum, what the worn things take off each attack type, the
/// buffs and the talents. Everything that can be done with an item or a buff is done in the item detail and buff
/// windows that it opens, and it shows the outcome when they close. The single-player window and the one of the
/// two-player game differ only in whose values they read.
class CUICharacterWndBase : public CUIBase, public BaseCore::IEventExecuteSink {
public:
    using ePart = sEquipmentConfig::eEquipPart;

    using CUIBase::CUIBase;

    /// Refreshes all of it: the bag, the character, the buffs, the slots and the talents.
    void UpdateView();
    /// The owner's bag in its groups by kind, with refits, wear, and the items marked as in use shown without a count.
    void RefreshBag();
    /// The portrait and name, and the hunger and mind gauges while the owner's body is in the scene.
    void RefreshCharacterInfo();
    /// The owner's shown buffs, bad ones in their own colours, each with the share of its time left.
    void RefreshBuff();
    /// The five slots, the attack of the weapon in hand, the hit-point maximum and the defences.
    void RefreshEquipmentPanel();
    /// The owner's talents at their levels.
    void RefreshTalent();

    /// Any event that the window hears refreshes it.
    void OnExecute(eMSG::EVENT eEvent, int dwSrcID, const engine::Any& sData) override;

    /// Folds or unfolds the bag group of that sub type.
    void OnClickSplitTileCallback(int nReceiptID);
    /// A click on a bag item opens its detail window; a long press shows its detail beside it.
    void OnMaterialPointerCallback(eUIPointerCallbackType eType, std::uint64_t UID, engine::Node* pTransform);
    /// Opens the buff window on that buff of the owner; the window shows afresh once the buff is cured.
    void OnClickBuffCallback(int nBuffID);
    /// A click on an equipment slot opens the detail window of what it holds; an empty slot, or the head, shoulder or
    /// shortcut slot with its default item, is left to `OnClickSlotWithoutItem`.
    void OnClickHeadNode() { OnClickSlot(ePart::Head); }
    void OnClickEquipmentNode2() { OnClickSlot(ePart::Body); }
    void OnClickShortcutNode2() { OnClickSlot(ePart::Shortcut); }
    void OnClickLegNode() { OnClickSlot(ePart::Leg); }
    void OnClickShoulderNode() { OnClickSlot(ePart::Shoulder); }
    /// Closes the window.
    void OnClickClose();

    /// Whether the bag group of that sub type is open.
    bool IsGroupOpen(int nSubType) const;

protected:
    /// Whose bag and equipment the window shows: a character's custom id, its row in the character table, and the
    /// unique id of its entity.
    virtual int OwnerCustomID() const = 0;
    virtual int OwnerConfigID() const = 0;
    virtual engine::Uid OwnerUID() const = 0;
    /// The hunger and mind of the owner's body in the scene; null when it has none.
    virtual const CLifeGauges* OwnerGauges() const = 0;
    /// The final hit-point maximum of the owner's body; none when the body is not there.
    virtual std::optional<int> OwnerHPMax() const = 0;
    /// What the owner's worn things take off each attack type, as its fight object applies it; empty without a body.
    virtual std::vector<sDefenseEnumNode> OwnerDefences() const { return {}; }
    /// A click on a slot that shows nothing that the detail window could take, or that holds the part's default item.
    virtual void OnClickSlotWithoutItem(ePart /*ePart*/) {}

    bool OnLoadWidget() override;
    /// The owner's portrait, values, buffs, slots and talents, once there is an owner.
    void OnPrepare() override;
    void OnShowEnd(const engine::Any& pData) override;
    void OnHideEnd() override;
    void OnRelease() override;

private:
    void OnClickSlot(ePart eSlot);
    void RefreshEquipmentNode(engine::Node& slot, const CEquipment* pItem);
    void RefreshGauge(engine::Node& panel, int nCur, int nMax, int nMiddle) const;
    void CountTo(engine::Node* pLabel, int nNum) const;
    void ShowDefences(engine::Node* pLabel) const;
    void ShowMaterialDetail(engine::Uid UID);
    /// Turns the bag to the tab of what a task in hand asks to be taken in hand, when the bag holds it.
    void ShowTheTabOfWhatATaskWantsInHand();
    void Unsubscribe();

    /// Whether each bag group is open, by sub type, while the window is shown. Missing means open.
    std::map<int, bool> m_dicMaterialToggle;
    /// Set only during the refresh of the showing, when the numbers jump in place of counting.
    bool m_bFirstUpdateView = false;
};

/// The character and bag window of the player's own character in a single-player game. An empty slot, or one that
/// holds its default item, opens the picker of that slot.
class CUI_Game_Character final : public CUICharacterWndBase {
public:
    static constexpr eUIWnd kID = eUIWnd::UI_Game_Character;
    CUI_Game_Character() : CUICharacterWndBase(kID) {}

protected:
    int OwnerCustomID() const override;
    int OwnerConfigID() const override;
    engine::Uid OwnerUID() const override;
    const CLifeGauges* OwnerGauges() const override;
    std::optional<int> OwnerHPMax() const override;
    std::vector<sDefenseEnumNode> OwnerDefences() const override;
    void OnClickSlotWithoutItem(ePart eSlot) override;
};
