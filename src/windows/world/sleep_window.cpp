/*
 * Lets the player sleep until just before the next morning and saves the game once that morning
 * has come. Confirming shows a fader whose callback pushes the clock forward in one call; during
 * that call the clock reports each gap back to this window, which adds the mood while m_bAsleep is
 * set. The window then hides, but its frame callback goes on waiting for the day, shows the gain
 * and saves. The forecast shown beforehand repeats the clock's own gap arithmetic, so a change to
 * either must be made in both.
 */
#include "windows/world/sleep_window.h"

#include <algorithm>

#include "combat/entity.h"
#include "combat/properties/life_part.h"
#include "core/game_config.h"
#include "core/game_system.h"
#include "data/config_loader.h"
#include "data/language_mgr.h"
#include "data/tables/unit_config.h"
#include "save/db_server.h"
#include "ui/masks.h"
#include "ui/tips_system.h"
#include "ui/ui_mgr.h"
#include "world/clock/clock_system.h"
#include "world/game_scene_mgr.h"

namespace {

// Subscribing and unsubscribing must use the same number, since the clock finds a subscription by
// handler and id together.
constexpr int kClockID = 1;
constexpr float kFadeSeconds = 2;
/// The sleeper wakes one tick of the clock before six, so that the morning comes while the player is looking.
constexpr int kWakeBeforeMorningSeconds = 30;
constexpr int kTextWakeAt = 14520;
constexpr int kTextMood = 14521;
constexpr int kTextMoodLow = 14522;
constexpr int kTextMorning = 14526;
/// What the sleeper says over her head as she gets up, as she does after a nap.
constexpr int kTextWokeUp = 14527;
/// Gauges are kept in thousandths and shown whole.
constexpr int kGaugeScale = 1000;

// Asked for afresh at each use and may be null, which the callers check before they touch the life
// part.
CEntity* Sleeper() {
    return CGameSceneMgr::GetCurrentCharacterEntity();
}

int MindAddedBySleep(const CEntity& sleeper) {
    // In thousandths for one half hour; a character without a config row gains nothing.
    const auto pConfig = FindConfig<sCharacterConfig>(sleeper.nConfigID);
    return pConfig ? pConfig->nMind_AddBySleep : 0;
}

}  // namespace

int CUI_Game_Sleep::SleepSeconds(int nSecondsToMorning) {
    // With 28800 seconds to morning the sleep lasts 28770; with fewer than 30 left it lasts 0,
    // never a negative time.
    return std::max(0, nSecondsToMorning - kWakeBeforeMorningSeconds);
}

int CUI_Game_Sleep::HalfHoursAsleep(int nClockSeconds, int nSleepSeconds) {
    // Counts boundaries crossed, not time slept, just as AddGameTime does. With gaps of 1800
    // seconds, a sleep of 200 begun at 1700 crosses one: 1900 / 1800 - 1700 / 1800 = 1.
    return (nClockSeconds + nSleepSeconds) / kGameSecondsPerGap - nClockSeconds / kGameSecondsPerGap;
}

// The life part hears each gap before the sleep does, and the morning tells the mood gained from the two together.
int CUI_Game_Sleep::MoodAfterSleep(int nPerHalfHour, int nDecayPerHalfHour, int nHalfHours, int nMood, int nMostMood) {
    for (int i = 0; i < nHalfHours; ++i) {
        // The order matters near the limits: mood 100 with decay 300 and gain 500 falls to 0 and
        // ends at 500, where gaining first would end at 300.
        nMood = std::max(0, nMood - nDecayPerHalfHour);
        nMood = std::min(nMostMood, nMood + nPerHalfHour);
    }
    return nMood;
}

bool CUI_Game_Sleep::OnLoadWidget() {
    BindButton("Bt_Confirm", {this, &CUI_Game_Sleep::OnClickConfirm});
    BindButton("Bt_Cancel", {this, &CUI_Game_Sleep::OnClickCancel});
    return true;
}

void CUI_Game_Sleep::OnShowPre(const engine::Any& /*pData*/) {
    m_bFalling = false;
    m_bAsleep = false;
    // Subscribed for as long as the window is open, so gaps of ordinary play arrive too;
    // OnClockGap tells them apart by m_bAsleep.
    if (IClockSystem* pClock = Systems().clockSystem.Get()) pClock->SubClockGap(this, kClockID, eClockPriority::Sleep);
    Refresh();
}

void CUI_Game_Sleep::OnHideEnd() {
    // Only the clock is let go here. The frame subscription made just before Hide must outlive the
    // window's closing, or the morning save would not happen.
    if (IClockSystem* pClock = Systems().clockSystem.Get()) pClock->UnSubClockGap(this, kClockID);
    m_bFalling = false;
    m_bAsleep = false;
}

