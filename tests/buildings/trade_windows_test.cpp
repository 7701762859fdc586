/*
 * Plays the exchange window, its free variant and purchases with diamonds by clicking through the
 * windows as a player does. The fixture adds its own offers and prices to the tables; a test fills
 * the bag, opens a group, chooses an offer, confirms it in the tips window and then checks the
 * bag, the list and the exchange record. For diamonds a loopback server answers the shop's request
 * with a signed record, so the server has to be up before the purchase starts. Frames are stepped
 * after clicks so that the windows can catch up.
 */
#include <gmock/gmock.h>

#include <optional>

#include "buildings/trade/exchange_system.h"
#include "buildings/trade/exchange_windows.h"
#include "buildings/trade/trade_window_records.h"
#include "core/md5_util.h"
#include "data/language_mgr.h"
#include "engine/base/preferences.h"
#include "engine/canvas/controls.h"
#include "items/containers/container_system.h"
#include "items/windows/item_window_kit.h"
#include "online/account_mgr.h"
#include "online/pay_system.h"
#include "support/game/event_log.h"
#include "support/game/game_server.h"
#include "support/game/game_test.h"
#include "support/game/ids.h"
#include "support/game/table_rows.h"
#include "ui/ui_mgr.h"
#include "ui/widgets/material_item.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

constexpr int kRareThing = 8004;  ///< The engine plans.
constexpr int kPedlarAvatar = 14;

// The stall of a test: planks without end for two logs, a cloth once for a stone, a rare thing for 30 diamonds alone,
// and gears once for a stone or 10 diamonds. Group 91 has one offer, group 92 none.
constexpr int kTestStall = 90;
// These four must equal the Id column of the rows added below, because offers are chosen and
// looked up by them.
constexpr int kPlanks = 9001;
constexpr int kOneCloth = 9002;
constexpr int kRare = 9003;
constexpr int kGears = 9004;

class TradeWindows : public GameTest {
protected:
    TradeWindows() {
        game.ArriveHome();
        // Condition 9901 asks for two of 5001, the logs, and 9902 for one of 5002, the stone. What
        // is asked for is used up by the exchange.
        AddTableRows(eGameConfigType::Condition, R"(GroupID,Type,Param_1,Param_2,Destroy
            9901,0,5001,2,1
            9902,0,5002,1,1)");
        // Offer 9003 has a diamond price and no condition, while 9004 has both. Offer 9101 has
        // neither and can be had for nothing.
        AddTableRows(eGameConfigType::Exchange,
                     R"(Id,GroupID,MaterielID,MaterielNum,Condition,Limitless,Diamond,DiamondOnly,Intro_Text
            9001,90,5101,5,9901,1,,,木板要多少有多少。
            9002,90,5103,1,9902,,,,
            9003,90,8004,1,,,30,1,稀罕东西。
            9004,90,5108,1,9902,,10,,
            9101,91,5103,1,,,,,)");
    }

    static int Me() { return ItemWindows::CurrentCharacter(); }
    static IExchangeSystem& exchanges() { return *Systems().exchangeSystem; }
    static void Give(int nConfigID, int nNum) {
        Containers().AddMaterialToContainer(Me(), eContainerTypeEnum::Bag, nConfigID, nNum, false);
    }
    static int Count(int nConfigID) {
        return Containers().GetMaterialNumInContainer(Me(), eContainerTypeEnum::Bag, nConfigID);
    }
    static CUI_Game_Exchange& Shop() { return *FindWnd<CUI_Game_Exchange>(); }
    void OpenShop(int nGroupID) {
        ShowWnd(eUIWnd::UI_Game_Exchange, sUI_Game_Exchange{.nAvatarID = kPedlarAvatar, .nExchangeGroupID = nGroupID});
        game.Step(3);
    }
    // Gives the offer IDs in the order of the slots, skipping slots without data. The receiptID of
    // a slot's data carries the offer ID.
    std::vector<int> Listed() const {
        std::vector<int> listID;
        for (auto* pSlot : game.Shown("ScrollList_Exchange").GetAllInChildren<CUIMaterialItem>())
            if (pSlot->GetData()) listID.push_back(static_cast<int>(pSlot->GetData()->receiptID));
        return listID;
    }
    void Choose(int nOfferID) {
        for (auto* pSlot : game.Shown("ScrollList_Exchange").GetAllInChildren<CUIMaterialItem>()) {
            if (pSlot->GetData() && pSlot->GetData()->receiptID == static_cast<std::uint64_t>(nOfferID)) {
                game.Click(pSlot->GetNode());
                game.Step(2);
                return;
            }
        }
        // Throwing ends the test here, where a failed expectation would let it go on with the
        // wrong offer chosen.
        throw std::runtime_error("the offer is not listed");
    }
    void SayYes() {
        game.Click("UI_Game_TipsWnd/Bt_Yes");
        game.Step(2);
    }
};

