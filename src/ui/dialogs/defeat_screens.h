#pragma once

#include <string>

#include "core/events.h"
#include "ui/ui_base.h"

/// Takes the player home with full hit points; nothing without a character.
void ReturnHomeRestored();
/// Throws the world away and loads it again from the last save.
void ReloadLastSave();

/// The deaths of every game on this machine, as both death screens show them: "x" and the count.
std::string DeadCountLabel();

/// What the death screen is opened with: the ways on that it offers.
struct sUI_Game_Dead {
    bool bShowHome = false;
    bool bShowLoad = false;
};

/// After a lost fight: home with full hit points, or back to the last save. The game stands still until the player has
/// chosen, and the screen stays, under the loading screen, until the next scene is ready.
class CDefeatScreenBase : public CUIBase, public BaseCore::IEventExecuteSink {
protected:
    using CUIBase::CUIBase;

    bool OnLoadWidget() override;
    void OnShowPre(const engine::Any& pData) override;
    void OnHideEnd() override;
    void OnRelease() override { Events::UnSub(this, eMSG::Scene_Init_Finish); }
    void OnExecute(eMSG::EVENT eEvent, int dwSrcID, const engine::Any& sData) override;

    /// The death screen asks before it goes either way; the defeat screen does not.
    virtual bool AsksFirst() const = 0;

private:
    void OnClickHome();
    void OnClickLoad();
    void ConfirmHome();
    void ConfirmLoad();
};

/// The death screen, opened with an `sUI_Game_Dead` when the player's character has died: it counts the death and asks
/// before either way on.
class CUI_Game_Dead final : public CDefeatScreenBase {
public:
    static constexpr eUIWnd kID = eUIWnd::UI_Game_Dead;
    CUI_Game_Dead() : CDefeatScreenBase(kID) {}

private:
    bool CanShow(const engine::Any& pData) const override { return pData.Get<sUI_Game_Dead>() != nullptr; }
    void OnShowPre(const engine::Any& pData) override;
    bool AsksFirst() const override { return true; }
    /// Counts this death among those of every game on this machine.
    void CountDeath() const;
};

/// The defeat screen after a lost fight that is no death: either way on is taken at once.
class CUI_Game_Defeat final : public CDefeatScreenBase {
public:
    static constexpr eUIWnd kID = eUIWnd::UI_Game_Defeat;
    CUI_Game_Defeat() : CDefeatScreenBase(kID) {}

private:
    bool AsksFirst() const override { return false; }
};
