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

    /// Pays every sold stack into the purse at the opening's factor, rounded down, clears them from the stall, tells
    /// the total and closes.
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
    /// Hands the queue entry's index to the row's callback; nothing without one.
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

    /// Redraws the bag's goods and the stall's queue, shopkeeper and state.
    void UpdateView();
    /// Lists the goods in the bag that this kind of stall sells, with the counts held; those the player has none of are
    /// left out.
    void RefreshWarehouse();
    /// Redraws the shopkeeper, the state, the queue with a piece's price, the start or stop button, and the progress of
    /// the first entry while selling.
    void RefreshSale();
    /// A long press on goods in the bag shows their detail; a click opens the count picker to queue some, refused with
    /// a tip when the queue and the sold goods fill the stall.
    void OnWarehouseItemPointerCallback(eUIPointerCallbackType eType, std::uint64_t nReceiptID,
                                        engine::Node* pTransform);
    /// Moves that many of the picked goods, at most what the bag holds, from the bag into the queue.
    void OnAddPickNumberCallback(const engine::Any& receiptObj, int nNum);
    /// Asks whether to take that queue entry back.
    void OnClickSaleItemCallback(int nReceiptID);
    /// The yes of that question: the whole entry goes back into the bag.
    void OnCancelInputCallback(const engine::Any& obj);
    /// Opens the idle shopkeepers beside the worker button; refused with a tip while selling.
    void OnClickWorker();
    /// Sends the shopkeeper home; nothing while selling.
    void OnRemoveWorkerCallback();
    /// Makes that worker the stall's only shopkeeper; nothing while selling.
    void OnSelectWorkerCallback(int nWorkerID);
    /// Stops the sale, or starts it; starting is refused with a tip while the queue is empty or there is no shopkeeper.
    void OnClickConfirm();
    /// Closes, but first asks whether to leave the stall closed when it has a shopkeeper or goods but is not selling;
    /// Escape does the same.
    void OnClickClose();
    /// The yes of that question: closes.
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
