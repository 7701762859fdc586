#include <net/if.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "data/config_loader.h"
#include "data/language_mgr.h"
#include "data/tables/scene_config.h"
#include "engine/net/transport.h"
#include "lan/lan_texts.h"
#include "lan/lobby/network_discovery.h"
#include "lan/network_lobby_manager.h"
#include "lan/ui/lan_endings.h"
#include "lan/ui/lan_windows.h"
#include "support/game/game_test.h"
#include "support/game/lan_lobby.h"
#include "support/game/tutorials.h"
#include "support/log_watch.h"
#include "support/peer_process.h"
#include "support/temp_folder.h"
#include "support/two_machines.h"
#include "ui/ui_mgr.h"

namespace {

/// Two machines on a network of the test's own, whose one link is a cable to nowhere: pulling it takes the network
/// down for both, as a cable pulled from the switch would, without touching the network of the machine that runs the
/// test. The lobby broadcasts to each local network that is up, as a player's game does.
///
/// The test's own program never leaves its network, so that the tests that run after it in the same program still
/// have theirs: it starts this test again as a process of its own, which makes the network and plays the host there,
/// and whose client, started from it, plays on the same network.
class UnpluggedNetwork : public LanTripTest {
protected:
    static constexpr const char* kCable = "cable";
    static constexpr const char* kLoopback = "lo";
    /// Set in the process that plays the host on the network of its own.
    static constexpr const char* kOwnNetworkVariable = "SHELTER_OWN_NETWORK";
    static constexpr const char* kMakeTheNetwork =
        "{ ip link set lo up && ip link add cable type veth peer name cable-end && "
        "ip addr add 10.77.0.1/24 broadcast 10.77.0.255 dev cable && ip link set cable-end up; } >/dev/null 2>&1";

    static bool OnANetworkOfOurOwn() { return std::getenv(kOwnNetworkVariable) != nullptr; }

