#pragma once

#include <vector>

#include "engine/platform/screen.h"
#include "presentation/audio_mgr.h"
#include "ui/ui_base.h"

/// What the phone's and the desktop's settings windows share: music and sound, the difficulty, the user id, the chat
/// group's number and the deletion of everything kept on this machine. The game stands still while either is open.
class CSettingsWindowBase : public CUIBase {
public:
    /// The values of "GAME_DIFFICULTY". Only easy changes play: enemies have four fifths of their hit points.
    static constexpr int kDifficultyNormal = 0;
    static constexpr int kDifficultyEasy = 1;
    static constexpr int kDifficultyHard = 2;

    /// Wipes every preference, not only the game's own, and the save file.
    static void DeleteLocalData();

protected:
    using CUIBase::CUIBase;

    bool OnLoadWidget() override;
    void OnShowPre(const engine::Any& pData) override;

    void UpdateAudio() const;
    void RefreshDifficultyButton() const;
    void OnClickCopyQQ() const;
    /// Asks first; the yes runs ExDelete.
    void OnClickDelete();
    virtual void ExDelete() = 0;
    /// The game runs again, and the world is left for the launch scene.
    void LeaveToLaunchScene();

private:
    void BindAudioPanel(std::string_view szPanel, void (CSettingsWindowBase::*onOpen)(),
                        void (CSettingsWindowBase::*onClose)(), void (CSettingsWindowBase::*onSlider)(float));
    void SwitchChannel(AudioMixerChannel eChannel, bool bOn) const;
    void OnClickOpenMusic() { SwitchChannel(AudioMixerChannel::Music, true); }
    void OnClickCloseMusic() { SwitchChannel(AudioMixerChannel::Music, false); }
    void OnClickOpenSound() { SwitchChannel(AudioMixerChannel::Sound, true); }
    void OnClickCloseSound() { SwitchChannel(AudioMixerChannel::Sound, false); }
    void OnMusicSliderChange(float fValue);
    void OnSoundSliderChange(float fValue);
    void UpdateAudioPanel(std::string_view szPanel, AudioMixerChannel eChannel) const;
    void ChooseDifficulty(int nDifficulty) const;
    void OnClickEasy() const { ChooseDifficulty(kDifficultyEasy); }
    void OnClickNormal() const { ChooseDifficulty(kDifficultyNormal); }
    void OnClickDifficul() const { ChooseDifficulty(kDifficultyHard); }
};

/// The settings of the phone build, with the platform's pages, logging out and the policies.
class CUI_Game_Setting final : public CSettingsWindowBase {
public:
    static constexpr eUIWnd kID = eUIWnd::UI_Game_Setting;
    CUI_Game_Setting() : CSettingsWindowBase(kID) {}

private:
    bool OnLoadWidget() override;
    static void OnClickKeFu();
    static void OnClickJoinQQ();
    void OnClickLogout();
    void ExDelete() override;
};

/// The settings of the desktop build, with the screen, the language, the save's folder and quitting.
class CUI_Game_Setting_Steam final : public CSettingsWindowBase {
public:
    static constexpr eUIWnd kID = eUIWnd::UI_Game_Setting_Steam;
    CUI_Game_Setting_Steam() : CSettingsWindowBase(kID) {}

    /// The modes at the present refresh rate, the largest first.
    static std::vector<engine::DisplayMode> ResolutionsOffered();

private:
    bool OnLoadWidget() override;
    void OnShowPre(const engine::Any& pData) override;
    void ExDelete() override;

    void FillResolutions();
    void FillLanguages() const;
    void SetScreenResolution(int nIndex) const;
    void SetLanguage(int nIndex) const;
    void OnClickFullScreenMode();
    void OnClickWindowMode();
    /// Both buttons go to the largest mode, and then switch between full screen and a window if they must.
    void SwitchMode(bool bFullScreen);
    void UpdateResolution() const;
    void OnClickExit() const;
    static void OnClickExitYes();
    void OnClickDBPath() const;

    std::vector<std::string> m_listResolutionOptionDatas;
    std::vector<engine::DisplayMode> m_listResolutions;
    bool m_bIsFullScreen = false;
};
