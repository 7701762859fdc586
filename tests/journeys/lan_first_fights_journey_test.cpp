#include <algorithm>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>

#include <glm/geometric.hpp>

#include "engine/navigation/navigation.h"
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
    std::string_view szNote;
    int nPlace;
    const char* szScene;
    /// The creature, by its name in the place.
    const char* szFoe;
};

void PrintTo(const sFirstFight& row, std::ostream* pOut) {
    *pOut << row.szPlace;
}

const sFirstFight kFirstFights[] = {
    {"Orchard", LanLobby::kOrchard, kSharedPlace, kSharedPlaceScene, "LieGou"},
    {"BoarWood", LanLobby::kBoarWood, 191, "scene_boar_wood", "HaoZhu"},
    {"SpiderCave", LanLobby::kSpiderCave, 192, "scene_spider_cave", "Xiaozhizhu_West"},
    {"ScorpionWaste", LanLobby::kScorpionWaste, 193, "scene_scorpion_waste", "XiangWeiXie_East"},
    {"Workshop", LanLobby::kWorkshop, 194, "scene_workshop", "ShanDianQuan"},
    {"SulphurPit", LanLobby::kSulphurPit, 195, "scene_sulphur_pit", "HuoYan"},
    {"FlowerMarsh", LanLobby::kFlowerMarsh, 196, "scene_flower_marsh", "Kaishu"},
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
    /// Walks this machine's player with the arrow keys along the way that the ground leads to the foe, until it is
    /// within `fNear` of it; the foe moves on while the player walks, so the way is found again after each bend.
    static void WalkUpTo(Game& game, float fNear) {
        const engine::Node& me = Own().GetNode();
        const auto Near = [&] {
            return FoeDown() || Fallen() ||
                   glm::distance(engine::Vec2(me.Position()), engine::Vec2(Foe().Position())) < fNear;
        };
        for (int nLeg = 0; nLeg < 12 && !Near(); ++nLeg) {
            const engine::Vec2 v2It(Foe().Position());
            const engine::Vec2 v2Me(me.Position());
            const engine::Path way =
                engine::Navigation::FindPath(v2Me, engine::Navigation::NearestPoint(v2It, 2).value_or(v2It));
            const auto pBend = std::ranges::find_if(
                way.corners, [&](engine::Vec2 v2Corner) { return glm::distance(v2Corner, v2Me) > 0.5f; });
            const engine::Vec2 v2Bend = pBend != way.corners.end() ? *pBend : v2It;
            int nSteps = 0;
            try {
                WalkRoundWithKeys(game, me, v2Bend, {.fReach = 0.3f, .stop = [&] { return ++nSteps > 40 || Near(); }});
            } catch (const std::exception&) {
                // Something stood in the way, or the foe came at the player: the next leg is found afresh.
                game.Pass(0.2f);
            }
        }
    }
    /// Up to the foe and at it with bare fists by the attack stick, until it is down or this player has fallen.
    static void FightIt(Game& game) {
        for (int nTry = 0; nTry < 150 && !FoeDown() && !Fallen(); ++nTry) {
            WalkUpTo(game, 1.0f);
            if (!FoeDown() && !Fallen()) StrikeWithStick(game, Own().GetNode(), Foe(), 0.2f);
        }
        game.StepUntil([] { return FoeDown() || Fallen(); }, 10);
    }
    void Play(Game& game, bool bHost) {
        const sFirstFight& row = GetParam();
        if (bHost) {
            SetOutAsHost(game, row.szNote, row.szScene);
        } else {
            SetOutAsFriend(game, row.szNote, row.nPlace, row.szScene);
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
