#include <string_view>

#include <glm/geometric.hpp>

#include "data/language_mgr.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "lan/combat/fight_obj.h"
#include "lan/entities/lan_entity.h"
#include "lan/network_lobby_manager.h"
#include "lan/player/main_character.h"
#include "lan/ui/lan_endings.h"
#include "support/game/game_test.h"
#include "support/game/ids.h"
#include "support/game/lan_lobby.h"
#include "support/game/lan_players.h"
#include "support/game/tutorials.h"
#include "support/game/walking.h"
#include "support/two_machines.h"
#include "ui/ui_mgr.h"

namespace {

using LanPlayers::InThePlace;
using LanPlayers::Own;

constexpr int kMarsh = 196;
constexpr std::string_view kMarshScene = "scene_flower_marsh";

/// Two friends on their first day, bare-handed, who go the README's way: each reads the note of the flower marsh on
/// the board from inside the yard, the friend finds the host's room in the list and is ready, and the host sets out.
class LanWayIn : public TwoMachines {
protected:
    void SetOut(Game& game, bool bHost) const {
        LanLobby::OpenTheLobbyFromTheYard(game, Port(0), Port(1), BroadcastAddress(), LanLobby::kFlowerMarsh);
        SkipTutorials();
        if (bHost) {
            LanLobby::CreateARoomAndSetOut(game);
        } else {
            LanLobby::JoinARoomFor(game, kMarsh);
        }
        LanLobby::ArriveTogether(game, kMarshScene);
    }
    /// Out and into the marsh, and at the giant mosquito with bare fists until it is down; the player still stands.
    void SetOutAndWinTheFirstFight(Game& game, bool bHost) const {
        SetOut(game, bHost);
        game.Screenshot("lan/way_in_arrived");
        FightTheMosquito(game);
        EXPECT_FALSE(Fallen()) << "this machine's player fell to the first creature of the marsh";
        EXPECT_TRUE(MosquitoDown());
        game.Screenshot("lan/way_in_won");
    }
    /// Home again, in a game started over from this machine's own save.
    static void ArriveHomeAgain(Game& game) {
        game.StepUntil(
            [] {
                return engine::Scenes::IsLoaded(kHomeScene) && !engine::Scenes::IsLoaded(kMarshScene) &&
                       IsWndVisible(eUIWnd::UI_Game_Input_MainCharacter) && !IsWndVisible(eUIWnd::UI_Common_Loading);
            },
            90);
    }
    static bool Fallen() { return Own().GetNode().Get<LAN::CLanMainCharacter>()->IsDead(); }
    static engine::Node& Mosquito() { return InThePlace("Water/JuWen"); }
    /// Its bar, which the host sends to both machines, is empty.
    static bool MosquitoDown() {
        const auto* pFight = Mosquito().Get<LAN::CLanFightObj>();
        return pFight && pFight->GetCurHPPercent() <= 0;
    }
    /// Up to the giant mosquito over the water with the arrow keys, and at it with bare fists by the attack stick,
    /// until it is down or this player has fallen.
    static void FightTheMosquito(Game& game) {
        const engine::Node& me = Own().GetNode();
        WalkRoundWithKeys(game, me, {17.6f, 3.6f}, {.fReach = 0.3f});
        for (int nTry = 0; nTry < 120 && !MosquitoDown() && !Fallen(); ++nTry) {
            const engine::Vec2 v2It(Mosquito().Position());
            const engine::Vec2 v2Me(me.Position());
            if (glm::distance(v2Me, v2It) > 1.0f) {
                int nSteps = 0;
                try {
                    WalkRoundWithKeys(game, me, v2It + glm::normalize(v2Me - v2It) * 0.8f,
                                      {.fReach = 0.3f, .stop = [&] { return ++nSteps > 6 || MosquitoDown(); }});
                } catch (const std::exception&) {
                    // It darted on while this player walked: the next swing closes in again.
                }
            }
            if (!MosquitoDown()) StrikeWithStick(game, me, Mosquito(), 0.2f);
        }
        game.StepUntil([] { return MosquitoDown() || Fallen(); }, 10);
    }
};

TEST_F(LanWayIn, FromTheYardsBoardTwoBareHandedFriendsWinTheirFirstFightInTheMarshAndSaveTheirTrip) {
    limitSeconds = 400;
    Client([&] {
        Game client(Seed());
        SetOutAndWinTheFirstFight(client, false);
        // The host packs up by the signpost: this machine saves its own player and goes home.
        ArriveHomeAgain(client);
        client.Pass(1);
        EXPECT_TRUE(client.Sees(Tr(LAN::kTextTripSaved))) << "home, the friend is told that the trip was saved";
        client.Screenshot("lan/way_in_home");
    });
    Game host(Seed());
    SetOutAndWinTheFirstFight(host, true);
    const engine::Vec3 v3Post = InThePlace("Signpost").Position();
    LanPlayers::Work(host, {{v3Post.x + 1.2f, v3Post.y + 0.8f}, {v3Post.x, v3Post.y + 0.8f}}, "Signpost/WayHome");
    // The way home ends the trip for both, so it asks first.
    host.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_TipsWnd); }, 2);
    host.Click("Bt_Yes");
    ArriveHomeAgain(host);
    host.Pass(1);
    EXPECT_TRUE(host.Sees(Tr(LAN::kTextTripSaved)));
    host.Screenshot("lan/way_in_home");
    StepUntilTheClientEnds(host);
}

}  // namespace
