#include <ostream>
#include <string>
#include <string_view>

#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "lan/combat/fight_obj.h"
#include "lan/entities/lan_entity.h"
#include "lan/network_lobby_manager.h"
#include "lan/player/main_character.h"
#include "support/game/game_test.h"
#include "support/game/ids.h"
#include "support/game/lan_lobby.h"
#include "support/game/lan_players.h"
#include "support/game/walking.h"
#include "support/two_machines.h"

namespace {

using LanPlayers::Own;

/// The first creature that two players meet as they come into a shared place: the one that strikes nearest the way in.
struct sFirstFight {
    const char* szPlace;
    LanLobby::sPlace place;
    /// The creature, by its name in the place.
    const char* szFoe;
};

void PrintTo(const sFirstFight& row, std::ostream* pOut) {
    *pOut << row.szPlace;
}

const sFirstFight kFirstFights[] = {
    {"Orchard", {LanLobby::kOrchard, kSharedPlace, kSharedPlaceScene}, "LieGou"},
    {"BoarWood", {LanLobby::kBoarWood, 191, "scene_boar_wood"}, "HaoZhu"},
    {"SpiderCave", {LanLobby::kSpiderCave, 192, "scene_spider_cave"}, "Xiaozhizhu_West"},
    {"ScorpionWaste", {LanLobby::kScorpionWaste, 193, "scene_scorpion_waste"}, "XiangWeiXie_East"},
    {"Workshop", {LanLobby::kWorkshop, 194, "scene_workshop"}, "ShanDianQuan"},
    {"SulphurPit", {LanLobby::kSulphurPit, 195, "scene_sulphur_pit"}, "HuoYan"},
    {"FlowerMarsh", {LanLobby::kFlowerMarsh, 196, "scene_flower_marsh"}, "Kaishu"},
};

/// Two friends on their first day, bare-handed, who set out for a shared place and go together at the first creature
/// that they meet there.
class LanFirstFights : public LanTripTest, public testing::WithParamInterface<sFirstFight> {
protected:
    static engine::Node& Foe() { return LanPlayers::InThePlace(GetParam().szFoe); }
    /// Its bar, which the host sends to both machines, is empty.
    static bool FoeDown() {
        const auto* pFight = Foe().Get<LAN::CLanFightObj>();
        return pFight && pFight->GetCurHPPercent() <= 0;
    }
    static bool Fallen() { return Own().GetNode().Get<LAN::CLanMainCharacter>()->IsDead(); }
    /// Up to the foe and at it with bare fists by the attack stick, until it is down or this player has fallen.
    static void FightIt(Game& game) {
        for (int nTry = 0; nTry < 150 && !FoeDown() && !Fallen(); ++nTry) {
            WalkUpToWithKeys(game, Own().GetNode(), Foe(), 1.0f, [] { return FoeDown() || Fallen(); });
            if (!FoeDown() && !Fallen()) StrikeWithStick(game, Own().GetNode(), Foe(), 0.2f);
        }
        game.StepUntil([] { return FoeDown() || Fallen(); }, 10);
    }
    void Play(Game& game, bool bHost) {
        const sFirstFight& row = GetParam();
        if (bHost) {
            SetOutAsHost(game, row.place);
        } else {
            SetOutAsFriend(game, row.place);
        }
        FightIt(game);
        game.Pass(0.5f);
        game.Screenshot(std::string("lan/first_fights/") + row.szPlace);
        EXPECT_TRUE(FoeDown()) << "the first creature of the place still stands";
        EXPECT_FALSE(Fallen()) << "this machine's player fell in the first fight of the place";
    }
};

// Both players come in bare-handed on their first day and go for the place's first creature together: it goes down,
// and both still stand.
TEST_P(LanFirstFights, TwoBareHandedFriendsWinTheFirstFightOfThePlace) {
    limitSeconds = 300;
    Client([&] {
        Game client(Seed());
        Play(client, false);
        // The host's screen shows the end of the fight as well before the friend leaves.
        client.Pass(2);
        LAN::CNetworkLobbyManager::Instance()->StopClient(false);
        client.Step(5);
    });
    Game host(Seed());
    Play(host, true);
    StepUntilTheClientEnds(host);
}

INSTANTIATE_TEST_SUITE_P(AtEachPlace, LanFirstFights, testing::ValuesIn(kFirstFights),
                         [](const testing::TestParamInfo<sFirstFight>& info) { return info.param.szPlace; });

}  // namespace
