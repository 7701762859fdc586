#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/clock_listeners.h"
#include "core/timers.h"
#include "ui/ui_base.h"
#include "ui/widgets/scroll_list.h"
#include "windows/buildings/building_window_records.h"

// Texts of the production windows that their tests look for too.
inline constexpr int kTextNumPerDay = 5057;
inline constexpr int kTextToolWarning = 2216;

namespace engine {
class Button;
class Image;
class Slider;
class Text;
}  // namespace engine

struct sProduceConfig;

/// What a workshop has made: the product, how many wait to be taken, and how far the next one has come.
class CUIProduceItem : public CScrollListItem {
public:
    struct sItemData : sBaseData {
        /// Products wait to be collected.
        bool bShowDarkBG = false;
        std::string szName;
        std::string szNum;
        std::string szIcon;
        /// 0..1.
        float fProgress = 0;
        std::function<void()> onClickCallback;
    };

    static void Describe(engine::Schema<CUIProduceItem>& schema);
    /// Calls the row's callback, which collects what waits; nothing without one.
    void OnClickSelect();

    engine::Ref<engine::Text> m_pLb_Num;
    engine::Ref<engine::Image> m_pImg_Icon;
    engine::Ref<engine::Text> m_pLb_Name;
    engine::Ref<engine::Button> m_pBt_Select;
    engine::Ref<engine::Slider> m_pSlider_Progress;
    engine::Ref<engine::Node> m_pImg_DarkBG;

private:
    void OnInit() override;
    void OnRefresh(const engine::Any& data) override;

    std::shared_ptr<const sItemData> m_pCurData;
};

/// What both workshop windows show: the building, and its product row that collects what is waiting.
class CUIProduceWindowBase : public CUIBase_SecondWnd {
public:
    using CUIBase_SecondWnd::CUIBase_SecondWnd;

    /// Puts the first waiting stack of the product in the bag, with a tip, and redraws; nothing while none waits.
    void OnClickOutputCallback();
    /// Closes; Escape does the same. The workshop with a worker may ask first.
    virtual void OnClickClose() = 0;
    /// The row, and whatever else the window shows of the building now.
    virtual void UpdateView();

protected:
    bool OnLoadWidget() override;
    void OnShowPre(const engine::Any& pData) override;
    void OnHideEnd() override { StopRedraw(); }
    void OnRelease() override { StopRedraw(); }

    /// The building of the open record; 0 while there is none.
    virtual int BuildingID() const = 0;
    virtual bool KeepRecord(const engine::Any& pData) = 0;
    /// How far the product row shows the next unit.
    virtual float RowProgress() const { return 0; }
    virtual void StartRedraw() = 0;
    virtual void StopRedraw() = 0;

    std::shared_ptr<const sProduceConfig> ProduceRow() const;
};

/// A workshop with its worker: what he makes a day with his tools and talents, who he is, and the product. The window
/// warns on closing when the worker's tool does no work.
class CUI_Game_Produce final : public CUIProduceWindowBase, public IClockChangeHandler {
public:
    static constexpr eUIWnd kID = eUIWnd::UI_Game_Produce;
    CUI_Game_Produce() : CUIProduceWindowBase(kID) {}

    void OnClockChange(int nClockID, int nOldGameTimeSecond, int nNewGameTimeSecond) override;
    /// Opens the idle workers of the trade, those with the work tool, beside the worker button.
    void OnClickWorker();
    /// Makes that worker the workshop's only worker and redraws.
    void OnSelectWorkerCallback(int nWorkerID);
    /// Sends the workshop's worker home and redraws.
    void OnRemoveWorkerCallback();
    /// Closes, but first warns when a worker of the workshop holds no working tool.
    void OnClickClose() override;
    /// The yes of that warning: closes.
    void OnCloseWarningCallBack();
    void UpdateView() override;

    /// Units a game day with the building's workers as they are equipped now.
    int NumPerDay() const;

private:
    bool OnLoadWidget() override;
    int BuildingID() const override { return m_pCurData ? m_pCurData->nBuildingID : 0; }
    bool KeepRecord(const engine::Any& pData) override;
    float RowProgress() const override;
    void StartRedraw() override;
    void StopRedraw() override;

    std::shared_ptr<sUI_Game_Produce> m_pCurData;
};

/// A workshop that needs nobody: its product, seen anew every second.
class CUI_Game_ProduceWithoutWorker final : public CUIProduceWindowBase, public BaseCore::ITimerHandler {
public:
    static constexpr eUIWnd kID = eUIWnd::UI_Game_ProduceWithoutWorker;
    CUI_Game_ProduceWithoutWorker() : CUIProduceWindowBase(kID) {}

    void OnTimer(int dwEventID) override;
    void OnClickClose() override;

private:
    static constexpr int kRedrawTimer = 0;

    int BuildingID() const override { return m_pCurData ? m_pCurData->nBuildingID : 0; }
    bool KeepRecord(const engine::Any& pData) override;
    void StartRedraw() override;
    void StopRedraw() override;

    std::shared_ptr<sUI_Game_ProduceWithoutWorker> m_pCurData;
};
