#pragma once

#include "engine/base/math.h"
#include "ui/ui_base.h"

/// The backdrop below every window but the lowest. It is shown for good with the common layout.
class CUI_Common_BG final : public CUIBase {
public:
    static constexpr eUIWnd kID = eUIWnd::UI_Common_BG;
    CUI_Common_BG() : CUIBase(kID) {}
};

/// The end of the game: its confirmation goes back to the launch scene, and nothing is saved.
class CEndScreenBase : public CUIBase {
protected:
    using CUIBase::CUIBase;

    bool OnLoadWidget() override;
    void OnConfirm();
};

/// The end screen that stands the game still.
class CUI_Common_End_NoSave final : public CEndScreenBase {
public:
    static constexpr eUIWnd kID = eUIWnd::UI_Common_End_NoSave;
    CUI_Common_End_NoSave() : CEndScreenBase(kID) {}

private:
    void OnShowPre(const engine::Any& /*pData*/) override { TakePause(); }
};

/// The end screen that leaves the game running behind it.
class CUI_Common_End_NoSaveExit final : public CEndScreenBase {
public:
    static constexpr eUIWnd kID = eUIWnd::UI_Common_End_NoSaveExit;
    CUI_Common_End_NoSaveExit() : CEndScreenBase(kID) {}
};

/// What the trophy banner is opened with.
struct sUI_Common_GetChallege {
    /// A sprite.
    std::string szIcon;
    std::string szName;
};

/// What the floating text is opened with.
struct sUI_Common_GetChallegeText {
    std::string text;
    /// Where in the world it appears.
    engine::Vec3 pos;
};

/// A short animation that hides its window when it ends. Without its record, the window stays open and shows nothing.
class CFlashWindowBase : public CUIBase {
protected:
    using CUIBase::CUIBase;

    bool OnLoadWidget() override;
    void Play(std::string_view szState) const;

private:
    void OnFinish();
};

/// A trophy won.
class CUI_Common_GetChallege final : public CFlashWindowBase {
public:
    static constexpr eUIWnd kID = eUIWnd::UI_Common_GetChallege;
    static constexpr char kSilverTrophy[] = "new_ui_chengjiu_jiangbei_yin.png";
    static constexpr char kGoldTrophy[] = "new_ui_chengjiu_jiangbei_jin.png";
    CUI_Common_GetChallege() : CFlashWindowBase(kID) {}

private:
    void OnShowEnd(const engine::Any& pData) override;
};

/// A word that rises from a place in the world.
class CUI_Common_GetChallegeText final : public CFlashWindowBase {
public:
    static constexpr eUIWnd kID = eUIWnd::UI_Common_GetChallegeText;
    CUI_Common_GetChallegeText() : CFlashWindowBase(kID) {}

private:
    void OnShowEnd(const engine::Any& pData) override;
};
