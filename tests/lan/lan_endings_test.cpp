#include <fmt/format.h>
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "core/game_system.h"
#include "data/language_mgr.h"
#include "engine/base/enum_names.h"
#include "engine/input/input.h"
#include "engine/scene/node.h"
#include "lan/network_lobby_manager.h"
#include "lan/ui/lan_endings.h"
#include "support/game/game_test.h"
#include "support/game/window_checks.h"
#include "ui/tips_system.h"
#include "ui/ui_define.h"
#include "ui/ui_mgr.h"

namespace LAN {
namespace {

/// One way a trip ends, and the tips that the player sees back home.
struct sEnding {
    const char* szName;
    eTripEnd eEnd;
    bool bWasLanDisconnected;
    bool bSavedHere;
    /// The game at home was saved as the players set out.
    bool bHomeSaved;
    bool bChosenHere;
    std::vector<int> listTold;
};

const std::vector<sEnding>& Endings() {
    static const std::vector<sEnding> list = {
        {"saved_here", eTripEnd::Saved, false, true, true, true, {kTextTripSaved}},
        {"saved_by_the_friend", eTripEnd::Saved, false, true, true, false, {kTextFriendEndedTheTripSaved}},
        {"ended_here", eTripEnd::NotSaved, false, false, true, true, {kTextEndedWithoutSaving}},
        {"ended_by_host", eTripEnd::NotSaved, false, false, true, false, {kTextHostEndedWithoutSaving}},
        // Home was saved as they set out: only the trip's gains are lost, and the player is told just that.
        {"friend_left", eTripEnd::FriendLeft, true, false, true, false, {kTextFriendLeft, kTextTripGainsNotSaved}},
        {"lost", eTripEnd::ConnectionLost, true, false, true, false, {kTextConnectionLost, kTextTripGainsNotSaved}},
        // No save as they set out (the setting is off, or the save failed): nothing of this game was saved.
        {"friend_left_home_unsaved",
         eTripEnd::FriendLeft,
         true,
         false,
         false,
         false,
         {kTextFriendLeft, kTextTripProgressNotSaved}},
        {"lost_home_unsaved",
         eTripEnd::ConnectionLost,
         true,
         false,
         false,
         false,
         {kTextConnectionLost, kTextTripProgressNotSaved}},
        {"friend_left_saved", eTripEnd::FriendLeft, true, true, true, false, {kTextFriendLeft, kTextTripProgressSaved}},
        {"lost_saved",
         eTripEnd::ConnectionLost,
         true,
         true,
         true,
         false,
         {kTextConnectionLost, kTextTripProgressSaved}},
    };
    return list;
}

/// Every text of a trip's end: any that a case does not tell must not be on the screen.
std::vector<int> AllEndingTexts() {
    return {kTextConnectionLost,
            kTextTripProgressNotSaved,
            kTextTripProgressSaved,
            kTextTripGainsNotSaved,
            kTextFriendLeft,
            kTextEndedWithoutSaving,
            kTextHostEndedWithoutSaving,
            kTextTripSaved,
            kTextFriendEndedTheTripSaved};
}

/// Home again after a trip for two, at 1280 by 720, in each language.
class LanEndings : public GameTest, public testing::WithParamInterface<LanguageEnum> {
protected:
    void SetUp() override {
        GameTest::SetUp();
        CLanguageMgr::Instance().ChangeLanguage(GetParam());
        game.ResizeScreen(1280, 720);
        game.ArriveHome();
        game.Pass(3);
    }
    void TearDown() override {
        CNetworkLobbyManager::State() = {};
        GameTest::TearDown();
    }
    static std::string Language() { return std::string(engine::EnumName(GetParam())); }
    /// Fails for each text of the tips window that leaves its strip or lacks a letter.
    static void ExpectTheTipsFit() {
        const CUIBase* pTips = CUIMgr::Instance().GetWnd(eUIWnd::UI_Game_Tips);
        ASSERT_TRUE(pTips && pTips->GetRootNode());
        EXPECT_GT(ExpectTextsFit(*pTips->GetRootNode()), 0);
    }
};

TEST_P(LanEndings, EachEndingIsToldAsWhatItWasAndNothingThatGainsaysIt) {
    for (const sEnding& ending : Endings()) {
        SCOPED_TRACE(ending.szName);
        auto& lobby = CNetworkLobbyManager::State();
        lobby.TripEnd = ending.eEnd;
        lobby.WasLanDisconnected = ending.bWasLanDisconnected;
        lobby.WasLANSave = ending.bSavedHere;
        lobby.WasHomeSaved = ending.bHomeSaved;
        lobby.EndChosenHere = ending.bChosenHere;
        EXPECT_TRUE(ATripHasJustEnded());
        TellHowTheTripEnded();
        game.Pass(0.5f);
        for (const int nText : AllEndingTexts()) {
            const bool bTold = std::ranges::find(ending.listTold, nText) != ending.listTold.end();
            EXPECT_EQ(game.Sees(Tr(nText)), bTold) << Tr(nText);
        }
        ExpectTheTipsFit();
        game.Screenshot(fmt::format("lan/ending_{}_{}", ending.szName, Language()));
        EXPECT_FALSE(ATripHasJustEnded()) << "told once";
        game.Pass(8);
        for (const int nText : ending.listTold) EXPECT_TRUE(game.Sees(Tr(nText))) << "gone unseen: " << Tr(nText);
        // Seen once the player is at the game again.
        game.Press(engine::Key::LeftShift);
        game.Pass(6);
        for (const int nText : ending.listTold) EXPECT_FALSE(game.Sees(Tr(nText))) << "still up: " << Tr(nText);
    }
}

// The words wait for a window to take them, rather than the trip's end being forgotten untold.
TEST_P(LanEndings, WithNoTipsWindowTheEndingWaitsToBeToldUntilOneTakesIt) {
    auto& lobby = CNetworkLobbyManager::State();
    lobby.TripEnd = eTripEnd::FriendLeft;
    lobby.WasLanDisconnected = true;
    lobby.WasHomeSaved = true;
    CUIBase* pTips = CUIMgr::Instance().RemoveWnd(eUIWnd::UI_Game_Tips);
    ASSERT_NE(pTips, nullptr);
    EXPECT_FALSE(TellHowTheTripEnded());
    EXPECT_TRUE(ATripHasJustEnded()) << "the end is still to be told";
    EXPECT_EQ(lobby.TripEnd, eTripEnd::FriendLeft);

    CUIMgr::Instance().AddWnd(eUIWnd::UI_Game_Tips, pTips);
    EXPECT_TRUE(TellHowTheTripEnded());
    game.Pass(0.5f);
    EXPECT_TRUE(game.Sees(Tr(kTextFriendLeft)));
    EXPECT_TRUE(game.Sees(Tr(kTextTripGainsNotSaved)));
    EXPECT_FALSE(game.Sees(Tr(kTextConnectionLost))) << "the friend left; nothing was lost";
    EXPECT_FALSE(ATripHasJustEnded());
}

TEST_P(LanEndings, TheWordsOfAFallAWayHomeAndASilentMachineFitTheirCardAndStrip) {
    // No shared place here: nobody else is up, and no window of the fallen would ask this machine.
    TellTheFallenPlayer();
    game.Pass(0.5f);
    // A word that asks nothing has no answers to choose from: a card tells it, and goes by itself.
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_TipsWnd)) << "a box of Yes and No over a word that asks nothing";
    EXPECT_TRUE(game.Sees(Tr(kTextYouAreDown)));
    EXPECT_TRUE(game.Sees(Tr(kTextEveryoneIsDown)));
    const CUIBase* pCards = CUIMgr::Instance().GetWnd(eUIWnd::UI_Game_TipsImportant);
    ASSERT_NE(pCards, nullptr);
    const engine::Node* pCard = pCards->GetRootNode()->Find("Panel_Common")->Find("Card");
    EXPECT_TRUE(pCard->IsActiveInHierarchy());
    EXPECT_GT(ExpectTextsFit(*pCards->GetRootNode()), 0);
    game.Screenshot(fmt::format("lan/ending_fallen_card_{}", Language()));
    game.Pass(10);
    EXPECT_FALSE(pCard->IsActiveInHierarchy()) << "the card has gone by itself";
    EXPECT_TRUE(game.Sees(Tr(kTextEveryoneDownHostChooses))) << "a line stays once the card is gone";
    DismissTheFallenNotice();
    game.Pass(0.5f);
    EXPECT_FALSE(game.Sees(Tr(kTextEveryoneDownHostChooses)));
    // The longest of the lines that stay, and the word to the one who stands.
    Systems().tipsSystem->ShowLastingTips(kLastingFallen, eTipsUrgentType::Warning, Tr(kTextDownUntilTheFriendEnds));
    Systems().tipsSystem->ShowFlowTips(eTipsUrgentType::Warning, Tr(kTextFriendIsDown));
    game.Pass(0.5f);
    ExpectTheTipsFit();
    game.Screenshot(fmt::format("lan/ending_fallen_line_{}", Language()));
    DismissTheFallenNotice();
    // The longer of the words that the card shows.
    Systems().tipsSystem->ShowImportantTips("ui_tishi_jinggao.png", Tr(kTextYouAreDown), Tr(kTextFriendPlaysOn));
    game.Pass(0.5f);
    EXPECT_GT(ExpectTextsFit(*pCards->GetRootNode()), 0);
    game.Screenshot(fmt::format("lan/ending_card_{}_{}", kTextFriendPlaysOn, Language()));
    game.Pass(4);

