#include <gmock/gmock.h>

#include "engine/canvas/text.h"
#include "engine/scene/node.h"
#include "support/game/game_test.h"
#include "ui/ui_define.h"
#include "ui/ui_mgr.h"
#include "windows/world/password_window.h"

namespace {

/// Ahe at the padlocked door of the store, which opens with 1947.
class CodeLockJourney : public GameTest {
protected:
    CodeLockJourney() {
        game.ArriveHome();
        ShowWnd(eUIWnd::UI_Game_Password,
                sUI_Game_Password{.szPassword = "1947", .onSuccCallback = [this] { ++nOpened; }});
        game.Pass(0.5f);
    }

    void Type(std::string_view szCode) {
        for (const char cDigit : szCode) game.Click(Key(std::string(1, cDigit)));
    }
    void RubOut() { game.Click(Key("删除")); }
    engine::Node& Key(const std::string& szLabel) const {
        for (auto* pKey : game.Shown("ScrollList_Key").GetAllInChildren<CUIPasswordKeyItem>()) {
            if (pKey->m_pLb_Key && pKey->m_pLb_Key->GetText() == szLabel) return *pKey->GetNode().Find("Bt_Key");
        }
        throw std::runtime_error("no key " + szLabel);
    }
    static std::string Typed() { return FindWnd<CUI_Game_Password>()->GetInput(); }

    int nOpened = 0;
};

TEST_F(CodeLockJourney, AWrongCodeIsClearedAndTheRightOneOpensTheLock) {
    Type("1234");
    game.Screenshot("journeys/code_lock_typed");
    game.Click("UI_Game_Password/Bt_Confirm");
    game.Step(2);
    EXPECT_EQ(Typed(), "");
    EXPECT_TRUE(IsWndVisible(eUIWnd::UI_Game_Password));
    EXPECT_TRUE(game.Sees("密码错误"));
    EXPECT_EQ(nOpened, 0);

    Type("1948");
    RubOut();
    Type("7");
    EXPECT_EQ(Typed(), "1947");
    game.Click("UI_Game_Password/Bt_Confirm");
    game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Game_Password); }, 2);
    EXPECT_EQ(nOpened, 1);
}

TEST_F(CodeLockJourney, TakesNoMoreDigitsThanTheCodeHasAndEscapeLeavesItLocked) {
    Type("19475");
    EXPECT_EQ(Typed(), "1947");
    RubOut();
    RubOut();
    RubOut();
    RubOut();
    RubOut();
    EXPECT_EQ(Typed(), "");

    game.Press(engine::Key::Escape);
    game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Game_Password); }, 2);
    EXPECT_EQ(nOpened, 0);
}

}  // namespace
