#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/clock_listeners.h"
#include "data/config_loader.h"
#include "data/tables/material_config.h"
#include "ui/ui_base.h"
#include "ui/widgets/material_item.h"
#include "ui/widgets/scroll_list.h"
#include "windows/buildings/building_window_records.h"

namespace engine {
class Image;
class Slider;
class Text;
}  // namespace engine

class CUIPointerTrigger;
class CUISliderButton;

/// One place of a field or a pen: what grows there with how far it has come and its speed-up, or the row that adds a
/// crop or an animal. It reports the pointer back with its slot index.
class CUIBreedInputItem : public CScrollListItem {
public:
    using PointerCallback = engine::Callback<eUIPointerCallbackType, int, engine::Node*>;

    struct sItemData : sBaseData {
        /// The index in the building's input list; -1 for the row that adds.
        int nReceiptID = 0;
        bool bShowPanel_Empty = false;
        bool bShowPanel_NotEmpty = false;
        std::string szSpeedUp;
        std::string szIcon;
        /// 0..1 of the present round.
        float fProgress = 0;
        bool bShowProgress = false;
        PointerCallback onPointerCallback;
    };

    static void Describe(engine::Schema<CUIBreedInputItem>& schema);

    /// Reports a click with the row's index, unless the press was a long one.
    void OnClickSelect();
    /// Reports a long press, which shows the detail of what is in the place; the click that ends it is then not
    /// reported.
    void OnLongPressCallback();
    /// Reports the end of a long press, which hides the detail.
    void OnLongPressUpCallback();

    /// The row's data; null before the list fills it.
    const sItemData* GetData() const { return m_pCurData.get(); }

    engine::Ref<engine::Node> m_pPanel_Empty;
    engine::Ref<engine::Node> m_pPanel_NotEmpty;
    engine::Ref<engine::Image> m_pImg_Icon;
    engine::Ref<engine::Button> m_pBt_Select;
    engine::Ref<engine::Slider> m_pSlider_Progress;
    engine::Ref<CUIPointerTrigger> m_pUIPointerTrigger;
    engine::Ref<engine::Text> m_pLb_SpeedUp;

private:
    void OnInit() override;
    void OnRefresh(const engine::Any& data) override;
    void OnPointerDown();
    void Report(eUIPointerCallbackType eType);

    std::shared_ptr<const sItemData> m_pCurData;
    /// Until the next press.
    bool m_bPressWasLong = false;
};

/// What a field's window and a pen's window have in common: the building's places with what grows in them, the
/// products that wait to be taken, collecting them all, raising the building a level and taking it off its point.
/// Both follow the clock while they are open, a step ahead of the building, so they show the tick before.
template <class Record>
class CUIGrowingBuildingWnd : public CUIBase, public IClockChangeHandler {
public:
    /// The texts in which the two windows differ.
    struct sTexts {
        int nCollect = 0;
        int nNothingToCollect = 0;
        int nUpgradeTitle = 0;
        int nUpgradeButton = 0;
    };

    /// Redraws the places and the products from the building system.
    void UpdateView();
    /// One row for each filled place with its progress and speed-up, then one row that adds while a place is free, and
    /// the panel of the next level.
    void RefreshInput();
    /// One row for each product that waits, with its count.
    void RefreshOutput();
    /// A click on the free row opens the popup that fills it, a click on a filled place opens its popup, and a long
    /// press shows the detail of what grows there.
    void OnInputItemPointerCallback(eUIPointerCallbackType eType, int nReceiptID, engine::Node* pTransform);
    /// A click puts that product's whole stack in the bag; a long press shows its detail.
    void OnOutputItemPointerCallback(eUIPointerCallbackType eType, std::uint64_t nReceiptID, engine::Node* pTransform);
    /// Puts every product that waits in the bag, with a tip for each; with none waiting, a tip says so.
    void OnClickCollect();
    /// Opens the cost window of the next level; nothing at the last level.
    void OnClickUpgrade();
    /// The cost is paid: raises the building a level and redraws.
    void OnExUpgrade();
    /// Asks whether to take the building off its point; yes takes it down and closes.
    void OnClickUnBind();
    /// The yes of the take-down question: takes the building down and closes.
    void OnExUnBind(const engine::Any& obj);
    /// Closes; Escape does the same.
    void OnClickClose();
    void OnClockChange(int nClockID, int nOldGameTimeSecond, int nNewGameTimeSecond) override;

    /// The building shown; 0 without an open record.
    int BuildingID() const { return m_pCurData ? m_pCurData->nBuildingID : 0; }

protected:
    CUIGrowingBuildingWnd(eUIWnd eWnd, const sTexts& texts, bool bShowDesc)
        : CUIBase(eWnd), m_texts(texts), m_bShowDesc(bShowDesc) {}

    /// The item row that a place shows and describes: null when what is in it has no row of the building's table.
    virtual ConfigPtr<sMaterialConfig> SlotMaterial(int nConfigID) const = 0;
    /// The popup that fills the free place.
    virtual void OpenAddItem(engine::Node* pRow) = 0;
    /// The popup of a filled place.
    virtual void OpenSlotItem(int nIndex, engine::Node* pRow) = 0;

    std::shared_ptr<const Record> m_pCurData;

private:
    bool OnLoadWidget() override;
    void OnShowPre(const engine::Any& pData) override;
    void OnShowEnd(const engine::Any& pData) override;
    void OnHideEnd() override;
    void OnRelease() override;

    void StopListening();
    void LabelCollect(const CUISliderButton& collect) const;
    void RefreshUpgradePanel(const CScrollList& list, int nConfigID, int nLevel) const;

    sTexts m_texts;
    bool m_bShowDesc;
};

/// A field of crops: the seeds planted in each place, their growth and speed-up, and the harvest waiting.
class CUI_Game_Farmland final : public CUIGrowingBuildingWnd<sUI_Game_Farmland> {
public:
    static constexpr eUIWnd kID = eUIWnd::UI_Game_Farmland;
    CUI_Game_Farmland();

    /// The fertiliser popup closed: the place may have changed.
    void OnInputUIHideCallback() { UpdateView(); }

private:
    ConfigPtr<sMaterialConfig> SlotMaterial(int nConfigID) const override;
    void OpenAddItem(engine::Node* pRow) override;
    void OpenSlotItem(int nIndex, engine::Node* pRow) override;
};

/// A pen: the animal in each place, how far along its next product is, and the products waiting. Pens take no
/// fertiliser, so their speed-up stays empty.
class CUI_Game_Breed final : public CUIGrowingBuildingWnd<sUI_Game_Breed> {
public:
    static constexpr eUIWnd kID = eUIWnd::UI_Game_Breed;
    CUI_Game_Breed();

private:
    ConfigPtr<sMaterialConfig> SlotMaterial(int nConfigID) const override;
    void OpenAddItem(engine::Node* pRow) override;
    void OpenSlotItem(int nIndex, engine::Node* pRow) override;
};
