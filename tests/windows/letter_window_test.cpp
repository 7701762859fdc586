/*
 * Opens the letter window with a callback and puts it away by its button or by Escape, checking
 * that the opener is told once either way. The callback writes to locals of the test, so the
 * window has to close before the test returns.
 */
#include <gmock/gmock.h>

#include "support/game/game_test.h"
#include "ui/ui_define.h"
#include "ui/ui_mgr.h"
#include "windows/world/letter_record.h"

namespace {

constexpr int kGrandmothersLetter = 1;

class LetterWindow : public GameTest {
protected:
    LetterWindow() { game.ArriveHome(); }
};

TEST_F(LetterWindow, ShowsEveryPageAndTellsItsOpenerWhenItIsPutAway) {
    // Set from inside the callback: the opener is told while the letter is still visible, and the
    // window is hidden afterwards.
    bool bVisibleWhenTold = false;
    int nTold = 0;
    ShowWnd(eUIWnd::UI_Game_Letter, sUI_Game_Letter{.nLetterID = kGrandmothersLetter, .onCloseCallback = [&] {
                                                        ++nTold;
                                                        bVisibleWhenTold = IsWndVisible(eUIWnd::UI_Game_Letter);
                                                    }});
    // Gives the window half a second to open before its text is looked for.
    game.Pass(0.5f);
    game.Screenshot("windows/letter");
    EXPECT_TRUE(game.Sees("给阿禾"));
    EXPECT_TRUE(game.Sees("外婆"));

    game.Click("UI_Game_Letter/Bt_Close");
    game.Step(2);
    EXPECT_EQ(nTold, 1);
    EXPECT_TRUE(bVisibleWhenTold);
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_Letter));
}

TEST_F(LetterWindow, EscapePutsItAwayToo) {
    int nTold = 0;
    ShowWnd(eUIWnd::UI_Game_Letter,
            sUI_Game_Letter{.nLetterID = kGrandmothersLetter, .onCloseCallback = [&] { ++nTold; }});
    game.Pass(0.5f);
    game.Press(engine::Key::Escape);
    game.Step(2);
    EXPECT_EQ(nTold, 1);
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_Letter));
}

}  // namespace
