#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "buildings/trade/trade_window_records.h"
#include "data/config_loader.h"
#include "data/tables/material_config.h"
#include "engine/base/ordered_map.h"
#include "ui/ui_base.h"
#include "ui/widgets/material_item.h"

namespace engine {
class CanvasGroup;
}

class CUIPointerTrigger;

/// What the buy-back window and the stall's sale selection share: the player's goods on one side and the units chosen
/// on the other, moved one at a time or, for goods picked by count, through the count picker. The goods stay in the
/// bag while they are chosen.
class CUIGoodsChoiceWindow : public CUIBase {
public:
    /// A click on a slot of the bag list, whose receipt each window chooses.
    void OnWarehouseMaterialPointerCallback(eUIPointerCallbackType eType, std::uint64_t receiptID,
                                            engine::Node* pTransform);
    /// The picker's answer for goods to choose; the receipt is the material id.
    void OnAddPickNumberCallback(const engine::Any& receiptObj, int nNum);
    /// The picker's answer for goods to put back.
    void OnReducePickNumberCallback(const engine::Any& receiptObj, int nReduceNum);

protected:
    using CUIBase::CUIBase;

    /// A bag slot's material and the units of it that can still be chosen there.
    struct sBagSlot {
        ConfigPtr<sMaterialConfig> pMaterial;
        int nFree = 0;
    };

    virtual std::optional<sBagSlot> FindBagSlot(std::uint64_t receiptID) const = 0;
    virtual int ChosenCount(int nMaterialID) const = 0;
    virtual void Choose(int nMaterialID, int nNum) = 0;
    /// Does nothing for goods that are not chosen.
    virtual void PutBack(int nMaterialID, int nNum) = 0;
    virtual void RefreshLists() = 0;

    /// A click on a slot of the chosen goods, by material id.
    void OnChosenMaterialPointer(eUIPointerCallbackType eType, std::uint64_t receiptID, engine::Node* pTransform);
    /// The bag count minus the units chosen.
    int FreeCount(int nMaterialID) const;
    static int BagCount(int nMaterialID);

private:
    void OpenPicker(const sMaterialConfig& material, int nMaxNum,
                    engine::Callback<const engine::Any&, int> onPicked) const;
};

/// A row of the merchant's buy-back list: the goods, the units chosen and the price of one.
class CUIRecoveryItem : public CScrollListItem {
public:
    using PointerCallback = CUIMaterialItem::PointerCallback;

    struct sNodeData : sBaseData {
        /// The material id.
        std::uint64_t receiptID = 0;
        int nNum = 0;
        /// Coins for one unit.
        int nPrice = 0;
        std::string szName;
        std::string szIcon;
        bool bFade = false;
        PointerCallback onClickCallback;
        PointerCallback onPointerLongPressCallback;
        PointerCallback onPointerLongPressUpCallback;
    };

    static void Describe(engine::Schema<CUIRecoveryItem>& schema);

    /// Reports a click, unless the press was a long one; a long press and its end go to their own callbacks.
    void OnClickCallback();
    void OnLongPressCallback();
    void OnLongPressUpCallback();

    engine::Ref<engine::Text> m_pLb_Name;
    engine::Ref<engine::Image> m_pImg_Icon;
    engine::Ref<engine::Text> m_pLb_Num;
    engine::Ref<engine::CanvasGroup> m_pCanvasGroup;
    engine::Ref<engine::Button> m_pBt_Select;
    engine::Ref<CUIPointerTrigger> m_pPointerTrigger;
    engine::Ref<engine::Text> m_pLb_Price;

private:
    void OnInit() override;
    void OnRefresh(const engine::Any& data) override;
    void OnPointerDown() { m_bPressWasLong = false; }
    void Report(PointerCallback sNodeData::* pCallback, eUIPointerCallbackType eType) const;

    std::shared_ptr<const sNodeData> m_pData;
    bool m_bIsLongPress = false;
    /// Until the next press: the release of a long press is no click.
    bool m_bPressWasLong = false;
};

