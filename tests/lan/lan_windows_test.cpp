#include "lan/ui/lan_windows.h"

#include "core/events.h"
#include "data/config_loader.h"
#include "data/language_mgr.h"
#include "data/tables/scene_config.h"
#include "engine/base/preferences.h"
#include "engine/canvas/text.h"
#include "engine/net/discovery.h"
#include "engine/net/transport.h"
#include "engine/scene/engine.h"
#include "engine/scene/scenes.h"
#include "engine/scene/time.h"
#include "lan/lobby/network_discovery.h"
#include "lan/network_lobby_manager.h"
#include "online/platform_util.h"
#include "story/functions/open_window_functions.h"
#include "support/game/game_test.h"
#include "support/game/window_checks.h"
#include "support/log_watch.h"
#include "support/peer_process.h"
#include "ui/ui_mgr.h"
#include "ui/widgets/scroll_list.h"

namespace LAN {
namespace {

class LanWindows : public GameTest {
protected:
    LanWindows() {
        game.ArriveHome();
        engine::Scenes::Load("Lobby", engine::LoadMode::Additive);
        // Ports of the test's own, so that tests running side by side never meet on the game's ports.
        CNetworkLobbyManager& lobby = *CNetworkLobbyManager::Instance();
        const std::vector<int> listPort = FreeUdpPorts(2);
        lobby.ActiveTransport()->port = listPort[0];
        lobby.Discovery()->serverBroadcastListenPort = listPort[1];
        auto pLan = std::make_shared<sUI_Lan_Main>();
        pLan->nLanConfigID = 2;
        pLan->szTitle = "结伴去荒果园";
        ShowWnd(eUIWnd::UI_Lan_Main, engine::Any(pLan));
        game.Pass(0.5f);
    }
    ~LanWindows() override { CNetworkLobbyManager::State() = {}; }

    /// The lobby's windows take no Escape of their own: with one in front and none behind it, the key asks to quit,
    /// and the window stays. The open lobby keeps the keys from the game, so a second Escape leaves the question
    /// standing; its No puts it away.
    void ExpectEscapeAsksToQuitOver(eUIWnd eWnd, const char* szWhy, const char* szScreenshot = nullptr) {
        ASSERT_TRUE(IsWndVisible(eWnd)) << szWhy;
        EXPECT_FALSE(CUIMgr::Instance().HaveEscapeAction()) << szWhy << ": the window waits for no Escape";
        game.Press(engine::Key::Escape);
        game.Pass(0.5f);
        EXPECT_TRUE(IsWndVisible(eUIWnd::UI_Game_TipsWnd)) << szWhy << ": Escape asks to quit";
        EXPECT_TRUE(IsWndVisible(eWnd)) << szWhy << ": and closes nothing";
        if (szScreenshot) game.Screenshot(szScreenshot);
        game.Press(engine::Key::Escape);
        game.Pass(0.5f);
        EXPECT_TRUE(IsWndVisible(eUIWnd::UI_Game_TipsWnd)) << szWhy << ": the lobby keeps the key from the question";
        game.Click("Widget_OpenEffect/Bt_No");
        game.Pass(0.5f);
        EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_TipsWnd)) << szWhy;
        EXPECT_TRUE(IsWndVisible(eWnd)) << szWhy;
        EXPECT_FALSE(engine::Engine::IsQuitRequested()) << szWhy;
    }
};

TEST_F(LanWindows, TheHostAloneInItsRoomIsReadyButCannotSetOutAndClosingGoesBack) {
    game.Click("Bt_CreateRoom");
    game.Pass(1);
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Lan_Room));
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Lan_Main));
    CNetworkLobbyManager& lobby = *CNetworkLobbyManager::Instance();
    EXPECT_TRUE(lobby.IsServerActive());
    EXPECT_EQ(CNetworkLobbyManager::State().CurrentSceneID, 190);
    EXPECT_TRUE(lobby.Discovery()->IsAdvertising());
    EXPECT_TRUE(game.Sees(Tr(5091, 1)));
    ASSERT_EQ(lobby.RoomPlayers().size(), 1u);
    EXPECT_TRUE(lobby.RoomPlayers()[0]->IsReady()) << "the room makes its host ready";
    EXPECT_FALSE(game.IsShown("Bt_Confirm")) << "a host alone cannot set out";
    EXPECT_FALSE(game.IsShown("Bt_Ready"));
    EXPECT_TRUE(game.Sees(Tr(9158))) << "the host is told that the room waits for a friend";
    for (const std::string& szAddress : engine::DiscoverySocket::LocalAddresses())
        EXPECT_TRUE(game.Sees(szAddress)) << "a friend is told where to reach the host: " << szAddress;

    game.Click("Bt_Close");
    game.Pass(0.5f);
    EXPECT_FALSE(lobby.IsServerActive());
    EXPECT_FALSE(lobby.Discovery()->IsAdvertising());
    EXPECT_FALSE(engine::Scenes::IsLoaded("Room"));
    EXPECT_TRUE(IsWndVisible(eUIWnd::UI_Lan_Main));
    EXPECT_TRUE(game.Sees("结伴去荒果园")) << "the main window has its record back";
}

