#pragma once

#include "core/clock_listeners.h"
#include "core/timers.h"
#include "ui/ui_base.h"

/// Sleeping in one's own bed: the screen goes black, the night passes and the sleeper wakes in the morning in better
/// spirits, by so much mood for every half hour slept. The game is saved once the morning has come, so that the night
/// and the morning are kept whatever happens next.
class CUI_Game_Sleep final : public CUIBase_SecondWnd, public IClockGapHandler, public BaseCore::IFrameHandler {
public:
    static constexpr eUIWnd kID = eUIWnd::UI_Game_Sleep;
    CUI_Game_Sleep() : CUIBase_SecondWnd(kID) {}

    /// Fades the screen to black and sleeps through the night behind it; nothing while already falling asleep.
    void OnClickConfirm();
    /// Closes without sleeping; nothing once the fade has begun.
    void OnClickCancel();

    /// Each half hour that passes while asleep lifts the sleeper's mood.
    void OnClockGap(int nClockID, int nGapNum, int nGameTimeSecond) override;

    /// The game seconds that a sleep started now lasts: until just before the next morning.
    static int SleepSeconds(int nSecondsToMorning);
    /// The gaps of the clock that a sleep of so many seconds, begun at that time of the clock, passes through.
    static int HalfHoursAsleep(int nClockSeconds, int nSleepSeconds);
    /// What the mood comes to after so many half hours asleep, in thousandths: each takes its decay first, no lower
    /// than none, and then gives the sleep's gain, no higher than the most.
    static int MoodAfterSleep(int nPerHalfHour, int nDecayPerHalfHour, int nHalfHours, int nMood, int nMostMood);

    /// After a sleep, waits for the morning and everything that it brings, and saves.
    void OnFrameCallback(float fDt) override;

private:
    bool OnLoadWidget() override;
    void OnShowPre(const engine::Any& pData) override;
    void OnHideEnd() override;
    void OnRelease() override { Frames::UnSub(this); }

    /// Runs unseen, once the screen is black.
    void SleepThroughTheNight();
    void Refresh() const;

    bool m_bFalling = false;
    bool m_bAsleep = false;
    /// Frames seen since the morning came after a sleep; -1 while none is awaited.
    int m_nMorningFrames = -1;
    /// What the last night in bed gave to the mood, in whole points.
    int m_nMoodGained = 0;
};
