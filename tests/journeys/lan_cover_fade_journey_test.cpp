#include "engine/render/sprite_renderer.h"
#include "engine/scene/node.h"
#include "lan/entities/lan_entity.h"
#include "support/game/game_test.h"
#include "support/game/lan_lobby.h"
#include "support/game/lan_players.h"
#include "support/game/walking.h"
#include "support/two_machines.h"

namespace {

/// Behind the orchard's farmhouse, by the middle of its back wall, where the house hides a player whole.
constexpr engine::Vec2 kBehindTheHouse{16, 21.1f};

/// In the farmyard west of the house's front, where the house and whoever stands behind it are in view.
constexpr engine::Vec2 kInTheFarmyard{12.5f, 16};

/// How much of the farmhouse is drawn now, on this machine.
float HouseAlpha() {
    return LanPlayers::InThePlace("House").GetInChildren<engine::SpriteRenderer>()->GetColor().a;
}

class LanCoverFade : public LanTripTest {};

// A playtest saw a player who fought behind the orchard's farmhouse hidden under its roof: on both machines the house
// fades while a player stands behind it, as scenery does over Ahe in the game alone.
TEST_F(LanCoverFade, TheFarmhouseFadesOnBothMachinesWhileAPlayerStandsBehindIt) {
    limitSeconds = 300;
    Game& host = SetOutTogether(LanLobby::kOrchardPlace, [&](Game& client) {
        EXPECT_EQ(HouseAlpha(), 1) << "the house as it stands before anyone is behind it";
        WalkRoundWithKeys(client, LanPlayers::Own().GetNode(), kBehindTheHouse, {.fReach = 0.4f});
        client.Pass(0.5f);
        EXPECT_LT(HouseAlpha(), 0.75f) << "the house over the client's own character";
        client.Screenshot("lan/cover_fade/behind_the_farmhouse");
        TellTheHost("behind");
        client.Pass(6 * Slowness());
    });
    WalkRoundWithKeys(host, LanPlayers::Own().GetNode(), kInTheFarmyard, {.fReach = 0.4f});
    host.StepUntil([] { return HostHeard("behind"); }, 120 * Slowness());
    host.Pass(0.5f);
    EXPECT_LT(HouseAlpha(), 0.75f) << "the house over the friend's character";
    host.Screenshot("lan/cover_fade/behind_the_farmhouse");
    StepUntilTheClientEnds(host);
}

}  // namespace
