#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "core/client_global.h"
#include "data/config_loader.h"
#include "data/language_mgr.h"
#include "data/tables/scene_config.h"
#include "engine/input/input.h"
#include "engine/net/transport.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "lan/lan_texts.h"
#include "lan/network_lobby_manager.h"
#include "support/game/game_test.h"
#include "support/game/ids.h"
#include "support/game/lan_lobby.h"
#include "support/game/tutorials.h"
#include "support/log_watch.h"
#include "support/two_machines.h"
#include "ui/ui_mgr.h"

namespace {

using engine::TransportEvent;

/// The first text on the screen that is a room's name made from a number in that form, such as "Room 9231".
std::optional<std::string> NumberedRoomSeen(const Game& game, const std::string& szForm) {
    const std::regex pattern(szForm + "[0-9]{4}");
    for (const std::string& szText : game.Texts()) {
        if (std::regex_match(szText, pattern)) return szText;
    }
    return std::nullopt;
}

bool Ended(const std::vector<TransportEvent>& listEvent) {
    return !listEvent.empty() && (listEvent.back().kind == TransportEvent::Kind::Disconnected ||
                                  listEvent.back().kind == TransportEvent::Kind::TimedOut);
}

class LanRoom : public LanTripTest {
protected:
    /// The host's side of a room: the lobby opened from the board, past its tutorials, and a room created.
    void CreateARoom(Game& host) const {
        OpenLobby(host);
        SkipTutorials();
        host.Click("Bt_CreateRoom");
    }
    /// The friend leaves the room and its machine takes a few frames to say so.
    static void LeaveTheRoom(Game& client) {
        LAN::CNetworkLobbyManager::Instance()->StopClient(false);
        client.Step(5);
    }
    /// Escape in the room: the quit question comes over it, says what is true at home, and No takes it away.
    static void AskToQuitAndStay(Game& game, const char* szShot) {
        game.Press(engine::Key::Escape);
        game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_TipsWnd); }, 2);
        game.Step(2);
        EXPECT_TRUE(game.Sees(Tr(kTextQuitQuestion)));
        EXPECT_FALSE(game.Sees(Tr(kTextQuitQuestionTogether))) << "nothing has set out, so a trip has gained nothing";
        game.Screenshot(szShot);
        game.Click("Bt_No");
        game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Game_TipsWnd); }, 2);
        EXPECT_TRUE(IsWndVisible(eUIWnd::UI_Lan_Room));
    }
    /// Each machine's room marks its own player's row, and only that one.
    static void ExpectOwnRow(Game& game, int nOwnSlot) {
        for (const int nSlot : {1, 2}) {
            EXPECT_TRUE(game.Sees(Tr(LAN::kTextSlotName, nSlot))) << nSlot;
            EXPECT_EQ(game.Sees(Tr(LAN::kTextOwnSlotName, Tr(LAN::kTextSlotName, nSlot))), nSlot == nOwnSlot) << nSlot;
        }
    }
};

// Something on the friend's network reaches the host's room first and never says a word: a game that hung on its
// way in, or a port scanner. The room keeps the guest slot free of it, lets it go after the lobby's time-out, and the
// friend who comes next joins and sets out.
TEST_F(LanRoom, ASilentPeerIsLetGoAfterTheLobbysTimeOutAndTheFriendJoinsAndSetsOut) {
    limitSeconds = 300;
    Client([&] {
        Game client(Seed());
        OpenLobby(client);
        SkipTutorials();
        // The room is up once it is listed.
        client.Click("Bt_JoinRoom");
        const std::string szPlace = FindConfig<sSceneConfig>(kSharedPlace)->szStringName;
        client.StepUntil([&] { return client.Sees(szPlace); }, 120);
        const float fTimeOut = LAN::CNetworkLobbyManager::Instance()->ActiveTransport()->timeoutSeconds;
        auto& silent = engine::Node::Create("Silent").Add<engine::EnetTransport>([&](engine::EnetTransport& t) {
            t.port = Port(0);
            t.timeoutSeconds = fTimeOut;
        });
        ASSERT_TRUE(silent.StartClient(HostAddress()));
        std::vector<TransportEvent> listEvent;
        client.StepUntil(
            [&] {
                silent.Poll(listEvent);
                return !listEvent.empty();
            },
            10);
        ASSERT_EQ(listEvent.front().kind, TransportEvent::Kind::Connected);
        const float fHeld = client.StepUntil(
            [&] {
                silent.Poll(listEvent);
                return Ended(listEvent);
            },
            3 * fTimeOut);
        EXPECT_EQ(listEvent.back().kind, TransportEvent::Kind::Disconnected) << "the host said goodbye";
        EXPECT_GT(fHeld, 0.9f * fTimeOut) << "it had the lobby's time to speak";
        silent.Shutdown();

        client.Click(client.Labelled(szPlace));
        client.StepUntil([&] { return client.IsShown("Bt_Ready"); }, 60);
        ExpectOwnRow(client, 2);
        client.Screenshot("lan/room/friend_in_the_room");
        client.Click("Bt_Ready");
        LanLobby::ArriveTogether(client, kSharedPlaceScene);
        client.Screenshot("lan/room/silent_peer_then_friend");
        client.Pass(3 * Slowness());
        LeaveTheRoom(client);
    });
    Game host(Seed());
    CreateARoom(host);
    // The silent peer comes and goes; the room shows the host alone all the while.
    host.StepUntil([] { return CountLogLines("was not ready within") == 1; }, 120);
    EXPECT_EQ(LAN::CNetworkLobbyManager::Instance()->RoomPlayersPresent(), 1);
    host.Screenshot("lan/room/silent_peer_gone");
    host.StepUntil([&] { return host.IsShown("Bt_Confirm"); }, 120);
    EXPECT_EQ(LAN::CNetworkLobbyManager::Instance()->RoomPlayersPresent(), 2);
    ExpectOwnRow(host, 1);
    host.Screenshot("lan/room/friend_in_the_room");
    host.Click("Bt_Confirm");
    LanLobby::ArriveTogether(host, kSharedPlaceScene);
    host.Screenshot("lan/room/silent_peer_then_friend");
    StepUntilTheClientEnds(host);
}

