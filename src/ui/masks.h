#pragma once

#include "core/events.h"
#include "presentation/time_scale_mgr.h"
#include "ui/ui_base.h"

/// A window that is always on, and covers the screen and says no to input while anybody holds it.
class CUIMaskBase : public CUIBase, public BaseCore::IEventVoteSink {
public:
    using CUIBase::CUIBase;

    /// Takes one hold: the first shows the mask and starts voting no to `Vote_NotBlockInput`.
    void AddLock();
    /// Gives one hold back; the last hides the mask and ends the vote. Nothing while none is held.
    void SubLock();
    bool IsLocked() const { return m_nLock > 0; }
    bool OnVote(eMSG::EVENT, int, const engine::Any&) override { return !IsLocked(); }

protected:
    bool OnLoadWidget() override;
    void OnRelease() override;

private:
    int m_nLock = 0;
};

/// The mask of play, held through `CUIMgr::SubBlock` and `UnSubBlock` while game input must wait.
class CUI_Game_Block : public CUIMaskBase {
public:
    static constexpr eUIWnd kID = eUIWnd::UI_Game_Block;
    CUI_Game_Block() : CUIMaskBase(kID) {}
};

/// The mask for waiting on a server.
class CUI_Common_NetLoading : public CUIMaskBase {
public:
    static constexpr eUIWnd kID = eUIWnd::UI_Common_NetLoading;
    CUI_Common_NetLoading() : CUIMaskBase(kID) { m_bIgnoreEscape = true; }

    /// The line under the spinner; nothing when the window has no "Lb_Tips".
    void SetText(std::string_view szText) const { SetNodeText("Lb_Tips", szText); }
};

/// What opens the loading screen: whether it fades in, its colour, and the work to do behind it.
struct sUI_Common_Loading {
    bool bFadeIn = true;
    eLoadingColor eColor = eLoadingColor::White;
    engine::Any receiptData;
    /// The work to start once the screen covers the scene.
    engine::Callback<const engine::Any&> onExecuteCallback;
};

/// The loading screen. The game stands still until it covers the scene; it stays while anybody holds it.
class CUI_Common_Loading : public CUIBase, public BaseCore::IEventVoteSink {
public:
    static constexpr eUIWnd kID = eUIWnd::UI_Common_Loading;
    /// How long the screen fades in, in real time, before the work behind it starts; and how long it fades out.
    static constexpr float kFadeSeconds = 1;
    CUI_Common_Loading() : CUIBase(kID) {}

    /// Unlike that of the masks, this SubLock takes a hold.
    void SubLock() { ++m_nLock; }
    /// Gives one hold back; once none is held, or at once with ClearLock, the screen fades out and hides.
    void UnsubLock();
    void ClearLock();
    bool OnVote(eMSG::EVENT eEvent, int, const engine::Any&) override { return eEvent != eMSG::Vote_NotBlockInput; }

private:
    bool OnLoadWidget() override;
    bool CanShow(const engine::Any& pData) const override { return pData.Get<sUI_Common_Loading>() != nullptr; }
    void OnShowPre(const engine::Any& pData) override;
    void OnHideEnd() override;
    void OnRelease() override { OnHideEnd(); }

    void Dress(eLoadingColor eColor) const;
    void FadeOut();
    void Execute();

    std::shared_ptr<const sUI_Common_Loading> m_pCurData;
    int m_nLock = 0;
};

/// What opens the screen fader: how long it fades in, stays and fades out, in real seconds, and in which colour.
struct sUI_Common_ScreenFader {
    float fTime_FadeIn = 0;
    float fTime_FadeOut = 0;
    float fTime_Keep = 0;
    engine::Color pColor{0, 0, 0, 1};
    /// Called once, when the screen is covered.
    engine::Callback<> onFadeCallback;
};

/// Covers the screen with a colour, lets its opener change things unseen, and uncovers it again.
class CUI_Common_ScreenFader : public CUIBase {
public:
    static constexpr eUIWnd kID = eUIWnd::UI_Common_ScreenFader;
    CUI_Common_ScreenFader() : CUIBase(kID) {}

private:
    bool CanShow(const engine::Any& pData) const override { return pData.Get<sUI_Common_ScreenFader>() != nullptr; }
    void OnShowPre(const engine::Any& pData) override;
    void OnHideEnd() override { m_pCurData.reset(); }

    void OnCovered();

    std::shared_ptr<const sUI_Common_ScreenFader> m_pCurData;
};
