#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "core/game_config.h"
#include "core/game_system.h"
#include "data/language_mgr.h"
#include "engine/base/preferences.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "items/containers/container_kind.h"
#include "items/containers/container_system.h"
#include "lan/combat/fight_obj.h"
#include "lan/entities/lan_entity.h"
#include "lan/network_lobby_manager.h"
#include "lan/player/main_character.h"
#include "lan/scene/fsm_part.h"
#include "lan/ui/lan_endings.h"
#include "online/launch_scene.h"
#include "support/game/bag.h"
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
using namespace LAN;  // the texts of a trip's end

/// Two friends on their first day, bare-handed, who go the README's way: each reads the note of the orchard on the
/// board from inside the yard, the friend finds the host's room in the list and is ready, and the host sets out.
/// There each searches a crate of the farm's store, both beat the orchard's hunting dog with their fists, the friend
/// then falls to the bull of the west rows and is told so, and the host takes the way home for both.
class LanWayIn : public TwoMachines {
protected:
    struct sWay {
        /// From the way in up to this player's crate of the store, by the lane through the farm's fence.
        std::initializer_list<engine::Vec2> listToTheCrate;
        const char* szCrate;
        /// Back out of the farm to the lane, on the way to the hunting dog.
        std::initializer_list<engine::Vec2> listOut;
    };
    static constexpr sWay kHostsWay = {
        {{15.2f, 4.0f}, {15.2f, 14.2f}, {13.2f, 14.6f}}, "StoreWest", {{15.2f, 14.2f}, {15.2f, 4.0f}, {20.5f, 3.2f}}};
    static constexpr sWay kFriendsWay = {
        {{16.8f, 4.0f}, {16.8f, 14.2f}, {18.8f, 14.6f}}, "StoreEast", {{16.8f, 14.2f}, {16.8f, 4.0f}, {21.5f, 3.2f}}};

    /// From the yard's board into the orchard, with what the crate held in the bag and the hunting dog beaten; the
    /// player still stands. Gives what the bag held of the loot once the crate was searched.
    int SetOutSearchAndWinTheFirstFight(Game& game, bool bHost) const {
        LanLobby::OpenTheLobbyFromTheYard(game, Port(0), Port(1), BroadcastAddress(), LanLobby::kOrchard);
        SkipTutorials();
        if (bHost) {
            LanLobby::CreateARoomAndSetOut(game);
        } else {
            LanLobby::JoinARoomFor(game, kSharedPlace);
        }
        LanLobby::ArriveTogether(game, kSharedPlaceScene);
        game.Screenshot("lan/way_in_arrived");
        const sWay& way = bHost ? kHostsWay : kFriendsWay;
        const int nBefore = LootInBag();
        LanPlayers::Work(game, way.listToTheCrate, std::string(way.szCrate) + "/Search");
        game.StepUntil([&] { return LootInBag() > nBefore; }, 5);
        const int nLooted = LootInBag();
        for (const engine::Vec2& v2To : way.listOut) WalkRoundWithKeys(game, Me(), v2To, {.fReach = 0.3f});
        LanPlayers::FightWithFists(game, Hound(), Fallen);
        EXPECT_FALSE(Fallen()) << "this machine's player fell to the first creature of the orchard";
        EXPECT_TRUE(HoundDown());
        game.Screenshot("lan/way_in_won");
        return nLooted;
    }
    /// Home again, in a game started over from this machine's own save; the title never shows on the way.
    static void ArriveHomeAgain(Game& game) {
        bool bTitleShown = false;
        bool bShot = false;
        game.StepUntil(
            [&] {
                for (const CLaunchScene* pLaunch : engine::Scenes::FindAll<CLaunchScene>()) {
                    bTitleShown = bTitleShown || (pLaunch->pTitle && pLaunch->pTitle->IsActiveInHierarchy());
                    if (!std::exchange(bShot, true)) game.Screenshot("lan/way_in_on_the_way_home");
                }
                return engine::Scenes::IsLoaded(kHomeScene) && !engine::Scenes::IsLoaded(kSharedPlaceScene) &&
                       IsWndVisible(eUIWnd::UI_Game_Input_MainCharacter) && !IsWndVisible(eUIWnd::UI_Common_Loading);
            },
            90);
        EXPECT_FALSE(bTitleShown) << "the way home from a trip for two showed the title screen";
    }
    static const engine::Node& Me() { return Own().GetNode(); }
    static bool Fallen() { return Me().Get<CLanMainCharacter>()->IsDead(); }
    static int LootInBag() {
        return Systems().containerSystem->GetMaterialNumInContainer(kPlayer, eContainerTypeEnum::Bag,
                                                                    LanLobby::kOrchardLoot);
    }
    static int Falls() { return engine::Preferences::Shared().GetInt(DPlayerPrefs::DEAD_COUNT, 0); }
    static engine::Node& Hound() { return InThePlace("Hound/LieGou"); }
    static bool HoundDown() { return LanPlayers::IsDown(Hound()); }
    /// What the crate held, as the player sees it at home: in the bag's window, where it opens the item's detail.
    static void SeeTheLootInTheBag(Game& game) {
        OpenInTheBag(game, kPlayer, "Tab_Food", LanLobby::kOrchardLoot);
        game.Screenshot("lan/way_in_home_bag");
        CloseTheBag(game);
    }
    /// Over to the mutant bull of the west rows, one blow of the fists at it, and then standing its ground while it
    /// gores, until this player falls. Hit points grow back once a fight is over, so only when the bull has left off
    /// for a while does the player go at it again.
    static void FallToTheBull(Game& game) {
        const engine::Node& bull = InThePlace("BianYiNiu");
        const auto GoAtTheBull = [&] {
            WalkUpToWithKeys(game, Me(), bull, 1.0f, Fallen);
            if (!Fallen()) StrikeWithStick(game, Me(), bull, 0.3f);
            return true;
        };
        LanPlayers::StandUntilFallen(game, GoAtTheBull, Fallen);
    }
    static CLanEntity& Friend() { return LanPlayers::Other(); }
};

