#pragma once

#include "core/events.h"
#include "core/timers.h"
#include "data/language_mgr.h"
#include "ui/ui_base.h"

namespace engine {
class Tween;
}

/// The local save: when the game in it was played and written, saving now, and saving on arrival at home.
class CUI_Game_Save final : public CUIBase_SecondWnd {
public:
    static constexpr eUIWnd kID = eUIWnd::UI_Game_Save;
    CUI_Game_Save() : CUIBase_SecondWnd(kID) {}

private:
    bool OnLoadWidget() override;
    void OnShowPre(const engine::Any& /*pData*/) override { Refresh(); }

    void Refresh() const;
    void OnClickSave();
    /// Whether or not it worked, the player has the window back.
    void OnSaveEnd(bool bSucc) const;
    void OnClickSaveCloud();
};

/// The cloud copy of the save: when it was uploaded, and twelve hours to wait before the next.
class CUI_Game_SaveCloud final : public CUIBase_SecondWnd, public BaseCore::IEventExecuteSink {
public:
    static constexpr eUIWnd kID = eUIWnd::UI_Game_SaveCloud;
    static constexpr int kCoolDownHours = 12;
    CUI_Game_SaveCloud() : CUIBase_SecondWnd(kID) {}

private:
    bool OnLoadWidget() override;
    void OnShowPre(const engine::Any& pData) override;
    void OnRelease() override { StopListening(); }
    void OnExecute(eMSG::EVENT eEvent, int dwSrcID, const engine::Any& sData) override;

    void Refresh();
    void StartCoolDown(double fUploadSecondsAgo);
    void ShowTime(float fSeconds) const;
    void EndCoolDown() const { SetNodeActive("Img_SaveCold", false); }
    void OnClickUpload();
    /// A save that failed is not sent: the cloud keeps the copy that it has.
    void OnSaveEnd(bool bSucc);
    void OnClickClose();
    void StopListening();

    engine::Ref<engine::Tween> countdownTween;
};

/// Tells, for as long as the world is written, that it is being saved, and then whether that worked. It stands in its
/// corner while no window's frame comes there, and otherwise wholly on the front-most such window.
class CUI_Common_SaveTips final : public CUIBase,
                                  public BaseCore::IEventExecuteSink,
                                  public BaseCore::IFrameHandler,
                                  public ILanguageChangeHandler {
public:
    static constexpr eUIWnd kID = eUIWnd::UI_Common_SaveTips;
    CUI_Common_SaveTips() : CUIBase(kID) {}

    /// What it says now is said again in the new language.
    void OnLanguageChange(LanguageEnum eLanguage) override;
    void OnFrameCallback(float fDt) override;

private:
    bool OnLoadWidget() override;
    void OnShowPre(const engine::Any& pData) override;
    void OnHideEnd() override { StopListening(); }
    void OnRelease() override { StopListening(); }
    void OnExecute(eMSG::EVENT eEvent, int dwSrcID, const engine::Any& sData) override;
    void StopListening();
    /// Moves the note out of the way of the windows drawn under it.
    void KeepClearOfWindows();

    /// The id of the text that it says now; none while it says why a save failed, in the words that came with it.
    int m_nSaidID = 0;
    /// Where the note rests in its corner, which its animation moves it from while it slides in.
    engine::Vec2 m_v2Rest{0};
};
