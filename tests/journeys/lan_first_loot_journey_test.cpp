#include <ostream>
#include <string>

#include "engine/scene/node.h"
#include "items/containers/container_kind.h"
#include "items/containers/container_system.h"
#include "lan/player/main_character.h"
#include "support/game/bag.h"
#include "support/game/game_test.h"
#include "support/game/ids.h"
#include "support/game/lan_lobby.h"
#include "support/game/lan_players.h"
#include "support/two_machines.h"

namespace {

using LanPlayers::Own;

/// The creature that two newcomers fight first in a place, and what it always leaves each of them.
struct sFirstKill {
    const char* szPlace;
    LanLobby::sPlace place;
    /// The creature, by its path in the place.
    const char* szFoe;
    int nSureLoot;
};

void PrintTo(const sFirstKill& row, std::ostream* pOut) {
    *pOut << row.szPlace;
}

const sFirstKill kFirstKills[] = {
    {"BoarWood", {LanLobby::kBoarWood, 191, "scene_boar_wood"}, "EastWood/HaoZhu", kRawMeat},
    {"FlowerMarsh", {LanLobby::kFlowerMarsh, 196, "scene_flower_marsh"}, "Roots/Kaishu", kRawMeat},
};

/// Two friends on their first day, bare-handed, who beat the first creature of a shared place together.
class LanFirstLoot : public LanTripTest, public testing::WithParamInterface<sFirstKill> {
protected:
    static int InTheBag(int nItem) {
        return Systems().containerSystem->GetMaterialNumInContainer(kPlayer, eContainerTypeEnum::Bag, nItem);
    }
    static bool Fallen() { return Own().GetNode().Get<LAN::CLanMainCharacter>()->IsDead(); }
    /// Once both have arrived: the two fight the place's first creature, and this machine's player looks in its bag.
    static void Play(Game& game) {
        const sFirstKill& row = GetParam();
        const int nBefore = InTheBag(row.nSureLoot);
        const engine::Node& foe = LanPlayers::InThePlace(row.szFoe);
        LanPlayers::FightWithFists(game, foe, Fallen);
        ASSERT_TRUE(LanPlayers::IsDown(foe)) << "the first creature of the place still stands";
        // Whoever struck the last blow, each machine's player takes something of it.
        game.StepUntil([&] { return InTheBag(row.nSureLoot) > nBefore; }, 5);
        EXPECT_GT(InTheBag(row.nSureLoot), nBefore) << "this machine's player took nothing of the kill";
        OpenInTheBag(game, kPlayer, "Tab_Food", row.nSureLoot);
        game.Screenshot(std::string("lan/first_loot/") + row.szPlace);
        CloseTheBag(game);
    }
};

// The place's first creature goes down, and the bag of each player holds something of it, shown in the bag's window.
TEST_P(LanFirstLoot, EachOfTwoFriendsTakesSomethingOfTheFirstCreatureTheyBeat) {
    limitSeconds = 300;
    Game& host = SetOutTogether(GetParam().place, [&](Game& client) {
        Play(client);
        client.Pass(1);
    });
    Play(host);
    StepUntilTheClientEnds(host);
}

INSTANTIATE_TEST_SUITE_P(AtEachPlace, LanFirstLoot, testing::ValuesIn(kFirstKills),
                         [](const testing::TestParamInfo<sFirstKill>& info) { return info.param.szPlace; });

}  // namespace
