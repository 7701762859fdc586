#include <algorithm>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "core/timers.h"
#include "engine/base/object.h"
#include "engine/base/plane.h"
#include "engine/render/shapes.h"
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

/// A first fight of two friends, played on both machines.
class LanFirstFightTest : public LanTripTest {
protected:
    /// The friend plays on its machine and the host on this one; the host's screen shows the end of the fight as well
    /// before the friend leaves.
    void OnBothMachines(const std::function<void(Game&, bool)>& play) {
        limitSeconds = 300;
        Client([&] {
            Game client(Seed());
            play(client, false);
            client.Pass(2);
            LAN::CNetworkLobbyManager::Instance()->StopClient(false);
            client.Step(5);
        });
        Game host(Seed());
        play(host, true);
        StepUntilTheClientEnds(host);
    }
};

/// Two friends on their first day, bare-handed, who set out for a shared place and go together at the first creature
/// that they meet there.
class LanFirstFights : public LanFirstFightTest, public testing::WithParamInterface<sFirstFight> {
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
    OnBothMachines([&](Game& game, bool bHost) { Play(game, bHost); });
}

INSTANTIATE_TEST_SUITE_P(AtEachPlace, LanFirstFights, testing::ValuesIn(kFirstFights),
                         [](const testing::TestParamInfo<sFirstFight>& info) { return info.param.szPlace; });

/// Two friends on their first day, bare-handed, who come into the boar wood and do what a newcomer does: walk the path
/// from the way in to its end, and go at the first creature that they meet there. The porcupine king keeps to his
/// wallow the while: he is met only by going to him.
class LanBoarWoodWayIn : public LanFirstFightTest {
protected:
    static engine::Node& Porcupine() { return LanPlayers::InThePlace("EastWood/HaoZhu"); }
    static engine::Node& King() { return LanPlayers::InThePlace("HaoZhuWang"); }
    static bool PorcupineDown() {
        const auto* pFight = Porcupine().Get<LAN::CLanFightObj>();
        return pFight && pFight->GetCurHPPercent() <= 0;
    }
    static bool Fallen() { return Own().GetNode().Get<LAN::CLanMainCharacter>()->IsDead(); }
    /// The path's bends beyond where this player came in, to its end, as the ground draws it.
    static std::vector<engine::Vec2> ThePath() {
        const float fArrivedAt = Own().GetNode().Position().y;
        std::vector<engine::Vec2> list;
        for (const engine::Vec2& v2Bend : LanPlayers::InThePlace("Way").Get<engine::LineRenderer>()->Points()) {
            if (v2Bend.y > fArrivedAt) list.push_back(v2Bend);
        }
        return list;
    }
    /// Looks each frame at how near the king comes to this machine's player, and on the host, which runs his mind,
    /// whether he goes into a fight.
    struct sKingWatch : engine::Object, BaseCore::IFrameHandler {
        float fNearest = std::numeric_limits<float>::max();
        bool bFought = false;
        void OnFrameCallback(float /*fDt*/) override {
            fNearest = std::min(fNearest, engine::PlanarDistance(King().Position(), Own().GetNode().Position()));
            const auto* pFight = King().Get<LAN::CLanFightObj>();
            bFought = bFought || (pFight && pFight->IsFighting());
        }
    };
    void Play(Game& game, bool bHost) {
        const LanLobby::sPlace place{LanLobby::kBoarWood, 191, "scene_boar_wood"};
        if (bHost) {
            SetOutAsHost(game, place);
        } else {
            SetOutAsFriend(game, place);
        }
        sKingWatch watch;
        Frames::Sub(&watch);
        const auto stop = [] { return PorcupineDown() || Fallen(); };
        for (const engine::Vec2& v2Bend : ThePath()) {
            WalkRoundWithKeys(game, Own().GetNode(), v2Bend, {.fReach = 0.5f, .stop = stop});
        }
        for (int nTry = 0; nTry < 150 && !stop(); ++nTry) {
            WalkUpToWithKeys(game, Own().GetNode(), Porcupine(), 1.0f, stop);
            if (!stop()) StrikeWithStick(game, Own().GetNode(), Porcupine(), 0.2f);
        }
        game.StepUntil(stop, 10);
        game.Pass(0.5f);
        Frames::UnSub(&watch);
        game.Screenshot("lan/first_fights/BoarWoodAlongThePath");
        EXPECT_TRUE(PorcupineDown()) << "the porcupine at the end of the path still stands";
        EXPECT_FALSE(Fallen()) << "this machine's player fell on the way to the first fight of the boar wood";
        EXPECT_GT(watch.fNearest, kKingsReach) << "the porcupine king came out of his wallow to this machine's player";
        if (bHost) EXPECT_FALSE(watch.bFought) << "the porcupine king went into a fight";
    }
    /// Nearer than this, the king's quills reach.
    static constexpr float kKingsReach = 5;
};

TEST_F(LanBoarWoodWayIn, TwoBareHandedFriendsWalkThePathAndWinTheirFirstFightWithoutMeetingTheKing) {
    OnBothMachines([&](Game& game, bool bHost) { Play(game, bHost); });
}

}  // namespace
