#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "ui/ui_base.h"
#include "ui/widgets/material_item.h"
#include "windows/buildings/building_window_records.h"

// Texts of the stall's windows that their tests look for too.
inline constexpr int kTextSlotsFull = 1493;
inline constexpr int kTextNoShopkeeper = 1937;
inline constexpr int kTextNothingQueued = 1940;
inline constexpr int kTextNoChangeWhileSelling = 1943;
inline constexpr int kTextLeaveClosed = 1947;
inline constexpr int kTextTotal = 5071;
inline constexpr int kTextTakingsReceived = 5072;

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

/// What the sale earnings window is opened with: the stall whose sold goods are paid out.
struct sUI_Game_BuildingSaleEarn {
    int nBuildingID = 0;
};

/// One kind of goods sold, with its pieces and the coins it brings.
class CUIBuildingSaleEarnItem : public CScrollListItem {
public:
    struct sItemData : sBaseData {
        /// The goods and the pieces sold.
        std::string szName;
        /// The coins of the row.
        std::string szNum;
    };

    static void Describe(engine::Schema<CUIBuildingSaleEarnItem>& schema);

    engine::Ref<engine::Text> m_pLb_Name;
    engine::Ref<engine::Text> m_pLb_Num;

private:
    void OnRefresh(const engine::Any& data) override;
};

/// The takings of a stall: the goods it has sold, the coins each brings at the price its shopkeeper gets, and the
/// total, paid into the purse on confirming. It is left only that way.
class CUI_Game_BuildingSaleEarn final : public CUIBase_SecondWnd {
public:
    static constexpr eUIWnd kID = eUIWnd::UI_Game_BuildingSaleEarn;
    CUI_Game_BuildingSaleEarn() : CUIBase_SecondWnd(kID) { m_bIgnoreEscape = true; }

    void OnClickConfirm();
    /// The factor on the price that the shopkeeper's talent gave at this opening; 1 without one.
    float Percent() const { return m_fPercent; }

private:
    bool OnLoadWidget() override;
    void OnShowPre(const engine::Any& pData) override;

    void DrawPercent();

    std::shared_ptr<sUI_Game_BuildingSaleEarn> m_pCurData;
    float m_fPercent = 1;
};

/// A slot of the stall's queue: the goods, their pieces and the price of one.
class CUIBuildingSaleItem : public CScrollListItem {
public:
    struct sItemData : sBaseData {
        /// The index of the queue entry.
        int nReceiptID = 0;
        int nNum = 0;
        /// Coins a piece.
        int nPrice = 0;
        std::string szName;
        std::string szIcon;
        std::function<void(int)> onClickCallback;
    };

    static void Describe(engine::Schema<CUIBuildingSaleItem>& schema);
    void OnClickCallback();

    engine::Ref<engine::Text> m_pLb_Name;
    engine::Ref<engine::Image> m_pImg_Icon;
    engine::Ref<engine::Text> m_pLb_Num;
    engine::Ref<engine::Button> m_pBt_Select;
    engine::Ref<engine::Text> m_pLb_Price;

private:
    void OnInit() override;
    void OnRefresh(const engine::Any& data) override;

    std::shared_ptr<const sItemData> m_pData;
};

/// The counter of a stall: the goods of its kind in the bag, its queue, its shopkeeper, and starting or stopping the
/// sale. Takings waiting are paid out first, in their own window on top.
class CUI_Game_BuildingSale final : public CUIBase {
public:
    static constexpr eUIWnd kID = eUIWnd::UI_Game_BuildingSale;
    CUI_Game_BuildingSale() : CUIBase(kID) {}

    void UpdateView();
    void RefreshWarehouse();
    void RefreshSale();
    void OnWarehouseItemPointerCallback(eUIPointerCallbackType eType, std::uint64_t nReceiptID,
                                        engine::Node* pTransform);
    void OnAddPickNumberCallback(const engine::Any& receiptObj, int nNum);
    void OnClickSaleItemCallback(int nReceiptID);
    void OnCancelInputCallback(const engine::Any& obj);
    void OnClickWorker();
    void OnRemoveWorkerCallback();
    void OnSelectWorkerCallback(int nWorkerID);
    void OnClickConfirm();
    void OnClickClose();
    void OnExClose(const engine::Any& obj);

private:
    bool OnLoadWidget() override;
    void OnShowPre(const engine::Any& pData) override;

    int BuildingID() const { return m_pCurData ? m_pCurData->nBuildingID : 0; }
    bool IsWorking() const;
    /// Queue entries the building holds now.
    int QueueCount() const;

    std::shared_ptr<sUI_Game_BuildingSale> m_pCurData;
};
