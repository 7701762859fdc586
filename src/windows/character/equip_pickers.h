#pragma once

#include <memory>
#include <string>

#include "engine/base/uid.h"
#include "ui/ui_base.h"
#include "ui/widgets/scroll_list.h"
#include "windows/character/equip_picker_records.h"

namespace engine {
class Button;
class Image;
class Slider;
class Text;
}  // namespace engine

class CEquipment;

/// One item that a slot picker offers: its icon, name, what it gives and how worn it is.
class CUIEquipEquipmentItem : public CScrollListItem {
public:
    struct sItemData : sBaseData {
        engine::Uid UID{};
        std::string szIcon;
        std::string szName;
        std::string szPropDesc;
        bool bShowEndurance = false;
        /// 0..1.
        float fEnduranceProgress = 0;
        engine::Callback<engine::Uid> onClickCallback;
    };

    static void Describe(engine::Schema<CUIEquipEquipmentItem>& schema);

    /// Hands the row's item to the picker's callback, which wears it and closes the picker.
    void OnClickCallback();

    engine::Ref<engine::Image> m_pImg_Icon;
    engine::Ref<engine::Text> m_pLb_Name;
    engine::Ref<engine::Text> m_pLb_Prop;
    engine::Ref<engine::Slider> m_pSlider_Endurance;
    engine::Ref<engine::Button> m_pBt_Select;

protected:
    void OnInit() override;
    void OnRefresh(const engine::Any& data) override;

    std::shared_ptr<const sItemData> m_pData;
};

/// One weapon that the shortcut picker offers, with the ammunition that the bag holds for it.
class CUIEquipShortcutItem final : public CUIEquipEquipmentItem {
public:
    struct sShortcutData : sItemData {
        /// Empty for a weapon that fires nothing.
        std::string szAmmo;
    };

    static void Describe(engine::Schema<CUIEquipShortcutItem>& schema);

    engine::Ref<engine::Text> m_pLb_Ammo;

private:
    void OnRefresh(const engine::Any& data) override;
};

/// What the two slot pickers share: the items of the character's Bag that the wearer may put on the slot, best
/// first; a click puts one on and closes the picker, and the opener hears of it through the hide.
class CUIEquipPickerBase : public CUIBase_SecondWnd {
public:
    using CUIBase_SecondWnd::CUIBase_SecondWnd;

    /// Puts the item on the wearer's slot and closes the picker.
    void OnClickItem(engine::Uid UID);

protected:
    /// Who wears, who hands over, and which slot.
    struct sTarget {
        int nCustomID_Belong = 0;
        int nCustomID_Character = 0;
        sEquipmentConfig::eEquipPart ePart = sEquipmentConfig::eEquipPart::Null;
    };

    bool OnLoadWidget() override;
    void OnHideEnd() override { m_target = {}; }

    /// Lists what fits the target.
    void ShowFor(const sTarget& target);
    const sTarget& Target() const { return m_target; }
    /// The row of one item; the shortcut picker adds the attack.
    virtual std::shared_ptr<CUIEquipEquipmentItem::sItemData> RowOf(const CEquipment& item) const;

private:
    /// Whether the wearer may put the item on: a worker only what its trade may wear.
    bool MayWear(const CEquipment& item) const;

    sTarget m_target;
};

/// The picker of an armour slot: head, body, legs or shoulders.
class CUI_Game_Equip_Equipment final : public CUIEquipPickerBase {
public:
    static constexpr eUIWnd kID = eUIWnd::UI_Game_Equip_Equipment;
    CUI_Game_Equip_Equipment() : CUIEquipPickerBase(kID) {}

private:
    bool CanShow(const engine::Any& pData) const override { return pData.Get<sUI_Game_Equip_Equipment>() != nullptr; }
    void OnShowEnd(const engine::Any& pData) override;
};

/// The picker of the weapon in hand.
class CUI_Game_Equip_Shortcut final : public CUIEquipPickerBase {
public:
    static constexpr eUIWnd kID = eUIWnd::UI_Game_Equip_Shortcut;
    CUI_Game_Equip_Shortcut() : CUIEquipPickerBase(kID) {}

private:
    bool CanShow(const engine::Any& pData) const override { return pData.Get<sUI_Game_Equip_Shortcut>() != nullptr; }
    void OnShowEnd(const engine::Any& pData) override;
    std::shared_ptr<CUIEquipEquipmentItem::sItemData> RowOf(const CEquipment& item) const override;
};
