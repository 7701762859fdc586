#pragma once

#include "ui/ui_base.h"

/// Plays the clip of its template full screen, with the music silenced, and closes when it ends. It cannot be skipped.
class CUI_Game_Video final : public CUIBase_SecondWnd {
public:
    static constexpr eUIWnd kID = eUIWnd::UI_Game_Video;
    CUI_Game_Video() : CUIBase_SecondWnd(kID) {}

private:
    bool OnLoadWidget() override;
    void OnShowPre(const engine::Any& pData) override;
    void OnShowEnd(const engine::Any& pData) override;
    void OnHideEnd() override { GiveMusicBack(); }
    void OnRelease() override { GiveMusicBack(); }

    void OnVideoEnd();
    /// The silence is never stored, so that a game left during the clip keeps the player's volume.
    void GiveMusicBack();

    /// The stored volumes when the window was shown, 0 to 1.
    float musicVolume = 0;
    float soundVolume = 0;
    bool m_bSilenced = false;
};