TEST_F(LanWindows, AnAddressWhereNoRoomAnswersFailsAfterThirtySecondsWhileTheGameIsPaused) {
    game.Click("IF_IP");
    game.Type("127.0.0.1");
    game.Click("Bt_IP");
    game.Pass(1);
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Lan_Room));
    EXPECT_EQ(engine::Time::Scale(), 0) << "the room pauses the game";
    EXPECT_TRUE(game.IsShown("Panel_Connecting"));
    game.Pass(27);
    EXPECT_FALSE(game.IsShown("Panel_Fail"));
    game.Pass(3);
    EXPECT_TRUE(game.IsShown("Panel_Fail"));
    EXPECT_FALSE(game.IsShown("Panel_Connecting"));
    EXPECT_FALSE(CNetworkLobbyManager::Instance()->IsClientActive());
}

// An address that names no machine fails before anything is sent: the room says so at once, and Back tries again.
// A mistyped address is the player's slip, not a fault of the game: the log tells of it as of any other failed join.
TEST_F(LanWindows, AnAddressThatNamesNoMachineFailsAtOnceAndBackLetsThePlayerTryAgain) {
    game.Click("IF_IP");
    game.Type("10.88.019");
    game.Click("Bt_IP");
    game.Pass(1);
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Lan_Room));
    EXPECT_TRUE(game.IsShown("Panel_Fail")) << "not a join under way";
    EXPECT_FALSE(game.IsShown("Panel_Connecting"));
    EXPECT_TRUE(game.Sees(Tr(9148)));
    game.Screenshot("lan/room_address_names_no_machine");
    game.Click("Bt_Close");
    game.Pass(0.5f);
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Lan_Main));
    game.Click("Bt_IP");
    game.Pass(1);
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Lan_Room));
    EXPECT_TRUE(game.IsShown("Panel_Fail")) << "told again on the second try";
    EXPECT_EQ(CountLogLines("its address could not be reached"), 2) << "each failed join is logged once";
    EXPECT_EQ(CountLogLines("cannot find the host \"10.88.019\"", engine::LogLevel::Info), 2);
    EXPECT_EQ(CountLogLines("cannot find the host"), 2) << "at no other level";
}

// Escape over the lobby, its room and its list asks to quit, and the lobby and the room stay as they were; their own
// buttons are the way out.
TEST_F(LanWindows, EscapeOverTheLobbyItsRoomOrItsListAsksToQuitAndLeavesThemOpen) {
    ExpectEscapeAsksToQuitOver(eUIWnd::UI_Lan_Main, "the lobby", "lan/lobby_escape");
    ASSERT_NE(CNetworkLobbyManager::Instance(), nullptr);
    EXPECT_TRUE(engine::Scenes::IsLoaded("Lobby"));

    game.Click("Bt_CreateRoom");
    game.Pass(1);
    ExpectEscapeAsksToQuitOver(eUIWnd::UI_Lan_Room, "the room");
    EXPECT_TRUE(CNetworkLobbyManager::Instance()->IsServerActive()) << "the room is still hosted";
    EXPECT_TRUE(engine::Scenes::IsLoaded("Room"));

    game.Click("Bt_Close");
    game.Pass(0.5f);
    game.Click("Bt_JoinRoom");
    game.Pass(1);
    ExpectEscapeAsksToQuitOver(eUIWnd::UI_Lan_RoomList, "the room list");
    EXPECT_TRUE(CNetworkLobbyManager::Instance()->Discovery()->IsDiscovering()) << "the list still looks";
}

TEST_F(LanWindows, LeavingTheLobbyTakesItsManagerAndScene) {
    game.Click("Bt_Exit");
    game.Pass(0.5f);
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Lan_Main));
    EXPECT_EQ(CNetworkLobbyManager::Instance(), nullptr);
    EXPECT_FALSE(engine::Scenes::IsLoaded("Lobby"));
}

}  // namespace
}  // namespace LAN