TEST_F(TradeWindows, BuyManyUnitsOfALimitlessOfferAtOnceAndKeepItChosen) {
    // Seven logs pay for three units of two and leave one over; three units bring 3 x 5 = 15
    // planks.
    Give(kWood, 7);
    const CEventLog log({eMSG::Exchange_Add});
    OpenShop(kTestStall);
    EXPECT_THAT(Listed(), ElementsAre(kPlanks, kOneCloth, kRare, kGears));
    // The first offer of the list is chosen when the shop opens.
    EXPECT_EQ(Shop().GetSelectID(), kPlanks);
    game.Click("Bt_Add");
    game.Click("Bt_Add");
    EXPECT_EQ(Shop().GetExchangeNum(), 3);
    // A fourth unit would take eight logs.
    EXPECT_FALSE(game.Shown("Bt_Add").Get<engine::Button>()->IsInteractable());
    game.Screenshot("buildings/exchange");

    game.Click("SB_Exchange/Bt_ButtonConfirm");
    SayYes();

    EXPECT_EQ(Count(kWood), 1);
    EXPECT_EQ(Count(kPlank), 15);
    EXPECT_TRUE(game.Sees(Tr(5008, "木板", 15)));
    // An offer without limit stays listed and chosen while the count falls back to 1. It is
    // neither recorded as exchanged nor told by an event.
    EXPECT_EQ(Shop().GetSelectID(), kPlanks);
    EXPECT_EQ(Shop().GetExchangeNum(), 1);
    EXPECT_FALSE(exchanges().IsExchanged(kPlanks));
    EXPECT_THAT(log.listEvent, IsEmpty());
}

TEST_F(TradeWindows, SellAOneTimeOfferOnceAndOnlyWhenItsPriceIsMet) {
    Give(kWood, 2);
    OpenShop(kTestStall);
    game.Click("Bt_Add");
    Choose(kOneCloth);
    EXPECT_EQ(Shop().GetExchangeNum(), 1);
    EXPECT_FALSE(game.IsShown("Bt_Add"));
    EXPECT_FALSE(game.IsShown("Bt_Reduce"));
    EXPECT_TRUE(game.IsShown("SB_Exchange/Bt_ButtonBlock"));

    // The blocked button still answers a click, with a message and without opening the
    // confirmation.
    game.Click("SB_Exchange/Bt_ButtonBlock");
    EXPECT_TRUE(game.Sees(Tr(1165)));
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_TipsWnd));

    Give(kStone, 1);
    // The stone went into the bag behind the open window, so the detail is refreshed by hand to
    // bring up the confirm button.
    Shop().RefreshExchangeDetail();
    game.Click("SB_Exchange/Bt_ButtonConfirm");
    SayYes();
    EXPECT_EQ(Count(kCloth), 1);
    EXPECT_EQ(Count(kStone), 0);
    EXPECT_TRUE(exchanges().IsExchanged(kOneCloth));
    // The sold offer has left the list, and the choice goes back to the first one.
    EXPECT_THAT(Listed(), ElementsAre(kPlanks, kRare, kGears));
    EXPECT_EQ(Shop().GetSelectID(), kPlanks);
}

TEST_F(TradeWindows, CloseOnTheLastOneTimeOfferAndStayShutOnAGroupThatHasRunOut) {
    // The one offer of group 91 is free and can be had once, so taking it empties the group and
    // closes the shop.
    OpenShop(91);
    game.Click("SB_Exchange/Bt_ButtonConfirm");
    SayYes();
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_Exchange));
    EXPECT_EQ(Count(kCloth), 1);

    // Group 91 has just run out and group 92 never had a row; neither opens the window.
    for (const int nGroupID : {91, 92}) {
        OpenShop(nGroupID);
        EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_Exchange)) << nGroupID;
    }
}