void CUI_Game_Sleep::Refresh() const {
    const IClockSystem* pClock = Systems().clockSystem.Get();
    const CEntity* pSleeper = Sleeper();
    // Takes the counter rather than the displayed time, because the clock cuts its gaps on the
    // counter.
    const int nHalfHours =
        pClock ? HalfHoursAsleep(pClock->GetGameTimeReal().seconds(), SleepSeconds(pClock->GetNextDayGameTimeSeconds()))
               : 0;
    const CLifePart* pLife = pSleeper ? pSleeper->lifePart.Get() : nullptr;
    // A night whose decay outweighs its gain is shown as 0, and the division drops part points:
    // 2999 thousandths read as 2.
    const int nGain = pLife ? std::max(0, MoodAfterSleep(MindAddedBySleep(*pSleeper), pLife->GetMindDecayPerGap(),
                                                         nHalfHours, pLife->GetCurMind(), pLife->GetMaxMind()) -
                                              pLife->GetCurMind()) /
                                  kGaugeScale
                            : 0;
    SetNodeText("Lb_Content", Tr(kTextWakeAt, std::to_string(nGain)));
    if (!pLife) return SetNodeText("Lb_Mood", "");
    const int nMind = pLife->GetCurMind();
    std::string szMood =
        Tr(kTextMood, std::to_string(nMind / kGaugeScale), std::to_string(pLife->GetMaxMind() / kGaugeScale));
    // Compared in thousandths, before the rounding of the shown number.
    if (nMind <= DGameConfig::nLifeMindLowValue) szMood += " " + Tr(kTextMoodLow);
    SetNodeText("Lb_Mood", szMood);
}

void CUI_Game_Sleep::OnClickConfirm() {
    if (m_bFalling) return;
    // Takes the result of ShowWnd, so if the fader does not open, both buttons keep working.
    m_bFalling = ShowWnd(eUIWnd::UI_Common_ScreenFader,
                         sUI_Common_ScreenFader{.fTime_FadeIn = kFadeSeconds,
                                                .fTime_FadeOut = kFadeSeconds,
                                                .fTime_Keep = kFadeSeconds,
                                                .onFadeCallback = {this, &CUI_Game_Sleep::SleepThroughTheNight}});
}

void CUI_Game_Sleep::OnClickCancel() {
    if (!m_bFalling) Hide();
}

void CUI_Game_Sleep::SleepThroughTheNight() {
    if (IClockSystem* pClock = Systems().clockSystem.Get()) {
        const CEntity* pSleeper = Sleeper();
        const CLifePart* pLife = pSleeper ? pSleeper->lifePart.Get() : nullptr;
        // Read before the clock moves, so that the difference afterwards holds the decay as well
        // as the gain.
        const int nMindBefore = pLife ? pLife->GetCurMind() : 0;
        m_bAsleep = true;
        Events::Fire(eMSG::Life_StartSleep);
        // Runs the gap listeners before it returns, so m_bAsleep has to be set before this call
        // and cleared after it.
        pClock->AddGameTime(SleepSeconds(pClock->GetNextDayGameTimeSeconds()));
        Events::Fire(eMSG::Life_EndSleep);
        m_bAsleep = false;
        m_nMoodGained = pLife ? std::max(0, pLife->GetCurMind() - nMindBefore) / kGaugeScale : 0;
        m_nMorningFrames = 0;
        Frames::Sub(this);
    }
    Hide();
}

void CUI_Game_Sleep::OnFrameCallback(float /*fDt*/) {
    const IClockSystem* pClock = Systems().clockSystem.Get();
    if (!pClock) {
        m_nMorningFrames = -1;
        Frames::UnSub(this);
        return;
    }
    // The sleep ends while it is still night; an ordinary tick of the clock has to bring the day.
    if (pClock->IsCurDayOrNight() != eClockDayAndNight::Day) return;
    // One frame more, so that whatever the morning brings has come before the save; a save still being written
    // finishes first.
    if (++m_nMorningFrames < 2 || CDBServer::Instance().IsDBLocked()) return;
    // Ends the wait before saving, so that one night leads to one save.
    m_nMorningFrames = -1;
    Frames::UnSub(this);
    // A word as she wakes, with what the night gave her.
    if (const auto& pTips = Systems().tipsSystem) {
        pTips->ShowFlowTips(eTipsUrgentType::Normal, Tr(kTextMorning, std::to_string(m_nMoodGained)));
        if (CEntity* pSleeper = Sleeper()) pTips->ShowHeadTalk(&pSleeper->GetNode(), kTextWokeUp);
    }
    CGameSystem::Instance().SaveToDB(nullptr, true);
}

void CUI_Game_Sleep::OnClockGap(int /*nClockID*/, int /*nGapNum*/, int /*nGameTimeSecond*/) {
    // Without this check, every half hour spent with the window open would lift the mood.
    if (!m_bAsleep) return;
    CEntity* pSleeper = Sleeper();
    CLifePart* pLife = pSleeper ? pSleeper->lifePart.Get() : nullptr;
    if (pLife) pLife->AddCurMind(MindAddedBySleep(*pSleeper));
}
