/*
 * Checks how the Steam client and SteamTransport behave when Steam is not running: queries give
 * empty or zero answers, no lobby callback fires, and neither hosting nor joining becomes active.
 */
#include "engine/net/steam.h"

#include "engine/net/network_manager.h"
#include "engine/net/transport.h"
#include "support/engine_test.h"

namespace engine {
namespace {

using testing::IsEmpty;

class Steam : public EngineTest {};

TEST_F(Steam, TheClientSaysThatSteamIsNotRunningAndKnowsNoFriendOrLobby) {
    SteamClient& steam = SteamClient::Shared();
    int changes = 0;
    steam.OnLobbyDataChanged().Add([&](SteamId) { ++changes; });

    steam.RefreshLobbyData(76561197960265728u);
    Step(3);

    EXPECT_FALSE(steam.IsRunning());
    EXPECT_THAT(steam.Friends(), IsEmpty());
    EXPECT_EQ(steam.LobbyOwner(76561197960265728u), 0u);
    EXPECT_EQ(steam.LobbyData(76561197960265728u, "sceneId"), "");
    EXPECT_EQ(changes, 0);
}

TEST_F(Steam, TheTransportBySteamIdRefusesToHostOrToJoinAndNothingRuns) {
    Node& node = Node::Create("Network");
    node.Add<SteamTransport>();
    auto& manager = node.Add<NetworkManager>();
    // Announced before the first attempt, so that the logged error is expected when it comes.
    ExpectErrorLine("Steam is not running");

    manager.StartHost();
    Step(2);
    EXPECT_FALSE(manager.IsServerActive());
    EXPECT_FALSE(manager.IsClientActive());

    manager.networkAddress = "76561197960265729";
    manager.StartClient();
    Step(2);
    EXPECT_FALSE(manager.IsClientActive());
    // One line from StartHost and one from StartClient: each refused attempt reports itself.
    EXPECT_EQ(CountLogLines("Steam is not running"), 2);
}

}  // namespace
}  // namespace engine