TEST_F(TradeWindows, ShowOnlyTheButtonsThatAnOfferCanBeBoughtWith) {
    // 12 diamonds lie between the two prices: enough for the gears at 10, too few for the rare
    // thing at 30.
    Systems().paySystem->SetDiamondNum(12);
    OpenShop(kTestStall);
    EXPECT_TRUE(game.IsShown("ZB"));
    EXPECT_FALSE(game.IsShown("SB_Diamond"));

    Choose(kRare);
    EXPECT_FALSE(game.IsShown("ZB"));
    EXPECT_TRUE(game.IsShown("SB_Diamond/Bt_ButtonBlock"));
    EXPECT_TRUE(game.Sees(Tr(5073, 30)));
    game.Click("SB_Diamond/Bt_ButtonBlock");
    EXPECT_TRUE(game.Sees(Tr(1166)));

    Choose(kGears);
    EXPECT_TRUE(game.IsShown("ZB"));
    EXPECT_TRUE(game.IsShown("SB_Diamond/Bt_ButtonConfirm"));
    // Once the offer is in the diamond package list, its button is open although 12 diamonds do
    // not cover 30, and the text offers to collect it. It is chosen again so that the detail is
    // drawn anew.
    Systems().paySystem->SetDiamondPackageList({kRare});
    Choose(kRare);
    EXPECT_TRUE(game.IsShown("SB_Diamond/Bt_ButtonConfirm"));
    EXPECT_TRUE(game.Sees("已购买，领取"));
}

// Adds the server's side of a purchase. A test calls Serve first and Buy after it, and then reads
// the requests that the server has kept.
class DiamondPurchase : public TradeWindows {
protected:
    DiamondPurchase() {
        // The game must sign with the key that SignedReply uses, or good replies would be refused
        // too.
        engine::Settings::Shared().Override("key.signing", kKey);
        Systems().paySystem->SetDiamondNum(50);
    }

    // Builds the reply record: offer ID, diamonds and signature. The signature is the MD5 of both
    // numbers in decimal followed by the key, without separators. nDiamond is the new balance and
    // not the price. Passing szSign puts in a signature of the caller's choice.
    static std::string SignedReply(int nExchangeID, int nDiamond, std::string szSign = {}) {
        if (szSign.empty()) szSign = CMD5Util::MD5(fmt::format("{}{}{}", nExchangeID, nDiamond, kKey));
        return LittleEndian(nExchangeID) + LittleEndian(nDiamond) + WideText(szSign);
    }
    void Serve(std::string record) {
        // The handler holds the record by value because it runs after Serve has returned.
        server.emplace([record](const auto& request) { return ServerReply(CommandOf(request), record); });
        engine::Settings::Shared().Override("server.game", server->Url());
    }
    void Buy(int nOfferID) {
        OpenShop(kTestStall);
        Choose(nOfferID);
        game.Click("SB_Diamond/Bt_ButtonConfirm");
        SayYes();
        // Input is blocked while the request is under way, so the vote to let it through again
        // marks the answer as handled.
        game.StepUntil([] { return Events::Vote(eMSG::Vote_NotBlockInput); });
        game.Step(2);
    }

    static constexpr const char* kKey = "test-signing-key-22chr";
    std::optional<LoopbackServer> server;
};

TEST_F(DiamondPurchase, SendsOneSignedRequestAndGivesWhatTheSignedReplyConfirms) {
    // The balance starts at 50 and the offer costs 30, so the server confirms 20.
    Serve(SignedReply(kRare, 20));
    Buy(kRare);

    const auto requests = server->Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(CommandOf(requests[0]), 7);
    const std::string record = RecordOf(requests[0]);
    // User ID in 8 bytes, offer and a further number in 4 each make 16; the price stands at 272
    // and the signature from 276 to the end.
    ASSERT_EQ(record.size(), 404u);
    const auto& account = CAccountMgr::Instance();
    EXPECT_EQ(record.substr(0, 16), LittleEndian(account.GetUserID(), 8) + LittleEndian(kRare) + LittleEndian(1));
    EXPECT_EQ(record.substr(272, 4), LittleEndian(30));
    // The bytes from 16 to 272 are not compared, but the description is part of the signed text,
    // so a different wording would fail the signature check below.
    const std::string szDesc = "从NPC处购买机械图纸x1，消耗了30个钻石";
    EXPECT_EQ(record.substr(276), WideText(CMD5Util::MD5(fmt::format("{}{}{}{}{}{}{}", account.GetUserID(), kRare, 1,
                                                                     account.GetLoginToken(), szDesc, 30, kKey))));

    EXPECT_EQ(Systems().paySystem->GetDiamondNum(), 20);
    EXPECT_EQ(Count(kRareThing), 1);
    EXPECT_TRUE(exchanges().IsExchanged(kRare));
    EXPECT_THAT(Listed(), ElementsAre(kPlanks, kOneCloth, kGears));
}