TEST_F(LanWayIn, FromTheYardsBoardTwoBareHandedFriendsWinAFightOneFallsAndIsToldAndBothComeHomeWithTheirLoot) {
    limitSeconds = 500;
    Client([&] {
        Game client(Seed());
        const int nLooted = SetOutSearchAndWinTheFirstFight(client, false);
        ASSERT_GT(nLooted, 0);
        const int nFallsBefore = Falls();
        FallToTheBull(client);
        ASSERT_TRUE(Fallen());
        // The fallen friend is told why the controls have gone, and that the host plays on.
        client.StepUntil([&] { return client.Sees(Tr(kTextFriendPlaysOn)); }, 2);
        EXPECT_TRUE(client.Sees(Tr(kTextYouAreDown)));
        EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_TipsWnd)) << "a word that asks nothing, under Yes and No";
        client.Screenshot("lan/way_in_fallen");
        // The host packs up by the signpost: this machine saves its own player and goes home.
        ArriveHomeAgain(client);
        client.Pass(1);
        EXPECT_TRUE(client.Sees(Tr(kTextFriendEndedTheTripSaved)))
            << "home, the friend is told that the host ended the trip and that it was saved";
        EXPECT_EQ(LootInBag(), nLooted) << "the friend's own save kept what the crate held";
        EXPECT_EQ(Falls(), nFallsBefore + 1) << "and the fall";
        client.Screenshot("lan/way_in_home");
        SeeTheLootInTheBag(client);
    });
    Game host(Seed());
    const int nLooted = SetOutSearchAndWinTheFirstFight(host, true);
    ASSERT_GT(nLooted, 0);
    // The host plays on until the friend is down, and then takes both home.
    host.StepUntil([] { return Friend().FSMPart->GetCurrentStateID() == LanPlayers::kDeadState; }, 150);
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Lan_Dead)) << "the host still stands: nobody is asked what to do";
    const engine::Vec3 v3Post = InThePlace("Signpost").Position();
    LanPlayers::Work(host, {{v3Post.x - 1.2f, v3Post.y + 0.8f}, {v3Post.x, v3Post.y + 0.8f}}, "Signpost/WayHome");
    ArriveHomeAgain(host);
    host.Pass(1);
    EXPECT_TRUE(host.Sees(Tr(kTextTripSaved)));
    EXPECT_EQ(LootInBag(), nLooted) << "the host's own save kept what the crate held";
    host.Screenshot("lan/way_in_home");
    SeeTheLootInTheBag(host);
    StepUntilTheClientEnds(host);
}

}  // namespace
