#include "engine/net/steam.h"

#include "support/engine_test.h"

namespace engine {
namespace {

using testing::IsEmpty;

class Steam : public EngineTest {};

TEST_F(Steam, TheClientSaysThatSteamIsNotRunningAndKnowsNoFriendOrLobby) {
    ISteamClient& steam = ISteamClient::Shared();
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

}  // namespace
}  // namespace engine
