/*
 * Works a chest's password window through its on-screen keys, and checks the digits entered and
 * whether the chest opened. The fixture's constructor walks the hero to the chest and brings the
 * window up, so the tests begin at the keypad. Digits go in as clicks on keys found by their
 * label, and are read back from the window itself. The outcome comes from the chest's story state,
 * which the tests also read once the window has closed.
 */
#include <gmock/gmock.h>

#include "combat/entity.h"
#include "engine/canvas/text.h"
#include "engine/scene/node.h"
#include "journeys/setting_out.h"
#include "support/game/ids.h"
#include "support/game/walking.h"
#include "ui/ui_define.h"
#include "ui/ui_mgr.h"
#include "windows/world/password_window.h"

namespace {

constexpr int kChest = 12001;
constexpr int kChestShut = 10;

/// Ahe at the padlocked chest by the ferryman's hut over the reed river's ford, whose lock opens with 0612.
class CodeLockJourney : public SettingOutJourney {
protected:
    CodeLockJourney() {
        game.ResizeScreen(1280, 720);
        SetOutFor(kRiver, "芦苇河");
        for (const engine::Vec2& v2To : {engine::Vec2{24, 14.6f}, engine::Vec2{24, 24.2f}})
            WalkWithKeys(game, hero->GetNode(), v2To, {.bAcrossFirst = false, .fReach = 0.2f});
        WalkWithKeys(game, hero->GetNode(), {27.2f, 24.2f}, {.fReach = 0.2f});
        game.Pass(0.3f);
        game.Click("Joystick_Operate");
        game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Password); }, 2);
        game.Pass(0.5f);
    }

    // Any state other than shut counts as opened, not one particular state.
    static bool Opened() { return StoryState(kChest) != kChestShut; }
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
    // Dereferences the window it finds, so call it only while the window is up.
    static std::string Typed() { return FindWnd<CUI_Game_Password>()->GetInput(); }
};

TEST_F(CodeLockJourney, AWrongCodeIsClearedAndTheRightOneOpensTheLock) {
    Type("1234");
    game.Screenshot("journeys/code_lock_typed");
    game.Click("UI_Game_Password/Bt_Confirm");
    game.Step(2);
    EXPECT_EQ(Typed(), "");
    EXPECT_TRUE(IsWndVisible(eUIWnd::UI_Game_Password));
    EXPECT_TRUE(game.Sees("密码错误"));
    EXPECT_FALSE(Opened());

    // One wrong digit is mended, not the whole code: 0613 loses its 3 to become 061, then takes
    // the 2.
    Type("0613");
    RubOut();
    Type("2");
    EXPECT_EQ(Typed(), "0612");
    game.Click("UI_Game_Password/Bt_Confirm");
    game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Game_Password); }, 2);
    EXPECT_TRUE(Opened());
}

TEST_F(CodeLockJourney, TakesNoMoreDigitsThanTheCodeHasAndEscapeLeavesItLocked) {
    Type("06125");
    EXPECT_EQ(Typed(), "0612");
    RubOut();
    RubOut();
    RubOut();
    RubOut();
    // The fifth rub-out meets an input already emptied by the first four, and must leave it empty.
    RubOut();
    EXPECT_EQ(Typed(), "");

    game.Press(engine::Key::Escape);
    game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Game_Password); }, 2);
    EXPECT_FALSE(Opened());
}

}  // namespace
