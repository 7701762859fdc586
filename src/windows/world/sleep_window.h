#pragma once

#include "core/clock_listeners.h"
#include "ui/ui_base.h"

/// Sleeping in one's own bed: the screen goes black, the night passes and the sleeper wakes in the morning in better
/// spirits, by so much mood for every half hour slept.
class CUI_Game_Sleep final : public CUIBase_SecondWnd, public IClockGapHandler {
public:
    static constexpr eUIWnd kID = eUIWnd::UI_Game_Sleep;
    CUI_Game_Sleep() : CUIBase_SecondWnd(kID) {}

    void OnClickConfirm();
    void OnClickCancel();

    /// Each half hour that passes while asleep lifts the sleeper's mood.
    void OnClockGap(int nClockID, int nGapNum, int nGameTimeSecond) override;

    /// The game seconds that a sleep started now lasts: until just before the next morning.
    static int SleepSeconds(int nSecondsToMorning);

private:
    bool OnLoadWidget() override;
    void OnShowPre(const engine::Any& pData) override;
    void OnHideEnd() override;

    /// Runs unseen, once the screen is black.
    void SleepThroughTheNight();
    void Refresh() const;

    bool m_bFalling = false;
    bool m_bAsleep = false;
};
