#include <net/if.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "data/language_mgr.h"
#include "lan/lan_texts.h"
#include "lan/lobby/network_discovery.h"
#include "lan/network_lobby_manager.h"
#include "lan/ui/lan_windows.h"
#include "support/game/game_test.h"
#include "support/game/lan_lobby.h"
#include "support/log_watch.h"
#include "support/two_machines.h"

namespace {

/// Two machines on a network of the test's own, whose one link is a cable to nowhere: pulling it takes the network
/// down for both, as a cable pulled from the switch would, without touching the network of the machine that runs the
/// test. The lobby broadcasts to each local network that is up, as a player's game does.
class UnpluggedNetwork : public LanTripTest {
protected:
    static constexpr const char* kCable = "cable";

    /// On the host, before the client starts, so that the client plays on the same network. False where no network of
    /// one's own may be made: without the right to, without iproute2, or where the machines stand in two namespaces.
    static bool MakeANetworkOfOurOwn() {
        if (std::getenv("SHELTER_CLIENT_NETNS")) return false;
        if (unshare(CLONE_NEWNET) != 0) return false;
        const int nMade = std::system(
            "{ ip link set lo up && ip link add cable type veth peer name cable-end && "
            "ip addr add 10.77.0.1/24 broadcast 10.77.0.255 dev cable && ip link set cable-end up; } 2>/dev/null");
        return nMade == 0 && PlugTheCable(true);
    }
    /// Puts the cable's link up or down; true when the system let it.
    static bool PlugTheCable(bool bIn) {
        const int nSocket = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        if (nSocket < 0) return false;
        ifreq request{};
        std::strncpy(request.ifr_name, kCable, IFNAMSIZ - 1);
        bool bDone = ioctl(nSocket, SIOCGIFFLAGS, &request) == 0;
        if (bDone) {
            if (bIn) {
                request.ifr_flags = static_cast<short>(request.ifr_flags | IFF_UP);
            } else {
                request.ifr_flags = static_cast<short>(request.ifr_flags & ~IFF_UP);
            }
            bDone = ioctl(nSocket, SIOCSIFFLAGS, &request) == 0;
        }
        close(nSocket);
        return bDone;
    }
    void OpenLobbyOnEveryNetwork(Game& game) const {
        LanLobby::OpenTheLobby(game, Port(0), Port(1), "", LanLobby::kOrchard, true);
    }
};

// With the cable out, a friend who looks for rooms used to log an error every second. The network being down is no
// fault of the game: the log says so once, the list keeps looking and says what it always says, and once the cable is
// back the log says so once more and the room is found.
TEST_F(UnpluggedNetwork, AFriendWhoLooksForRoomsWithTheCableOutIsToldByTheListAloneAndFindsTheRoomOnceItIsBack) {
    if (ThisMachine() == "host" && !MakeANetworkOfOurOwn()) GTEST_SKIP() << "no network of the test's own here";
    limitSeconds = 180;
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

}  // namespace
