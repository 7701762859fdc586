/*
 * Opens the diamond shop from home with a known balance, then checks the packs on offer and that a
 * purchase is turned down without touching the balance or closing the window.
 */
#include "core/game_system.h"
#include "online/pay_system.h"
#include "support/game/game_test.h"
#include "ui/ui_mgr.h"

namespace {

class DiamondShop : public GameTest {
protected:
    void SetUp() override {
        game.ArriveHome();
        Systems().paySystem->SetDiamondNum(45);
        game.Click("Bt_Shop");
        // The window takes some frames to open, and the tests look at it and click in it at once.
        game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Pay); }, 2);
    }
};

TEST_F(DiamondShop, ListsThePacksOfTheTableBesideTheBalance) {
    game.Screenshot("windows/diamond_shop");

    EXPECT_TRUE(game.Sees("45"));
    for (const char* szPack : {"几颗钻石", "一袋钻石", "一箱钻石", "980颗钻石"})
        EXPECT_TRUE(game.Sees(szPack)) << szPack;
}

TEST_F(DiamondShop, BuyingSaysItIsNotAvailableAndChangesNothing) {
    game.Click("ScrollList_Diamond/Bt_Buy");
    game.Pass(0.3f);

    EXPECT_TRUE(game.Sees("此功能暂不可用"));
    EXPECT_EQ(Systems().paySystem->GetDiamondNum(), 45);
    EXPECT_TRUE(IsWndVisible(eUIWnd::UI_Game_Pay));

    game.Press(engine::Key::Escape);
    game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Game_Pay); }, 2);
}

}  // namespace
