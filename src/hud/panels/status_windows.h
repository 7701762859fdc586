#pragma once

#include <optional>

#include "core/events.h"
#include "core/timers.h"
#include "ui/ui_base.h"
#include "world/points/point_displays.h"

/// The record that opens the countdown.
struct sUI_Game_TimeCount {
    /// The length of the countdown.
    int nSecond = 0;
};

/// The name of the territory that the player has entered.
class CUI_Game_Territory final : public CUIBase {
public:
    static constexpr eUIWnd kID = eUIWnd::UI_Game_Territory;
    CUI_Game_Territory() : CUIBase(kID) {}

private:
    void OnShowPre(const engine::Any& pData) override;
};

/// A countdown of whole seconds; it stays at 00:00 until its opener hides it.
class CUI_Game_TimeCount final : public CUIBase, public BaseCore::ITimerHandler {
public:
    static constexpr eUIWnd kID = eUIWnd::UI_Game_TimeCount;
    static constexpr int kTimerID = 1;
    CUI_Game_TimeCount() : CUIBase(kID) {}

    void OnTimer(int dwEventID) override;

private:
    void OnRelease() override;
    void OnShowEnd(const engine::Any& pData) override;
    void OnHidePre() override;

    void Redraw() const;
    int Remaining() const;

    std::optional<sUI_Game_TimeCount> m_pCurData;
    int m_nSecond = 0;
};

/// Beside an interaction point that needs a tool: the working tool in the bag with its durability, or the tool that
/// is missing.
class CUI_Game_ToolInformation final : public CUIBase,
                                       public BaseCore::IEventExecuteSink,
                                       public BaseCore::IFrameHandler {
public:
    static constexpr eUIWnd kID = eUIWnd::UI_Game_ToolInformation;
    CUI_Game_ToolInformation() : CUIBase(kID) {}

    void OnExecute(eMSG::EVENT eEvent, int dwSrcID, const engine::Any& sData) override;
    void OnFrameCallback(float fDt) override;

private:
    void OnRelease() override;
    void OnShowPre(const engine::Any& pData) override;
    void OnHideEnd() override;

    void Redraw();
    /// Keeps the notice beside its point on the screen.
    void FollowPoint();
    void Unsubscribe();

    std::optional<sUI_Game_ToolInformation> m_pCurData;
};