// The host plays in Chinese, the friend in English: the room that the host's game named from a number is listed and
// shown to the friend in English, and stays Chinese on the host's screen.
TEST_F(LanRoom, ARoomNamedFromANumberIsNamedInEachPlayersOwnLanguage) {
    limitSeconds = 240;
    Client([&] {
        Game client(Seed());
        CLanguageMgr::Instance().ChangeLanguage(LanguageEnum::English);
        OpenLobby(client);
        SkipTutorials();
        client.Click("Bt_JoinRoom");
        client.StepUntil([&] { return NumberedRoomSeen(client, "Room ").has_value(); }, 120);
        const std::string szName = *NumberedRoomSeen(client, "Room ");
        EXPECT_FALSE(NumberedRoomSeen(client, "房间")) << "no name in the host's language";
        client.Screenshot("lan/room/named_in_english_list");
        client.Click(client.Labelled(szName));
        client.StepUntil([&] { return client.IsShown("Bt_Ready"); }, 60);
        EXPECT_TRUE(client.Sees(szName)) << "the room's title says it the same";
        EXPECT_FALSE(NumberedRoomSeen(client, "房间"));
        client.Screenshot("lan/room/named_in_english_room");
        TellTheHost(szName);
        client.Pass(2);
        LeaveTheRoom(client);
    });
    Game host(Seed());
    CreateARoom(host);
    host.StepUntil([] { return LAN::CNetworkLobbyManager::Instance()->RoomPlayersPresent() == 2; }, 120);
    const std::optional<std::string> szName = NumberedRoomSeen(host, "房间");
    ASSERT_TRUE(szName) << "the host's room is named in the host's language";
    host.Screenshot("lan/room/named_in_chinese_room");
    // The same room, by its number.
    const std::string szInEnglish = "Room " + szName->substr(szName->size() - 4);
    host.StepUntil([&] { return HostHeard(szInEnglish); }, 60);
    EXPECT_EQ(NumberedRoomSeen(host, "房间"), szName);
    StepUntilTheClientEnds(host);
}

// A player goes alone to a place for two, and something on the network knocks at the game's port: it is turned
// away, and the player's game goes on where it is.
TEST_F(LanRoom, AStrangerTurnedAwayFromAGameAloneLeavesItGoingOn) {
    limitSeconds = 180;
    Game game(Seed());
    LanLobby::ReadTheNotice(game);
    LanLobby::GoAlone(game, Port(0), Port(1));
    auto& stranger = engine::Node::Create("Stranger").Add<engine::EnetTransport>([&](engine::EnetTransport& t) {
        t.port = Port(0);
    });
    ASSERT_TRUE(stranger.StartClient("127.0.0.1"));
    std::vector<TransportEvent> listEvent;
    game.StepUntil(
        [&] {
            stranger.Poll(listEvent);
            return Ended(listEvent);
        },
        30);
    EXPECT_EQ(listEvent.front().kind, TransportEvent::Kind::Connected);
    stranger.Shutdown();
    game.Pass(2);
    EXPECT_TRUE(LAN::IsClientReady());
    EXPECT_TRUE(engine::Scenes::IsLoaded(kSharedPlaceScene));
    EXPECT_FALSE(engine::Scenes::IsLoaded(kHomeScene));
    game.Screenshot("lan/room/stranger_turned_away");
}

// Before setting out both players still stand at home, where the save button is: Escape asks each to save first.
TEST_F(LanRoom, EscapeInTheRoomBeforeSettingOutAsksEachPlayerToSaveFirst) {
    limitSeconds = 240;
    Client([&] {
        Game client(Seed());
        OpenLobby(client);
        SkipTutorials();
        LanLobby::JoinARoomFor(client, kSharedPlace);
        client.Pass(1);
        AskToQuitAndStay(client, "lan/room_quit_question");
        TellTheHost("asked");
        // The friend closes the game from the room, which was no trip.
        client.Pass(1);
    });
    Game host(Seed());
    CreateARoom(host);
    host.StepUntil([&] { return host.IsShown("Bt_Confirm"); }, 120);
    host.Pass(1);
    AskToQuitAndStay(host, "lan/room_quit_question");
    while (!HostHeard("asked")) host.Step();
    StepUntilTheClientEnds(host);
    EXPECT_EQ(CountLogLines("has ended"), 0) << "nobody set out";
}

}  // namespace
