#include "core/game_system.h"
#include "data/config_loader.h"
#include "data/language_mgr.h"
#include "data/tables/scene_config.h"
#include "engine/base/preferences.h"
#include "engine/net/discovery.h"
#include "engine/net/transport.h"
#include "engine/scene/scenes.h"
#include "engine/scene/time.h"
#include "items/containers/container_kind.h"
#include "items/containers/container_system.h"
#include "items/materials/material.h"
#include "items/materials/material_system.h"
#include "lan/combat/fight_obj.h"
#include "lan/lobby/network_discovery.h"
#include "lan/network_lobby_manager.h"
#include "lan/player/main_character.h"
#include "lan/scene/fsm_part.h"
#include "support/game/game_test.h"
#include "support/game/ids.h"
#include "support/game/lan_lobby.h"
#include "support/game/walking.h"
#include "support/two_machines.h"
#include "ui/ui_mgr.h"
#include "ui/widgets/scroll_list.h"
#include "world/game_scene_mgr.h"

namespace {

using LAN::CLanMainCharacter;
using LAN::CNetworkLobbyManager;

constexpr const char* kSharedPlaceScene = "scene_orchard";
constexpr const char* kHomeScene = "scene_bihusuo";
/// The state of a player's scene machine once the player has fallen.
constexpr int kDeadState = 2;

/// Two friends who meet in the lobby and set out for the orchard, and how their trip ends.
class LanTrip : public TwoMachines {
protected:
    void OpenLobby(Game& game) { LanLobby::OpenTheLobby(game, Port(0), Port(1), BroadcastAddress()); }
    void SetOutAsFriend(Game& client) {
        OpenLobby(client);
        LanLobby::JoinARoomFor(client, kSharedPlace);
        StandInThePlace(client);
    }
    void SetOutAsHost(Game& host) {
        OpenLobby(host);
        LanLobby::CreateARoomAndSetOut(host);
        StandInThePlace(host);
    }
    static void StandInThePlace(Game& game) {
        game.StepUntil(
            [] {
                return engine::Scenes::IsLoaded(kSharedPlaceScene) && LAN::IsClientReady() &&
                       CLanMainCharacter::listPlayers().size() == 2 && CLanMainCharacter::localPlayer() &&
                       !IsWndVisible(eUIWnd::UI_Lan_Loading);
            },
            60);
    }
    /// Something found on the way, in this machine's player's bag.
    static void FindLoot() {
        CMaterial& item = *Systems().materialSystem->CreateMaterial(kRawMeat, 2, true);
        Systems().containerSystem->AddMaterialToContainer(kPlayer, eContainerTypeEnum::Bag, item.UID(), true);
    }
    static int LootInBag() {
        return Systems().containerSystem->GetMaterialNumInContainer(kPlayer, eContainerTypeEnum::Bag, kRawMeat);
    }
    /// This machine's player falls.
    static void Fall(Game& game) {
        LAN::CLanFightObj& fight = *CLanMainCharacter::localPlayer()->fightObj;
        fight.AddHP(-fight.GetCurHP(), false);
        game.StepUntil([] { return CLanMainCharacter::localPlayer()->GetNode().Get<CLanMainCharacter>()->IsDead(); },
                       10);
    }
    /// Home again, in a game started over from this machine's save.
    static void ArriveHomeAgain(Game& game) {
        game.StepUntil(
            [] {
                return engine::Scenes::IsLoaded(kHomeScene) && !engine::Scenes::IsLoaded(kSharedPlaceScene) &&
                       IsWndVisible(eUIWnd::UI_Game_Input_MainCharacter) && !IsWndVisible(eUIWnd::UI_Common_Loading);
            },
            90);
    }
};

TEST_F(LanTrip, BothFallAndTheHostSavesForBothWhoComeHomeWithTheirLoot) {
    limitSeconds = 300;
    Client([&] {
        Game client(Seed());
        SetOutAsFriend(client);
        const int nBefore = LootInBag();
        FindLoot();
        Fall(client);
        EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Lan_Dead)) << "only the host is asked";
        client.Screenshot("lan/trip_fallen");
        ArriveHomeAgain(client);
        EXPECT_EQ(LootInBag(), nBefore + 2) << "the friend's own save kept the loot";
        client.Screenshot("lan/trip_home");
    });
    Game host(Seed());
    SetOutAsHost(host);
    const int nBefore = LootInBag();
    FindLoot();
    // The friend falls first; the window waits for the host's player too.
    LAN::CLanEntity* pFriend = nullptr;
    for (const auto& pPlayer : CLanMainCharacter::listPlayers()) {
        if (pPlayer.Get() != CLanMainCharacter::localPlayer()) pFriend = pPlayer.Get();
    }
    ASSERT_NE(pFriend, nullptr);
    host.StepUntil([&] { return pFriend->FSMPart->GetCurrentStateID() == kDeadState; }, 60);
    host.Step(10);
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Lan_Dead));
    Fall(host);
    host.StepUntil([] { return IsWndVisible(eUIWnd::UI_Lan_Dead); }, 10);
    host.Pass(1);
    host.Screenshot("lan/trip_dead");
    host.Click("Bt_Save");
    ArriveHomeAgain(host);
    EXPECT_EQ(LootInBag(), nBefore + 2) << "the host's own save kept its loot";
    host.Screenshot("lan/trip_home");
    StepUntilTheClientEnds(host);
}

TEST_F(LanTrip, APulledConnectionBringsTheHostHomeWithTheTipsAndItsSaveWhole) {
    limitSeconds = 300;
    Client([&] {
        Game client(Seed());
        SetOutAsFriend(client);
        // Until the host pulls the plug.
        for (;;) client.Step();
    });
    Game host(Seed());
    SetOutAsHost(host);
    const int nBefore = LootInBag();
    FindLoot();
    host.Pass(1);
    KillClient();
    ArriveHomeAgain(host);
    host.Pass(1);
    EXPECT_TRUE(host.Sees(Tr(4200)));
    EXPECT_TRUE(host.Sees(Tr(4201)));
    host.Screenshot("lan/trip_pulled");
    EXPECT_EQ(LootInBag(), nBefore) << "nothing of the trip was saved, and the save from before it loads whole";
}

TEST_F(LanTrip, AJoinThatNobodyAnswersFailsAfterThirtySecondsWhileTheRoomWindowPausesTheGame) {
    limitSeconds = 240;
    Client([&] {
        Game client(Seed());
        OpenLobby(client);
        // The host's machine is in its lobby, but has made no room.
        client.Click("IF_IP");
        client.Type(HostAddress());
        client.Click("Bt_IP");
        client.StepUntil([] { return IsWndVisible(eUIWnd::UI_Lan_Room); }, 5);
        EXPECT_TRUE(client.IsShown("Panel_Connecting"));
        EXPECT_EQ(engine::Time::Scale(), 0) << "the room window pauses the game";
        client.Pass(25);
        EXPECT_FALSE(client.IsShown("Panel_Fail"));
        client.StepUntil([&] { return client.IsShown("Panel_Fail"); }, 10);
        EXPECT_FALSE(client.IsShown("Panel_Connecting"));
        EXPECT_EQ(engine::Time::Scale(), 0);
        client.Screenshot("lan/join_failed");
        client.Click("Bt_Close");
        client.Pass(1);
    });
    Game host(Seed());
    OpenLobby(host);
    StepUntilTheClientEnds(host);
}

}  // namespace
