#pragma once

#include <memory>

#include "ui/ui_base.h"

namespace engine {
class Sprite;
}  // namespace engine
#include "ui/widgets/scroll_list.h"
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

    /// Closes, then runs the opener's action once, which leads on from the bracket.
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

/// The poster of the boxing tournament. Signing up takes the player to the ring, at most one tournament a day and not
/// before six in the morning.
class CUI_Game_BoxingSign final : public CUIBase_SecondWnd {
public:
    static constexpr eUIWnd kID = eUIWnd::UI_Game_BoxingSign;
    /// Why the sign-up is closed: today's tournament is over, come tomorrow; it opens at six this morning; there is
    /// none on the first day, come tomorrow.
    static constexpr int kTextNotYet = 2683;
    static constexpr int kTextThisMorning = 2684;
    static constexpr int kTextNoneToday = 2685;
    /// The first hour of the day at which one can sign up.
    static constexpr int kOpenHour = 6;
    CUI_Game_BoxingSign() : CUIBase_SecondWnd(kID) {}

    /// Signs up: runs the opener's action once, which takes the player to the ring, and closes. Before six, or on the
    /// day of the last tournament, a tip says not yet and the poster stays.
    void OnClickConfirm();
    /// Closes without signing up.
    void OnClickClose() { Hide(); }
    /// Whether the clock allows a tournament now: a later day than the last one's, from the opening hour on.
    static bool CanSignToday();
    /// While the sign-up is closed, what tells when it opens by the clock: this morning in the small hours of a day
    /// after the last tournament's, else tomorrow.
    static int ClosedTextID();

private:
    bool OnLoadWidget() override;
    bool CanShow(const engine::Any& pData) const override { return pData.Get<sUI_Game_BoxingSign>() != nullptr; }
    void OnShowEnd(const engine::Any& pData) override;
    void OnHideEnd() override { m_pCurData.reset(); }

    std::shared_ptr<sUI_Game_BoxingSign> m_pCurData;
    /// The sign-up button's own look, given back once the sign-up opens.
    std::shared_ptr<engine::Sprite> m_pOpenLook;
};

/// One opponent on the boxing board: his portrait, name, hit points and attack.
class CUIBoxingBoardItem : public CScrollListItem {
public:
    struct sItemData : sBaseData {
        int nAvatarID = 0;
        std::string szName;
        int nMaxHP = 0;
        int nAttack = 0;
    };

private:
    void OnRefresh(const engine::Any& data) override;
};

/// The board at the boxing hall: the opponents of the tournament to come, in the order they are fought.
class CUI_Game_BoxingBoard final : public CUIBase_SecondWnd {
public:
    static constexpr eUIWnd kID = eUIWnd::UI_Game_BoxingBoard;
    CUI_Game_BoxingBoard() : CUIBase_SecondWnd(kID) {}

    /// Closes the board.
    void OnClickClose() { Hide(); }

private:
    bool OnLoadWidget() override;
    void OnShowEnd(const engine::Any& pData) override;
};
