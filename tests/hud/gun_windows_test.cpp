/*
 * Opens the turret's and the rifle's windows, works their controls by click and key, and compares
 * what their callbacks note in a list. Man has to come first, since it hooks up those callbacks,
 * and the list keeps growing until a test clears it.
 */
#include "hud/input/gun_input_windows.h"
#include "hud_test.h"
#include "ui/ui_mgr.h"

using testing::ElementsAre;

namespace {

class GunWindows : public HudTest {
protected:
    /// Shows the gun's window in place of the HUD, as the set piece does, and notes what it hands out.
    CUIGunInputWnd& Man(eUIWnd eWnd) {
        HideWnd(eUIWnd::UI_Game_Input_MainCharacter);
        // The cast to a reference throws if the window found is not a gun window, so a wrong id
        // ends the test here.
        auto& window = dynamic_cast<CUIGunInputWnd&>(*FindWnd(eWnd));
        window.Show();
        window.SetColdTimeText("");
        window.onInputCallback.Add(
            [pHeard = pHeard](const sUIInputData& input) { pHeard->push_back(Describe(input)); });
        window.onExitCallback.Add([pHeard = pHeard] { pHeard->push_back("exit"); });
        game.Pass(0.2f);
        return window;
    }
};

TEST_F(GunWindows, TheTurretTurnsAndFiresWhileTheRifleOnlyFires) {
    Man(eUIWnd::UI_Game_Input_Turret);
    game.Click("Joystick_Move");
    game.Click("Joystick_Attack");
    EXPECT_THAT(heard, ElementsAre("Move PointerDown 0,0", "Move PointerUp 0,0", "Attack PointerDown 0,0",
                                   "Attack PointerUp 0,0"));
    HideWnd(eUIWnd::UI_Game_Input_Turret);

    heard.clear();
    Man(eUIWnd::UI_Game_Input_DaBa);
    game.Click("Joystick_Attack");
    game.HoldFor(engine::Key::D, 0.2f);
    EXPECT_THAT(heard, ElementsAre("Attack PointerDown 0,0", "Attack PointerUp 0,0"));
}

TEST_F(GunWindows, EscapeAsksToLeaveAsTheExitButtonDoes) {
    auto& turret = Man(eUIWnd::UI_Game_Input_Turret);
    game.Click("Bt_Exit");
    game.Press(engine::Key::Escape);
    EXPECT_THAT(heard, ElementsAre("exit", "exit"));
    EXPECT_TRUE(turret.IsVisable()) << "the set piece hides it";

    turret.onExitCallback.Clear();
    turret.onInputCallback.Clear();
    // With both callbacks cleared the clicks add nothing: the two exits noted before are still the
    // whole list, and the controls can be used with nobody listening.
    game.Click("Bt_Exit");
    game.Click("Joystick_Attack");
    EXPECT_THAT(heard, ElementsAre("exit", "exit"));
}

TEST_F(GunWindows, ShowTheirCooldown) {
    auto& rifle = Man(eUIWnd::UI_Game_Input_DaBa);
    rifle.SetColdTimeText("2.5");
    game.Step();
    EXPECT_TRUE(game.Sees("2.5"));
}

}  // namespace