namespace LAN {
namespace {

class TripForTwo : public GameTest {
protected:
    TripForTwo() { game.ArriveHome(); }
    ~TripForTwo() override { CNetworkLobbyManager::State() = {}; }
};

// The note of the board at home for the orchard asks whether to go alone or with a friend: Escape closes it. The lobby
// behind it takes no Escape: the key asks to quit, and the lobby stays open until its own button leaves it.
TEST_F(TripForTwo, EscapeClosesTheQuestionButAsksToQuitOverTheLobby) {
    engine::Scenes::FindNode("Orchard")->Get<CFSMFunction_OpenUI_LAN>()->Trigger(0);
    game.Pass(0.5f);
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_NetworkMode));
    EXPECT_TRUE(game.Sees(Tr(101629)));
    game.Press(engine::Key::Escape);
    game.Pass(0.5f);
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_NetworkMode));

    engine::Scenes::FindNode("Orchard")->Get<CFSMFunction_OpenUI_LAN>()->Trigger(0);
    game.Pass(0.5f);
    game.Click("Bt_LAN");
    game.Pass(0.5f);
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Lan_Main));
    game.Screenshot("lan/trip_for_two");
    game.Press(engine::Key::Escape);
    game.Pass(0.5f);
    EXPECT_TRUE(IsWndVisible(eUIWnd::UI_Game_TipsWnd));
    EXPECT_TRUE(IsWndVisible(eUIWnd::UI_Lan_Main));
    EXPECT_TRUE(engine::Scenes::IsLoaded("Lobby"));

    game.Click("Widget_OpenEffect/Bt_No");
    game.Pass(0.5f);
    game.Click("Bt_Exit");
    game.Pass(0.5f);
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Lan_Main));
    EXPECT_FALSE(engine::Scenes::IsLoaded("Lobby"));
}

// Each note of the board at home opens the card of its place; in Chinese and in English the card's words are whole,
// under its picture and inside the card, at no smaller a size than the game's texts ever take.
TEST_F(TripForTwo, EveryPlaceCardHoldsItsWordsUnderItsPicture) {
    game.ResizeScreen(1280, 720);
    const engine::Node* pBoard = engine::Scenes::FindNode("GoTogether");
    ASSERT_NE(pBoard, nullptr);
    int nCards = 0;
    for (const LanguageEnum eLanguage : {LanguageEnum::ChineseSimplified, LanguageEnum::English}) {
        CLanguageMgr::Instance().ChangeLanguage(eLanguage);
        for (const engine::Node* pNote : pBoard->Children()) {
            auto* pAsk = pNote->Get<CFSMFunction_OpenUI_LAN>();
            if (!pAsk) continue;
            const std::string szCard = pNote->Name() + (eLanguage == LanguageEnum::English ? "_en" : "_cn");
            pAsk->Trigger(0);
            game.Pass(0.5f);
            game.Click("Bt_LAN");
            game.Pass(0.5f);
            ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Lan_Main)) << szCard;
            engine::Node& card = *FindWnd(eUIWnd::UI_Lan_Main)->GetRootNode();
            const engine::Node* pDesc = card.Find("Lb_Desc");
            const engine::Node* pPicture = card.Find("Img_Scene");
            const engine::Node* pFrame = card.Find("Widget_OpenEffect");
            ASSERT_TRUE(pDesc && pPicture && pFrame) << szCard;
            const engine::Text& desc = *pDesc->Get<engine::Text>();
            EXPECT_EQ(desc.GetText(), Tr(pAsk->m_nDescID)) << szCard;
            EXPECT_FALSE(desc.Overflows()) << szCard << ": the words leave their place at " << desc.DrawnFontSize();
            const engine::Rect words = pDesc->FindRect()->WorldRect();
            const engine::Rect picture = pPicture->FindRect()->WorldRect();
            const engine::Rect frame = pFrame->FindRect()->WorldRect();
            EXPECT_FALSE(words.Overlaps(picture)) << szCard << ": the words meet the picture";
            EXPECT_TRUE(frame.Contains(words.min) && frame.Contains(words.max))
                << szCard << ": the words leave the card";
            ExpectTextsFit(card);
            game.Screenshot("lan/place_card_" + szCard);
            game.Click("Bt_Exit");
            game.Pass(0.5f);
            ASSERT_FALSE(IsWndVisible(eUIWnd::UI_Lan_Main)) << szCard;
            ++nCards;
        }
    }
    EXPECT_GE(nCards, 10);
    CLanguageMgr::Instance().ChangeLanguage(LanguageEnum::ChineseSimplified);
}

}  // namespace
}  // namespace LAN