    /// Whether a network of one's own may be made here, tried in a child that ends with it: not without the right to,
    /// without iproute2, or where the machines stand in two namespaces already.
    static bool CanMakeANetworkOfOurOwn() {
        if (std::getenv("SHELTER_CLIENT_NETNS")) return false;
        std::fflush(stdout);
        std::fflush(stderr);
        const pid_t child = fork();
        if (child < 0) return false;
        if (child == 0) {
            // Only system calls here: the test's program may have other threads.
            if (unshare(CLONE_NEWNET) != 0) _exit(1);
            execl("/bin/sh", "sh", "-c", kMakeTheNetwork, static_cast<char*>(nullptr));
            _exit(1);
        }
        int status = 0;
        if (waitpid(child, &status, 0) != child) return false;
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

    /// In the process that plays the host, before the client starts, so that the client plays on the same network.
    static bool MakeANetworkOfOurOwn() {
        if (unshare(CLONE_NEWNET) != 0) return false;
        return std::system(kMakeTheNetwork) == 0 && PlugTheCable(true);
    }

    /// Plays this test again as a process of its own on a network of its own, and fails when that process does.
    void PlayOnANetworkOfItsOwn() const {
        const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
        const TempFolder scratch;
        PeerProcess host(PeerProcess::Options{
            .args = {fmt::format("--gtest_filter={}.{}", test.test_suite_name(), test.name()), "--gtest_color=no"},
            .environment = {fmt::format("{}=1", kOwnNetworkVariable), "GTEST_TOTAL_SHARDS=1", "GTEST_SHARD_INDEX=0"},
            .output = scratch.Path() / "host.log",
        });
        const auto deadline = PeerProcess::Clock::now() + std::chrono::duration_cast<PeerProcess::Clock::duration>(
                                                              std::chrono::duration<float>(limitSeconds * Slowness()));
        const bool bEnded = host.EndBy(deadline);
        const bool bLog = std::getenv("SHELTER_TEST_LOG") != nullptr;
        if (!bEnded) {
            ADD_FAILURE() << "the game on a network of its own did not end in time. What it printed:\n"
                          << host.Output(bLog ? 1'000'000 : 200);
        } else if (host.Failure()) {
            ADD_FAILURE() << "the game on a network of its own " << *host.Failure() << ". What it printed:\n"
                          << host.Output(bLog ? 1'000'000 : 200);
        } else if (bLog) {
            std::fprintf(stderr, "What the game on a network of its own printed:\n%s\n",
                         host.Output(1'000'000).c_str());
        }
    }
    /// Whether the link of that name is up, as either machine sees it.
    static bool LinkIsUp(const char* szLink) {
        const int nSocket = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        if (nSocket < 0) return false;
        ifreq request{};
        std::strncpy(request.ifr_name, szLink, IFNAMSIZ - 1);
        const bool bUp = ioctl(nSocket, SIOCGIFFLAGS, &request) == 0 && (request.ifr_flags & IFF_UP) != 0;
        close(nSocket);
        return bUp;
    }
    /// Puts the link of that name up or down; true when the system let it.
    static bool SetLink(const char* szLink, bool bUp) {
        const int nSocket = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        if (nSocket < 0) return false;
        ifreq request{};
        std::strncpy(request.ifr_name, szLink, IFNAMSIZ - 1);
        bool bDone = ioctl(nSocket, SIOCGIFFLAGS, &request) == 0;
        if (bDone) {
            if (bUp) {
                request.ifr_flags = static_cast<short>(request.ifr_flags | IFF_UP);
            } else {
                request.ifr_flags = static_cast<short>(request.ifr_flags & ~IFF_UP);
            }
            bDone = ioctl(nSocket, SIOCSIFFLAGS, &request) == 0;
        }
        close(nSocket);
        return bDone;
    }
    /// Puts the cable's link up or down: what the games send to the network goes nowhere without it.
    static bool PlugTheCable(bool bIn) { return SetLink(kCable, bIn); }
    /// The same, for two games that are joined: the system hands one game's packets for the host's address on the
    /// cable to the other by the loopback of their network, which goes with the cable.
    static bool PlugTheCableBetweenThem(bool bIn) { return SetLink(kLoopback, bIn) && PlugTheCable(bIn); }
    static bool TheCableBetweenThemIsIn() { return LinkIsUp(kLoopback) && LinkIsUp(kCable); }
    void OpenLobbyOnEveryNetwork(Game& game) const {
        LanLobby::OpenTheLobby(game, Port(0), Port(1), "", LanLobby::kOrchard, true);
    }
    /// Where a network of the test's own cannot be made, the test cannot be played.
    static bool CannotPlayHere() {
        return ThisMachine() == "host" && !OnANetworkOfOurOwn() && !CanMakeANetworkOfOurOwn();
    }
    /// Whether this process plays the test: the host of the test's program plays it again on a network of its own
    /// instead, and the host there makes that network before anything else.
    bool PlaysHere() const {
        if (ThisMachine() != "host") return true;
        if (!OnANetworkOfOurOwn()) {
            PlayOnANetworkOfItsOwn();
            return false;
        }
        if (MakeANetworkOfOurOwn()) return true;
        ADD_FAILURE() << "the network of the test's own could not be made";
        return false;
    }
    /// Until the other player has gone quiet and this one is told so, and how long that took on the clock on the wall.
    static float SecondsUntilToldTheOtherIsNotAnswering(Game& game) {
        const auto pulled = std::chrono::steady_clock::now();
        game.StepUntil([&] { return game.Sees(Tr(LAN::kTextNotAnswering)); }, 5);
        return std::chrono::duration<float>(std::chrono::steady_clock::now() - pulled).count();
    }
    static int PlayersInTheRoom() { return LAN::CNetworkLobbyManager::Instance()->RoomPlayersPresent(); }
};

// With the cable out, a friend who looks for rooms used to log an error every second. The network being down is no
// fault of the game: the log says so once, the list keeps looking and says what it always says, and once the cable is
// back the log says so once more and the room is found.
TEST_F(UnpluggedNetwork, AFriendWhoLooksForRoomsWithTheCableOutIsToldByTheListAloneAndFindsTheRoomOnceItIsBack) {
    limitSeconds = 180;
    if (CannotPlayHere()) GTEST_SKIP() << "no network of the test's own here";
    if (!PlaysHere()) return;
    Client([&] {
        Game client(Seed());
        OpenLobbyOnEveryNetwork(client);
        ASSERT_TRUE(PlugTheCable(false));
        client.Click("Bt_JoinRoom");
        client.Pass(1);
        EXPECT_TRUE(client.Sees(Tr(LAN::kTextLooking)));
        client.Pass(LAN::CUI_Lan_RoomList::kNoRoomSeconds);
        EXPECT_TRUE(client.Sees(Tr(LAN::kTextNoRoomFound))) << "the window's own words for a network without rooms";
        EXPECT_TRUE(LAN::CNetworkLobbyManager::Instance()->Discovery()->IsDiscovering()) << "it keeps looking";
        EXPECT_EQ(CountLogLines("The local network cannot be reached"), 1);
        EXPECT_EQ(CountLogLines("Cannot send a discovery datagram"), 0);
        client.Screenshot("lan/room_list_unplugged");

        ASSERT_TRUE(PlugTheCable(true));
        LanLobby::WaitForARoom(client);
        EXPECT_EQ(CountLogLines("The local network can be reached again"), 1);
        EXPECT_EQ(CountLogLines("The local network cannot be reached"), 1);
        client.Screenshot("lan/room_list_plugged_in");
    });
    Game host(Seed());
    OpenLobbyOnEveryNetwork(host);
    host.Click("Bt_CreateRoom");
    host.StepUntil([] { return LAN::CNetworkLobbyManager::Instance()->Discovery()->IsAdvertising(); }, 60);
    host.Pass(1);
    host.Screenshot("lan/room_list_unplugged_room");
    StepUntilTheClientEnds(host);
}

// In the room before setting out, a pulled cable used to show nothing on either machine until the room's time-out
// let the friend go, some ten seconds on. Each is now told within a second or two that the other machine is not
// answering, in the words of a trip; the friend keeps the slot meanwhile, and the word goes when the cable is back.
// Left out, the room lets the friend go as it always did: the host's second slot is free, and the friend is back home
// and told that the connection was lost.
TEST_F(UnpluggedNetwork, InTheRoomBothAreToldAtOnceThatTheOtherIsNotAnsweringUntilTheCableIsBackOrTheFriendIsLetGo) {
    limitSeconds = 240;
    if (CannotPlayHere()) GTEST_SKIP() << "no network of the test's own here";
    if (!PlaysHere()) return;
    // On the clock on the wall: how soon each is told, and how long the cable stays out the first time, which gives
    // the friend the time to be told and is well short of the room's time-out.
    constexpr float kToldWithin = 2.5f;
    constexpr auto kOutFor = std::chrono::seconds(4);
    Client([&] {
        Game client(Seed());
        OpenLobbyOnEveryNetwork(client);
        SkipTutorials();
        client.Click("Bt_JoinRoom");
        LanLobby::WaitForARoom(client);
        client.Click(client.Labelled(FindConfig<sSceneConfig>(kSharedPlace)->szStringName));
        client.StepUntil([&] { return client.IsShown("Bt_Ready"); }, 60);
        TellTheHost("in the room");

        client.StepUntil([] { return !TheCableBetweenThemIsIn(); }, 60);
        EXPECT_LE(SecondsUntilToldTheOtherIsNotAnswering(client), kToldWithin * Slowness());
        EXPECT_EQ(PlayersInTheRoom(), 2) << "the room still shows the host";
        EXPECT_TRUE(client.IsShown("Bt_Ready"));
        client.Pass(0.5f);
        client.Screenshot("lan/room/host_not_answering");

        client.StepUntil(TheCableBetweenThemIsIn, 30);
        client.StepUntil([&] { return !client.Sees(Tr(LAN::kTextNotAnswering)); }, kToldWithin);
        EXPECT_EQ(PlayersInTheRoom(), 2);
        TellTheHost("answering again");

        client.StepUntil([] { return !TheCableBetweenThemIsIn(); }, 30);
        client.StepUntil([&] { return client.Sees(Tr(LAN::kTextConnectionLost)); }, 20);
        EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Lan_Room)) << "back where the lobby was opened from";
        EXPECT_FALSE(client.Sees(Tr(LAN::kTextNotAnswering))) << "the word goes with the room";
        client.Screenshot("lan/room/host_let_go");
    });
    Game host(Seed());
    OpenLobbyOnEveryNetwork(host);
    SkipTutorials();
    host.Click("Bt_CreateRoom");
    host.StepUntil([] { return HostHeard("in the room") && PlayersInTheRoom() == 2; }, 120);
    host.Pass(1);
    EXPECT_FALSE(host.Sees(Tr(LAN::kTextNotAnswering))) << "not while the friend answers";