/// A merchant who buys goods of his buy-back group for coins, all that is chosen in one confirmed sale.
class CUI_Game_Recovery final : public CUIRecordWnd<sUI_Game_Recovery, CUIGoodsChoiceWindow> {
public:
    static constexpr eUIWnd kID = eUIWnd::UI_Game_Recovery;
    CUI_Game_Recovery() : CUIRecordWnd(kID) {}

    /// The goods of the buy-back group in the bag, with the units not yet chosen; goods with none left are left out.
    void RefreshWarehouse();
    /// Every good of the group with the units chosen and the price of one, the unchosen faded, and the total; the good
    /// chosen last is brought into sight.
    void RefreshRecovery();
    /// A click puts chosen units of that good back in the bag's list: one at once for a good picked singly, else as
    /// many as the count picker says. A long press shows its detail.
    void OnRecoveryMaterialPointerCallback(eUIPointerCallbackType eType, std::uint64_t receiptID,
                                           engine::Node* pTransform);
    /// Asks to confirm the sale; refused with a tip when nothing is chosen.
    void OnClickConfirm();
    /// The yes of the sale: takes the chosen units that are still in the bag, pays their coins with a tip, and clears
    /// the choice. The window stays open.
    void OnExConfirm(const engine::Any& obj);
    /// Closes and sells nothing; Escape does the same.
    void OnClickClose();

    /// Material id to the units chosen, in the order first chosen.
    const engine::OrderedMap<int, int>& GetChoice() const { return m_dicRecoveryItem; }

private:
    bool OnLoadWidget() override;
    void OnShowPre(const engine::Any& pData) override;

    std::optional<sBagSlot> FindBagSlot(std::uint64_t receiptID) const override;
    int ChosenCount(int nMaterialID) const override { return m_dicRecoveryItem.GetOr(nMaterialID); }
    void Choose(int nMaterialID, int nNum) override;
    void PutBack(int nMaterialID, int nNum) override;
    void RefreshLists() override;
    int GroupID() const { return m_pCurData ? m_pCurData->nGroupID : 0; }
    void ShowMerchant();

    /// Material id to the units chosen; none holds 0 or less.
    engine::OrderedMap<int, int> m_dicRecoveryItem;
    /// The material chosen last, which the merchant's list brings into sight at its next refresh; 0 for none.
    int m_nJustChosen = 0;
};

/// The goods that the stall's customers may buy, chosen from the bag onto the sale list. Only goods that sell are
/// shown; every opening starts from an empty list.
class CUI_Game_SaleSelect final : public CUIRecordWnd<sUI_Game_SaleSelect, CUIGoodsChoiceWindow> {
public:
    static constexpr eUIWnd kID = eUIWnd::UI_Game_SaleSelect;
    CUI_Game_SaleSelect() : CUIRecordWnd(kID) {}

    /// The goods in the bag that sell, with the units not yet on the list.
    void RefreshWarehouse();
    /// The sale list as the sale system holds it.
    void RefreshSale();
    /// A click takes units of that good off the list, as the buy-back list does; a long press shows its detail.
    void OnSaleMaterialPointerCallback(eUIPointerCallbackType eType, std::uint64_t receiptID, engine::Node* pTransform);
    /// Calls the opener's callback and closes; the list is already kept.
    void OnClickConfirm();
    /// Closes; the list stays as it is. Escape does the same.
    void OnClickClose();

private:
    bool OnLoadWidget() override;
    void OnShowPre(const engine::Any& pData) override;

    /// The receipt is the item's unique id. A material's units on the list are counted against its items in bag
    /// order, so that each unit is counted once.
    std::optional<sBagSlot> FindBagSlot(std::uint64_t receiptID) const override;
    int ChosenCount(int nMaterialID) const override;
    void Choose(int nMaterialID, int nNum) override;
    void PutBack(int nMaterialID, int nNum) override;
    void RefreshLists() override;
};
