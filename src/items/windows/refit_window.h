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

    void UpdateView();
    void RefreshWarehouse();
    void RefreshDetail();
    void OnWarehouseItemPointerCallback(eUIPointerCallbackType eType, std::uint64_t nReceiptID,
                                        engine::Node* pTransform);
    void OnSlotItemPointerCallback(eUIPointerCallbackType eType, int nReceiptID, engine::Node* pTransform);
    void OnSlotItemDeleteCallback(int nSlotIndex);
    void OnSlotItemSelectCallback(int nSlotIndex, engine::Uid UID);
    void OnClickUnBind();
    void OnExUnBind(const engine::Any&);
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