    NoteTheEndIsChosenHere();
    TellTheTripIsEnding();
    TellTheOtherMachineIsSilent();
    TellTheRoomIsGone(false);
    game.Pass(0.5f);
    EXPECT_FALSE(game.Sees(Tr(kTextFriendEndsTheTrip))) << "the way home was chosen here";
    EXPECT_TRUE(game.Sees(Tr(kTextNotAnswering)));
    EXPECT_TRUE(game.Sees(Tr(kTextHostClosedTheRoom)));
    ExpectTheTipsFit();
    game.Screenshot(fmt::format("lan/ending_words_{}", Language()));
    TellTheOtherMachineAnswers();
    game.Step();
    EXPECT_FALSE(game.Sees(Tr(kTextNotAnswering)));
    // The word that the friend ends the trip is the longest strip.
    CNetworkLobbyManager::State().EndChosenHere = false;
    TellTheTripIsEnding();
    game.Pass(0.5f);
    EXPECT_TRUE(game.Sees(Tr(kTextFriendEndsTheTrip)));
    ExpectTheTipsFit();
    game.Screenshot(fmt::format("lan/ending_friend_ends_{}", Language()));
}

INSTANTIATE_TEST_SUITE_P(, LanEndings,
                         testing::Values(LanguageEnum::ChineseSimplified, LanguageEnum::ChineseTraditional,
                                         LanguageEnum::English),
                         [](const auto& each) { return std::string(engine::EnumName(each.param)); });

}  // namespace
}  // namespace LAN
