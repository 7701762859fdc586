/*
 * Opens the windows of an exchange, a free gift, a buy-back and a stall's choice through their
 * story functions, and checks which answers let the state machine move on. Each test triggers a
 * function, steps two frames, then works the window; state 1 means that the machine stayed, 2 that
 * it moved on. The gift and the stall move it later, from the window's own handlers and not from
 * the trigger.
 */
#include "story/functions/trade_functions.h"

#include "buildings/staff/sale_system.h"
#include "buildings/trade/exchange_system.h"
#include "buildings/trade/exchange_windows.h"
#include "buildings/trade/goods_choice_windows.h"
#include "story/function_test.h"
#include "support/game/ids.h"
#include "ui/ui_mgr.h"

namespace {

class TradeFunctions : public FunctionTest {
protected:
    TradeFunctions() : FunctionTest(false) {}
};

TEST_F(TradeFunctions, AShopOpensOnlyWhileItsGroupHasAnOfferLeftAndTheMachineStays) {
    auto& shop =
        Add<CFSMFunction_OpenUI_Exchange>(", m_nAvatarID: 11, m_nGroupID: 4, m_nOpenAudioClip: sound_ui_dialog.mp3");
    EXPECT_FALSE(Continues(shop));
    game.Step(2);
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_Exchange));
    EXPECT_EQ(FindWnd<CUI_Game_Exchange>()->GetSelectID(), kHunterGift);
    HideWnd(eUIWnd::UI_Game_Exchange);

    // This uses up the offer that group 4 showed. The window was hidden just before, so finding it
    // hidden below proves that the second trigger opened nothing.
    Systems().exchangeSystem->RecordExchange(kHunterGift);
    EXPECT_FALSE(Continues(shop));
    game.Step(2);
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_Exchange));
    EXPECT_FALSE(Continues(Add<CFSMFunction_OpenUI_Exchange>(", m_nGroupID: 77")));
}

TEST_F(TradeFunctions, AGiftMovesTheMachineOnOnlyOnceItIsTaken) {
    auto& gift = Add<CFSMFunction_ExchangeFree>(", m_nAvatarID: 11, m_nExchangeGroupID: 4");
    EXPECT_FALSE(Continues(gift));
    game.Step(2);
    HideWnd(eUIWnd::UI_Game_ExchangeFree);
    EXPECT_EQ(State(), 1);

    // Hiding the window took nothing, so the gift is triggered again to get a window to click in.
    gift.Trigger(0);
    game.Step(2);
    auto* pWnd = FindWnd<CUI_Game_ExchangeFree>();
    pWnd->OnClickExchange();
    // The click asks for confirmation first, and the test answers yes by calling the handler
    // itself. ASSERT stops the test before an empty handler could be called.
    ASSERT_TRUE(Tips().onYes);
    Tips().onYes({});
    EXPECT_EQ(State(), 2);
    EXPECT_TRUE(Systems().exchangeSystem->IsExchanged(kHunterGift));
}

TEST_F(TradeFunctions, ABuyBackOpensForItsGroupAndTheStallsChoiceMovesOnOnlyWhenConfirmed) {
    EXPECT_FALSE(Continues(
        Add<CFSMFunction_OpenUI_Recovery>(", m_nAvatarID: 12, m_nStringDescID: 1161, m_nRecoveryGroupID: 1")));
    game.Step(2);
    EXPECT_TRUE(IsWndVisible(eUIWnd::UI_Game_Recovery));
    HideWnd(eUIWnd::UI_Game_Recovery);

    auto& stall = Add<CFSMFunction_OpenUI_SaleSelect>();
    EXPECT_FALSE(Continues(stall));
    game.Step(2);
    FindWnd<CUI_Game_SaleSelect>()->OnClickClose();
    EXPECT_EQ(State(), 1);
    // Closing left the machine at 1, so the choice can be offered a second time.
    stall.Trigger(0);
    game.Step(2);
    FindWnd<CUI_Game_SaleSelect>()->OnClickConfirm();
    EXPECT_EQ(State(), 2);
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_SaleSelect));
}

}  // namespace
