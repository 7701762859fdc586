#pragma once

#include <memory>

#include "ui/ui_base.h"
#include "windows/world/boxing_record.h"

/// The bracket of a boxing tournament. It shows the bracket after each round in turn, three seconds apart, with the
/// input held meanwhile, and then fades in its one button, which leads on and closes it.
class CUI_Game_Boxing final : public CUIBase {
public:
    static constexpr eUIWnd kID = eUIWnd::UI_Game_Boxing;
    /// Real seconds between two rounds of the bracket.
    static constexpr float kGroupSeconds = 3;
    static constexpr int kSlotCount = 15;
    CUI_Game_Boxing() : CUIBase(kID) {}

    void OnClickConfirm();

private:
    bool OnLoadWidget() override;
    bool CanShow(const engine::Any& pData) const override { return pData.Get<sUI_Game_Boxing>() != nullptr; }
    void OnShowPre(const engine::Any& pData) override;
    void OnHidePre() override;
    void OnRelease() override;

    void ShowGroup(std::size_t nGroup);
    void ShowSlot(const sUI_Game_Boxing::sFighterData& fighter) const;
    void ShowConfirm();
    void ReleaseInput();

    std::shared_ptr<sUI_Game_Boxing> m_pCurData;
    bool m_bInputHeld = false;
};

/// The banner that opens a bout.
class CUI_Game_BoxingStart final : public CUIBase {
public:
    static constexpr eUIWnd kID = eUIWnd::UI_Game_BoxingStart;
    /// Real seconds that it stays.
    static constexpr float kShowSeconds = 2;
    CUI_Game_BoxingStart() : CUIBase(kID) {}

private:
    void OnShowEnd(const engine::Any& pData) override;
    void OnHidePre() override;
};
