#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/clock_listeners.h"
#include "engine/base/signal.h"
#include "ui/ui_base.h"
#include "ui/widgets/material_item.h"
#include "ui/widgets/scroll_list.h"
#include "windows/buildings/building_window_records.h"

// Texts of the furnace window that its tests look for too.
inline constexpr int kTextNoFuel = 2730;
inline constexpr int kTextFull = 2731;
inline constexpr int kTextFuelWhileBurning = 2732;
inline constexpr int kTextLoad = 2742;
inline constexpr int kTextLeaveFireOut = 2745;

namespace engine {
class Button;
class Image;
class LayoutItem;
class Slider;
class Text;
}  // namespace engine

/// One input place of the furnace: the big one in work, or a small one waiting; empty or with a material and its
/// count, the big one with the progress of its unit.
class CUIFurnaceInputItem : public CScrollListItem {
public:
    struct sItemData : sBaseData {
        /// The place in the queue, handed back on a click.
        int nReceiptID = 0;
        bool bIsBig = false;
        bool bIsEmpty = false;
        std::string szNum;
        std::string szIcon;
        /// 0..1.
        float fProgress = 0;
        bool bShowProgress = false;
        engine::Callback<int> onClickCallback;
    };

    static void Describe(engine::Schema<CUIFurnaceInputItem>& schema);

    /// Hands the place in the queue to the row's callback; nothing without one.
    void OnClickSelect();

    engine::Ref<engine::Text> m_pLb_Num;
    engine::Ref<engine::Image> m_pImg_Icon;
    engine::Ref<engine::Button> m_pBt_Select;
    engine::Ref<engine::Node> m_pPanel_NotEmpty;
    engine::Ref<engine::LayoutItem> m_pLayoutElement;
    engine::Ref<engine::Slider> m_pSlider_Progress;

private:
    void OnInit() override;
    void OnRefresh(const engine::Any& data) override;

    std::shared_ptr<const sItemData> m_pCurData;
};

/// The furnace at home: the materials of the bag that it smelts, its input places, fuel, fire and products. It keeps
/// nothing of the furnace itself, and redraws its work on every change of the clock, just before the furnace steps,
/// so that it shows the furnace as it was a step earlier.
class CUI_Game_Furnace : public CUIBase, public IClockChangeHandler {
public:
    static constexpr eUIWnd kID = eUIWnd::UI_Game_Furnace;
    CUI_Game_Furnace() : CUIBase(kID) {}

    void OnClockChange(int nClockID, int nOldGameTimeSecond, int nNewGameTimeSecond) override;

    /// Redraws the worker, the bag's materials and the furnace's work from the building system.
    void UpdateView();
    /// The furnace's first worker on the worker button, and his description, or a line that the furnace needs no
    /// minder.
    void RefreshWorker();
    /// Lists the materials of the bag that the furnace smelts, with the counts held; those the player has none of are
    /// left out.
    void RefreshWarehouse();
    /// Redraws the fuel, the time left, the input places, the products and the fire button; nothing while the building
    /// is gone.
    void RefreshDetail();

    /// Closes, but first asks whether to leave when materials wait and the fire is out; Escape does the same.
    void OnClickClose();
    /// Puts the fire out when it burns, else lights it; with no fuel loaded it is refused with a tip and the fuel hint
    /// shows.
    void OnClickFire();
    /// Takes the loaded fuel back into the bag, or with none loaded opens the count picker to load fuel from the bag.
    /// Refused with a tip while the fire burns or when the bag holds no fuel.
    void OnClickFuel();
    /// Asks whether to take the furnace down from its place; yes takes it down and closes.
    void OnClickUnBind();

    /// A long press on a bag material shows its detail; a click opens the count picker to put some of it in the queue,
    /// refused with a tip when the queue is full.
    void OnWarehouseItemPointerCallback(eUIPointerCallbackType eType, std::uint64_t nReceiptID,
                                        engine::Node* pTransform);
    /// Moves that many of the picked material, at most what the bag holds, from the bag into the queue; nothing once
    /// the window is closed.
    void OnAddPickNumberCallback(const engine::Any& receiptObj, int nNum);
    /// Opens the count picker to take some of the material in that place of the queue back.
    void OnClickInputItemCallback(int nIndex);
    /// Moves that many, at most what the place holds, from the queue back into the bag; nothing once the window is
    /// closed.
    void OnReduceInputCallback(const engine::Any& receiptObj, int nNum);
    /// A long press on a product shows its detail; a click puts the whole stack in the bag.
    void OnOutputItemPointerCallback(eUIPointerCallbackType eType, std::uint64_t nReceiptID, engine::Node* pTransform);
    /// Loads that many fuel, at most what the bag holds, from the bag into the furnace and hides the fuel hint.
    void OnAddFuelCallback(int nNum);
    /// The yes of the question on leaving: closes with the fire out.
    void ExClose(const engine::Any& pData);
    /// The yes of the take-down question: takes the furnace down and closes.
    void OnExUnBind(const engine::Any& pData);

    /// The product places of a list of that many products, fillers included.
    static int OutputPlaces(int nCells);

private:
    bool OnLoadWidget() override;
    void OnShowPre(const engine::Any& pData) override;
    void OnHideEnd() override;
    void OnRelease() override;

    int BuildingID() const { return m_pCurData ? m_pCurData->nBuildingID : 0; }
    bool QueueIsFull() const;
    void ShowFuelSlot(engine::Node& detail, bool bWorking) const;
    void ShowTimeLeft(bool bWorking) const;
    void ShowInputs(bool bWorking);
    void ShowOutputs();

    std::shared_ptr<sUI_Game_Furnace> m_pCurData;
};
