#pragma once

#include <memory>

#include "ui/ui_base.h"
#include "windows/character/buff_record.h"

struct sBuffConfig;

/// One buff of a character: what it does, how it is cured, and the button that cures it with an item from the bag.
class CUI_Game_Buff : public CUIRecordWnd<sUI_Game_Buff, CUIBase_SecondWnd, true> {
public:
    static constexpr eUIWnd kID = eUIWnd::UI_Game_Buff;
    CUI_Game_Buff() : CUIRecordWnd(kID) {}

    /// Spends one cure item from the bag to lift the buff, with a tip, calls the opener's callback and closes; without
    /// the item in the bag a tip names it and nothing changes.
    void OnClickSolve();
    /// Closes and leaves the buff.
    void OnClickClose();

private:
    bool OnLoadWidget() override;
    bool CanShow(const engine::Any& pData) const override;
    void OnShowPre(const engine::Any& pData) override;

    void ShowBuff(const sBuffConfig& config) const;
    void ShowCure(const sBuffConfig& config) const;
    /// Spends the cure and lifts the buff from its owner, in the scene and in the save.
    void Cure(const sBuffConfig& config) const;
};