    ASSERT_TRUE(PlugTheCableBetweenThem(false));
    const auto pulled = std::chrono::steady_clock::now();
    EXPECT_LE(SecondsUntilToldTheOtherIsNotAnswering(host), kToldWithin * Slowness());
    EXPECT_EQ(PlayersInTheRoom(), 2) << "the friend keeps the slot until the room's time-out";
    host.Pass(0.5f);
    host.Screenshot("lan/room/friend_not_answering");
    host.StepUntil([&] { return std::chrono::steady_clock::now() - pulled >= kOutFor; });
    ASSERT_TRUE(host.Sees(Tr(LAN::kTextNotAnswering))) << "the word stays while the cable is out";

    ASSERT_TRUE(PlugTheCableBetweenThem(true));
    host.StepUntil([&] { return !host.Sees(Tr(LAN::kTextNotAnswering)); }, kToldWithin);
    EXPECT_EQ(PlayersInTheRoom(), 2);
    host.StepUntil([] { return HostHeard("answering again"); });

    ASSERT_TRUE(PlugTheCableBetweenThem(false));
    const float fTimeOut = LAN::CNetworkLobbyManager::Instance()->ActiveTransport()->timeoutSeconds;
    const float fLetGo = host.StepUntil([] { return PlayersInTheRoom() == 1; }, 2 * fTimeOut);
    EXPECT_GT(fLetGo, 0.8f * fTimeOut) << "the room's own time-out";
    EXPECT_FALSE(host.Sees(Tr(LAN::kTextNotAnswering))) << "the word goes with the friend";
    EXPECT_TRUE(host.Sees(Tr(LAN::kTextWaitingForFriend))) << "the second slot is free again";
    host.Pass(0.5f);
    host.Screenshot("lan/room/friend_let_go");
    ASSERT_TRUE(PlugTheCableBetweenThem(true));
    StepUntilTheClientEnds(host);
}

}  // namespace