TEST_F(DiamondPurchase, GivesOneUnitWhateverTheCountAndNeedsNoRecordForAnOfferThatMaterialsBuyToo) {
    Give(kStone, 3);
    Serve(SignedReply(kGears, 40));
    Buy(kGears);
    // This field is 2 for an offer that materials buy too, and 1 for the one sold for diamonds
    // alone.
    EXPECT_EQ(RecordOf(server->Requests().at(0)).substr(12, 4), LittleEndian(2));
    EXPECT_EQ(Count(5108), 1);
    // Diamonds paid, so the stones stay, although one of them would have bought the gears.
    EXPECT_EQ(Count(kStone), 3);
}

TEST_F(DiamondPurchase, ChangesNothingOnABadSignatureAndOnlyTheDiamondsForAnOfferTakenMeanwhile) {
    // Has the 32 characters of an MD5 in hex, so it is the value that fails and not the length.
    Serve(SignedReply(kRare, 20, std::string(32, '0')));
    Buy(kRare);
    EXPECT_EQ(Systems().paySystem->GetDiamondNum(), 50);
    EXPECT_EQ(Count(kRareThing), 0);
    EXPECT_TRUE(game.Sees(Tr(9112)));

    // The offer is recorded as taken before the reply arrives. The reply is handed straight to the
    // window under command 7: its signature holds, so the balance becomes 20, but the thing is not
    // given again.
    exchanges().RecordExchange(kRare);
    Shop().OnHttpRequestSucc(7, SignedReply(kRare, 20), "");
    EXPECT_EQ(Systems().paySystem->GetDiamondNum(), 20);
    EXPECT_EQ(Count(kRareThing), 0);
}

TEST_F(DiamondPurchase, TellsTheServersMessageAndLetsTheInputGo) {
    server.emplace([](const auto& request) { return ServerReply(CommandOf(request), WideText("sold out", 256), 17); });
    engine::Settings::Shared().Override("server.game", server->Url());
    // Buy returns once input is let through again, so getting past this line already shows that
    // the failed purchase released it.
    Buy(kRare);
    EXPECT_TRUE(game.Sees("sold out"));
    EXPECT_TRUE(IsWndVisible(eUIWnd::UI_Game_Exchange));
    EXPECT_EQ(Systems().paySystem->GetDiamondNum(), 50);
}

TEST_F(TradeWindows, GiveTheChosenOfferFreeAndCallBackBeforeHiding) {
    Give(kStone, 1);
    // Set inside the callback from what is visible at that moment, which tells afterwards whether
    // the window was hidden before or after the call.
    bool bShownAtCallback = false;
    int nCallbacks = 0;
    const auto open = [&] {
        ShowWnd(eUIWnd::UI_Game_ExchangeFree,
                sUI_Game_ExchangeFree{
                    .nAvatarID = kPedlarAvatar, .nExchangeGroupID = kTestStall, .onExchangeCallback = [&] {
                        ++nCallbacks;
                        bShownAtCallback = IsWndVisible(eUIWnd::UI_Game_ExchangeFree);
                    }});
        game.Step(3);
    };
    open();
    // Closing without a choice must not run the callback.
    game.Click("Bt_Close");
    EXPECT_EQ(nCallbacks, 0);

    open();
    Choose(kOneCloth);
    game.Screenshot("buildings/exchange_free");
    game.Click("Panel_SliderButton/Bt_ButtonConfirm");
    SayYes();

    EXPECT_EQ(nCallbacks, 1);
    EXPECT_TRUE(bShownAtCallback);
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_ExchangeFree));
    EXPECT_EQ(Count(kCloth), 1);
    // The stone that the offer costs elsewhere is still there, yet the offer counts as exchanged.
    EXPECT_EQ(Count(kStone), 1);
    EXPECT_TRUE(exchanges().IsExchanged(kOneCloth));
}

}  // namespace