namespace LAN {
namespace {

/// A room list of this machine, and a second discovery that answers as another host would.
class RoomList : public LanWindows {
protected:
    RoomList() {
        engine::Settings::Shared().Override(engine::kBroadcastAddressSetting, "127.255.255.255");
        CNetworkLobbyManager& lobby = *CNetworkLobbyManager::Instance();
        lobby.Discovery()->serverBroadcastListenPort = FreeUdpPorts(1).front();
        // A server alone, whose own discovery answers: the list's own client is not yet connected.
        EXPECT_TRUE(lobby.StartServer());
    }
    /// Until the host's room is listed under that name, by default the one it sends.
    void OpenList(const std::string& szListed = {}) {
        // The list's discovery is the manager's own, so the host answers from a second one.
        engine::Node& other = engine::Node::Create("OtherHost");
        CNetworkDiscovery& mine = *CNetworkLobbyManager::Instance()->Discovery();
        pHost = &other.Add<CNetworkDiscovery>([&](CNetworkDiscovery& discovery) {
            discovery.secretHandshake = mine.secretHandshake;
            discovery.serverBroadcastListenPort = mine.serverBroadcastListenPort;
            discovery.transport = CNetworkLobbyManager::Instance()->ActiveTransport();
        });
        pHost->SetBoardcastData(szRoom, nScene, 1, szVersion);
        pHost->AdvertiseServer();
        game.Click("Bt_JoinRoom");
        game.Step();
        EXPECT_TRUE(IsWndVisible(eUIWnd::UI_Lan_RoomList));
        EXPECT_TRUE(pHost->IsAdvertising());
        game.StepUntil([&] { return game.Sees((szListed.empty() ? szRoom : szListed).substr(0, 20)); }, 5);
    }
    void CloseList() {
        game.Click("Bt_Close");
        game.Pass(0.5f);
        pHost->StopDiscovery();
        pHost->GetNode().Destroy();
        game.Step();
    }

