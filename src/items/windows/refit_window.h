#pragma once

#include <memory>
#include <optional>
#include <string>

#include "data/tables/crafting_config.h"
#include "items/windows/item_window_records.h"
#include "ui/ui_base.h"
#include "ui/widgets/material_item.h"

class CMaterial;

/// One slot of a weapon: the part that sits in it, or the slot's own look when it is empty.
class CUIRefitSlotItem : public CScrollListItem {
public:
    using PointerCallback = engine::Callback<eUIPointerCallbackType, int, engine::Node*>;

    struct sNodeData : sBaseData {
        int receiptID = 0;
        std::string szIcon;
        std::string szName;
        /// Another part that fits lies in the Bag.
        bool bShowTip = false;
        bool bShowBG_Normal = false;
        bool bShowBG_Empty = false;
        PointerCallback onClickCallback;
        PointerCallback onPointerLongPressCallback;
        PointerCallback onPointerLongPressUpCallback;
    };

    static void Describe(engine::Schema<CUIRefitSlotItem>& schema);

    /// A click, a long press and its end, each reported to the record's click callback with the slot's index.
    void OnClickCallback() { Report(eUIPointerCallbackType::Click); }
    void OnLongPressCallback() { Report(eUIPointerCallbackType::LongPress); }
    void OnLongPressUpCallback() { Report(eUIPointerCallbackType::LongPressUp); }

    engine::Ref<engine::Text> m_pLb_Name;
    engine::Ref<engine::Image> m_pImg_Icon;
    engine::Ref<engine::Node> m_pImg_Tip;
    engine::Ref<engine::Node> m_pBG_Normal;
    engine::Ref<engine::Node> m_pBG_Empty;
    engine::Ref<engine::Button> m_pBt_Select;
    engine::Ref<CUIPointerTrigger> m_pUIPointerTrigger;

private:
    void OnInit() override;
    void OnRefresh(const engine::Any& data) override;
    /// All three go through the click callback of the record, as the slot keeps no memory of a long press.
    void Report(eUIPointerCallbackType eType);

    std::shared_ptr<const sNodeData> m_pData;
};

/// The refit bench: the weapons in the Bag that take parts, and the slots of the chosen one. Fitting costs the part.
class CUI_Game_Refit : public CUIBase {
public:
    static constexpr eUIWnd kID = eUIWnd::UI_Game_Refit;
    CUI_Game_Refit() : CUIBase(kID) {}

    /// Redraws the weapons and the chosen one's slots.
    void UpdateView();
    /// The weapons in the bag that take parts, with their parts fitted and their wear; the first is chosen when none
    /// is.
    void RefreshWarehouse();
    /// The chosen weapon with its parts described, and one slot for each place of its refit row, marked when the bag
    /// holds another part that fits; the empty panel while none is chosen.
    void RefreshDetail();
    /// A click chooses that weapon; a long press shows its detail.
    void OnWarehouseItemPointerCallback(eUIPointerCallbackType eType, std::uint64_t nReceiptID,
                                        engine::Node* pTransform);
    /// A click opens the picker of the parts in the bag that fit that slot, with the take-out button when a part sits
    /// there; a long press shows the part's detail.
    void OnSlotItemPointerCallback(eUIPointerCallbackType eType, int nReceiptID, engine::Node* pTransform);
    /// Takes the part out of that slot into the bag, with a tip; nothing for an empty slot.
    void OnSlotItemDeleteCallback(int nSlotIndex);
    /// Fits that part from the bag into the slot, the one there before going back to the bag.
    void OnSlotItemSelectCallback(int nSlotIndex, engine::Uid UID);
    /// Asks whether to take the bench down from its place.
    void OnClickUnBind();
    /// The yes of that question: takes the bench down and closes.
    void OnExUnBind(const engine::Any&);
    /// Closes; Escape does the same.
    void OnClickClose();

private:
    bool OnLoadWidget() override;
    void OnShowPre(const engine::Any& pData) override;

    /// The chosen weapon and its slots, while the slot is one of them.
    struct sSlot {
        CMaterial* pWeapon = nullptr;
        ConfigPtr<sRefitConfig> pRefit;
        int nOccupant = 0;
    };
    std::optional<sSlot> FindSlot(int nSlotIndex) const;
    /// Takes the slot's part out into the Bag, with its tip.
    void TakeOut(const sSlot& slot);

    std::shared_ptr<sUI_Game_Refit> m_pCurData;
    engine::Uid m_nSelectUID{};
};