    std::string szRoom = "房间 0042";
    int nScene = 190;
    std::string szVersion = CPlatformUtil::GetBuildVersionName();
    CNetworkDiscovery* pHost = nullptr;
};

// The host's game names a new room from a number in its own player's language; each machine says such a name in its
// own. A name that only looks like one stays as it came.
TEST_F(RoomList, ARoomNamedFromANumberIsListedInThisPlayersLanguage) {
    struct sCase {
        std::string szSent;
        std::string szListed;
    };
    CLanguageMgr::Instance().ChangeLanguage(LanguageEnum::English);
    for (const sCase& test :
         {sCase{"房间9231", "Room 9231"}, sCase{"房間0042", "Room 0042"}, sCase{"Room 7315", "Room 7315"},
          sCase{"房间92a1", "房间92a1"}, sCase{"房间92310", "房间92310"}, sCase{"Ahe's room", "Ahe's room"}}) {
        szRoom = test.szSent;
        OpenList(test.szListed);
        EXPECT_TRUE(game.Sees(test.szListed)) << test.szSent;
        if (test.szListed != test.szSent) EXPECT_FALSE(game.Sees(test.szSent)) << test.szSent;
        if (test.szSent == "房间9231") game.Screenshot("lan/room_named_in_english");
        CloseList();
    }
    CLanguageMgr::Instance().ChangeLanguage(LanguageEnum::ChineseTraditional);
    szRoom = "Room 7315";
    OpenList("房間7315");
    CloseList();
    CLanguageMgr::Instance().ChangeLanguage(LanguageEnum::ChineseSimplified);
}

TEST_F(RoomList, AHostIsListedOnceAndItsRoomOfAnotherVersionOrPlaceIsRefused) {
    struct sCase {
        const char* szWhy;
        int nScene;
        std::string szVersion;
        int nTip;
        const char* szLog;
    };
    // The refusals are read at the smallest screen, in the longest of the languages.
    game.ResizeScreen(1280, 720);
    CLanguageMgr::Instance().ChangeLanguage(LanguageEnum::English);
    for (const sCase& test : {sCase{"another version", 190, "0.9.1", 2993, "its host runs another version"},
                              sCase{"another place", 110, "", 2992, "it goes to another place"}}) {
        nScene = test.nScene;
        szVersion = test.szVersion.empty() ? CPlatformUtil::GetBuildVersionName() : test.szVersion;
        OpenList();
        game.Pass(3);
        const auto* pList =
            FindWnd(eUIWnd::UI_Lan_RoomList)->GetRootNode()->Find("ScrollList_Room")->Get<CScrollList>();
        EXPECT_EQ(pList->ItemCount(), 1) << test.szWhy << ": one host, however often it answers";
        game.Click(game.Labelled(szRoom));
        game.Step(2);
        EXPECT_TRUE(IsWndVisible(eUIWnd::UI_Lan_RoomList)) << test.szWhy;
        EXPECT_FALSE(CNetworkLobbyManager::Instance()->IsClientActive()) << test.szWhy;
        // A room for another place names the place it goes to.
        const std::string szTip =
            test.nTip == 2992 ? Tr(2994, FindConfig<sSceneConfig>(test.nScene)->Name()) : Tr(test.nTip);
        EXPECT_TRUE(game.Sees(szTip)) << test.szWhy;
        EXPECT_EQ(CountLogLines("could not join the room " + szRoom + ": " + test.szLog), 1) << test.szWhy;
        game.Screenshot(std::string("lan/room_refused_for_") +
                        (test.nTip == 2992 ? "another_place" : "another_version"));
        game.Pass(3.5f);
        EXPECT_TRUE(game.Sees(szTip)) << test.szWhy << ": still there to be read";
        game.Click("Bt_Close");
        game.Pass(3);
        pHost->StopDiscovery();
        pHost->GetNode().Destroy();
        game.Step();
    }
    CLanguageMgr::Instance().ChangeLanguage(LanguageEnum::ChineseSimplified);
}

// A newcomer's friend opened the list before any room was made: it used to say that it was looking, for ever.
TEST_F(RoomList, WithNoRoomAboutItSaysSoAfterAWhileKeepsLookingAndItsCloseButtonGoesBack) {
    game.Click("Bt_JoinRoom");
    game.Pass(1);
    EXPECT_TRUE(game.Sees(Tr(9153)));
    game.Pass(CUI_Lan_RoomList::kNoRoomSeconds);
    EXPECT_FALSE(game.Sees(Tr(9153)));
    EXPECT_TRUE(game.Sees(Tr(9164)));
    EXPECT_TRUE(CNetworkLobbyManager::Instance()->Discovery()->IsDiscovering()) << "it still looks";
    game.Screenshot("lan/room_list_none");

    game.Click("Bt_Close");
    game.Step(2);
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Lan_RoomList));
    EXPECT_TRUE(IsWndVisible(eUIWnd::UI_Lan_Main));
    EXPECT_FALSE(CNetworkLobbyManager::Instance()->Discovery()->IsDiscovering());
}

TEST_F(RoomList, NamesFromTheOtherMachineAreShownAsTheyStandAndCut) {
    szRoom = std::string("[b]") + std::string(300, 'x');
    OpenList();
    const engine::Node& name = game.Labelled("[b]xxx");
    const std::string& shown = name.Get<engine::Text>()->GetText();
    EXPECT_EQ(shown.size(), 256u);
    EXPECT_EQ(shown.substr(0, 3), "[b]") << "markup is shown, not obeyed";
}

}  // namespace
}  // namespace LAN

namespace LAN {
namespace {

class LoadingCover : public GameTest {};

TEST_F(LoadingCover, HoldsWhileAnyLockIsHeldAndFadesAfterTheLast) {
    game.ArriveHome();
    CUI_Lan_Loading::SubLock();
    CUI_Lan_Loading::SubLock();
    game.Step(2);
    EXPECT_TRUE(IsWndVisible(eUIWnd::UI_Lan_Loading));
    EXPECT_FALSE(Events::Vote(eMSG::Vote_NotBlockInput));
    CUI_Lan_Loading::UnSubLock();
    game.Pass(2);
    EXPECT_TRUE(IsWndVisible(eUIWnd::UI_Lan_Loading)) << "one lock is still held";
    CUI_Lan_Loading::UnSubLock();
    CUI_Lan_Loading::UnSubLock();
    EXPECT_EQ(CUI_Lan_Loading::LockCount(), 0) << "never below none";
    EXPECT_TRUE(Events::Vote(eMSG::Vote_NotBlockInput)) << "input is free while the cover fades";
    game.Pass(0.5f);
    EXPECT_TRUE(IsWndVisible(eUIWnd::UI_Lan_Loading));
    game.Pass(1);
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Lan_Loading));
}

}  // namespace
}  // namespace LAN
