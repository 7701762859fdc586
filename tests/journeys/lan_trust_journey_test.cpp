#include <cstdint>
#include <set>

#include "data/config_loader.h"
#include "data/language_mgr.h"
#include "data/tables/scene_config.h"
#include "engine/net/net_component.h"
#include "engine/scene/node.h"
#include "engine/scene/registry.h"
#include "engine/scene/schema.h"
#include "lan/combat/fight_data.h"
#include "lan/combat/fight_obj.h"
#include "lan/entities/lan_entity.h"
#include "lan/network_lobby_manager.h"
#include "lan/player/main_character.h"
#include "lan/scene/fsm_part.h"
#include "support/game/game_test.h"
#include "support/game/ids.h"
#include "support/game/lan_lobby.h"
#include "support/game/lan_players.h"
#include "support/game/walking.h"
#include "support/log_watch.h"
#include "support/two_machines.h"
#include "ui/ui_mgr.h"

namespace {

/// The row of the scene table of the boar wood, where the host of a room for another place goes.
constexpr int kBoarWoodScene = 191;

using LAN::CLanFSMPart;
using LAN::CLanMainCharacter;
using LAN::CNetworkLobbyManager;

/// A player's machine while the player stands.
constexpr int kStanding = 1;

/// What the host says of each trigger that it does not take from the friend.
constexpr const char* kRefused = "refused from";

class LanTrust : public LanTripTest {
protected:
    /// Opens the lobby, waits until the host's room is up, found as a neighbour would find it, and goes back to type
    /// its address.
    void TypeTheHostsAddressOnceItsRoomIsUp(Game& client) const {
        OpenLobby(client);
        client.Click("Bt_JoinRoom");
        LanLobby::WaitForARoom(client);
        client.Click("Bt_Close");
        client.StepUntil([] { return IsWndVisible(eUIWnd::UI_Lan_Main); }, 5);
        client.Click("IF_IP");
        client.Type(HostAddress());
        client.Click("Bt_IP");
    }
    static CLanFSMPart& MachineOf(engine::Node& node) { return *node.Get<CLanFSMPart>(); }
    static CLanFSMPart& Gate() { return MachineOf(LanPlayers::InThePlace("HenRun/Gate")); }
    /// Every number that leads out of any state of the machine.
    static std::set<int> TriggersOf(const CLanFSMPart& machine) {
        std::set<int> setParam;
        for (const LAN::CLanFSMState& state : machine.m_listState) {
            for (const auto& transition : state.listNextState) setParam.insert(transition.nParam);
        }
        return setParam;
    }
};

// The friend's machine turns hostile once both stand in the orchard: through the real way a command goes, it raises
// every number of the host's character's machine and of the barred gate's "as the scene", and those of the host's
// character in its own name too. On neither machine does the host fall or the gate open; the host names each refusal,
// and the friend's own lift of the bar still counts as its half.
TEST_F(LanTrust, AFriendWhoSpeaksForTheSceneNeitherFellsTheHostNorOpensTheBarredGateAlone) {
    limitSeconds = 300;
    Client([&] {
        Game client(Seed());
        SetOutAsFriend(client, LanLobby::kOrchard, kSharedPlace, kSharedPlaceScene);
        CLanFSMPart& hostsMachine = MachineOf(LanPlayers::Other().GetNode());
        ASSERT_EQ(hostsMachine.GetCurrentStateID(), kStanding);
        ASSERT_EQ(Gate().GetCurrentStateID(), 0);
        const std::uint32_t nOwn = CLanMainCharacter::nNetId();
        for (const int nParam : TriggersOf(hostsMachine)) {
            hostsMachine.Send(&CLanFSMPart::CmdTrigger, nParam, 0u);
            hostsMachine.Send(&CLanFSMPart::CmdTrigger, nParam, nOwn);
        }
        for (const int nParam : TriggersOf(Gate())) Gate().Send(&CLanFSMPart::CmdTrigger, nParam, 0u);
        client.Pass(2);
        EXPECT_EQ(hostsMachine.GetCurrentStateID(), kStanding) << "the host still stands here";
        EXPECT_EQ(Gate().GetCurrentStateID(), 0);
        EXPECT_TRUE(LanPlayers::InThePlace("HenRun/Gate/Shut").IsActiveSelf());
        // Its own half of the bar, as its operate point would lift it.
        for (const int nParam : TriggersOf(Gate())) Gate().Send(&CLanFSMPart::CmdTrigger, nParam, nOwn);
        client.StepUntil([&] { return !CNetworkLobbyManager::Instance()->IsClientConnected(); }, 120);
        EXPECT_EQ(Gate().GetCurrentStateID(), 0) << "the host never lifted its half";
    });

    Game host(Seed());
    SetOutAsHost(host, LanLobby::kOrchard, kSharedPlaceScene);
    CLanFSMPart& ownMachine = MachineOf(LanPlayers::Own().GetNode());
    const std::uint32_t nFriend = LanPlayers::Other().NetId();
    const auto nRefusals = static_cast<int>(2 * TriggersOf(ownMachine).size() + TriggersOf(Gate()).size());
    host.StepUntil([&] { return Gate().TriggerPlayers(1) == std::vector{nFriend}; }, 60);
    EXPECT_EQ(CountLogLines(kRefused), nRefusals) << "one line for each refusal";
    EXPECT_EQ(CountLogLines("another player's character"), 2 * static_cast<int>(TriggersOf(ownMachine).size()));
    EXPECT_EQ(CountLogLines("where every player must raise it"), static_cast<int>(TriggersOf(Gate()).size()));
    EXPECT_EQ(ownMachine.GetCurrentStateID(), kStanding) << "the host's character has not fallen";
    EXPECT_EQ(Gate().GetCurrentStateID(), 0) << "the gate waits for the host's half of the bar";
    EXPECT_TRUE(LanPlayers::InThePlace("HenRun/Gate/Shut").IsActiveSelf());
    host.Screenshot("lan/hostile_friend");
    CNetworkLobbyManager::Instance()->StopHost(false);
    StepUntilTheClientEnds(host);
}

/// The orchard's hound in its corner by the lane, and the pheasant in the long grass at the other end.
constexpr const char* kHound = "Hound/LieGou";
constexpr const char* kPheasant = "PheasantGrass/YeJi";

LAN::CLanEntity& Creature(const char* szPath) {
    return *LanPlayers::InThePlace(szPath).Get<LAN::CLanEntity>();
}

/// Sends the host, as this machine's character's own blow would go, a hit on one of the creature's hit areas.
void StrikeAsIfAtHand(const char* szPath, int nTimes) {
    LAN::CLanEntity& creature = Creature(szPath);
    const auto* pTrigger = creature.GetNode().GetInChildren<LAN::CLanFightHitTrigger>();
    ASSERT_NE(pTrigger, nullptr) << szPath;
    const LAN::sLanFightData blow{
        .eStrength = eFightStrength::Normal, .nATK = 20, .v3AttackPos = engine::Vec2(creature.GetNode().Position())};
    auto* pCharacter = LanPlayers::Own().GetNode().Get<CLanMainCharacter>();
    for (int i = 0; i < nTimes; ++i) {
        pCharacter->Send(&CLanMainCharacter::CmdAttack, creature.NetId(), pTrigger->GetNode().Name(), blow);
    }
}

// The friend's machine turns hostile at the far west end of the orchard: it says that its character struck the hound
// in the east corner, again and again, far beyond any weapon's reach, and then the pheasant, which is at hand. The host
// lets no blow on the hound land, says so in one line however many come, and lets the blow on the pheasant land.
TEST_F(LanTrust, AFriendWhoStrikesACreatureAcrossThePlaceLandsNothingThereAndIsLoggedOnce) {
    limitSeconds = 300;
    Client([&] {
        Game client(Seed());
        SetOutAsFriend(client, LanLobby::kOrchard, kSharedPlace, kSharedPlaceScene);
        const engine::Node& me = LanPlayers::Own().GetNode();
        for (const engine::Vec2& v2To : {engine::Vec2{11, 5.5f}, engine::Vec2{2.5f, 6}}) {
            WalkRoundWithKeys(client, me, v2To, {.fReach = 0.3f});
        }
        ASSERT_GT(glm::distance(engine::Vec2(me.Position()), engine::Vec2(Creature(kHound).GetNode().Position())),
                  LAN::CLanFightUnit::LongestReach() + LAN::CLanFightUnit::kReachSlack + 1);
        StrikeAsIfAtHand(kHound, 20);
        client.Pass(1);
        StrikeAsIfAtHand(kPheasant, 1);
        client.Pass(1);
        client.Screenshot("lan/hostile_friend_strikes_from_afar");
        TellTheHost("struck");
        client.StepUntil([&] { return !CNetworkLobbyManager::Instance()->IsClientConnected(); }, 120);
    });

    Game host(Seed());
    SetOutAsHost(host, LanLobby::kOrchard, kSharedPlaceScene);
    const int nHound = Creature(kHound).fightObj->GetCurHP();
    const int nPheasant = Creature(kPheasant).fightObj->GetCurHP();
    host.StepUntil([] { return HostHeard("struck"); }, 120);
    host.Pass(0.5f);
    EXPECT_EQ(Creature(kHound).fightObj->GetCurHP(), nHound) << "no blow from across the place lands";
    EXPECT_EQ(CountLogLines("beyond the reach of any blow"), 1) << "one line for twenty blows";
    EXPECT_LT(Creature(kPheasant).fightObj->GetCurHP(), nPheasant) << "the blow at hand lands";
    host.Screenshot("lan/hostile_friend_strikes_from_afar");
    CNetworkLobbyManager::Instance()->StopHost(false);
    StepUntilTheClientEnds(host);
}

/// A networked part that only the friend's build has: every class after it in the tables is numbered otherwise there.
class CPartOfAnotherBuild : public engine::NetComponent {
public:
    static void Describe(engine::Schema<CPartOfAnotherBuild>& schema) {
        schema.Inherit<engine::NetComponent>();
        schema.Command("CmdWave", &CPartOfAnotherBuild::CmdWave);
    }
    void CmdWave(int /*nHow*/) {}
};

// A friend whose game is of another build types the host's address, as the lobby lets it: the host's handshake tells
// it so at once, with the words that the room list uses for a room of another version, and the host's room stays its
// own.
TEST_F(LanTrust, AFriendOfAnotherBuildWhoTypesTheHostsAddressIsToldSoAndTheRoomStaysTheHostsAlone) {
    limitSeconds = 240;
    Client([&] {
        Game client(Seed());
        engine::Registry::Shared().Add<CPartOfAnotherBuild>();
        TypeTheHostsAddressOnceItsRoomIsUp(client);
        // "This room plays another version of the game."
        client.StepUntil([&] { return client.Sees(Tr(2993)); }, 10);
        EXPECT_TRUE(client.IsShown("Panel_Fail")) << "the room window gives up at once";
        EXPECT_EQ(CountLogLines("could not join the room"), 1);
        EXPECT_EQ(CountLogLines("its host runs another version"), 1) << "the log says why";
        EXPECT_FALSE(CNetworkLobbyManager::Instance()->IsClientActive());
        client.Screenshot("lan/another_build");
    });

    Game host(Seed());
    OpenLobby(host);
    host.Click("Bt_CreateRoom");
    host.StepUntil([&] { return IsWndVisible(eUIWnd::UI_Lan_Room); }, 10);
    StepUntilTheClientEnds(host);
    EXPECT_EQ(CNetworkLobbyManager::Instance()->RoomPlayers().size(), 1u);
    EXPECT_TRUE(host.Sees(Tr(9158))) << "the room still waits for a friend";
}

// A friend who types the address of a host whose room goes to another place than the one whose note the friend opened
// is told so with the words of the room list, which refuses such a room, and is back at the lobby's first window; the
// host's room stays its own.
TEST_F(LanTrust, AFriendWhoTypesTheAddressOfARoomForAnotherPlaceIsToldSoAndLeavesIt) {
    limitSeconds = 240;
    Client([&] {
        Game client(Seed());
        TypeTheHostsAddressOnceItsRoomIsUp(client);
        // "This room goes to Boar wood: open the note for Boar wood to join it."
        const std::string szTip = Tr(2994, FindConfig<sSceneConfig>(kBoarWoodScene)->Name());
        client.StepUntil([&] { return client.Sees(szTip); }, 10);
        client.StepUntil([] { return IsWndVisible(eUIWnd::UI_Lan_Main); }, 5);
        client.Screenshot("lan/typed_another_place_told");
        client.Pass(3.5f);
        EXPECT_TRUE(client.Sees(szTip)) << "the words stay to be read on the lobby's first window";
        EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Lan_Room));
        EXPECT_FALSE(CNetworkLobbyManager::Instance()->IsClientActive());
        EXPECT_EQ(CountLogLines("it goes to another place"), 1) << "the log says why";
        client.Screenshot("lan/typed_another_place");
    });

    Game host(Seed());
    OpenLobby(host, LanLobby::kBoarWood);
    host.Click("Bt_CreateRoom");
    host.StepUntil([&] { return IsWndVisible(eUIWnd::UI_Lan_Room); }, 10);
    StepUntilTheClientEnds(host);
    host.Pass(1);
    EXPECT_EQ(CNetworkLobbyManager::Instance()->RoomPlayers().size(), 1u);
    EXPECT_TRUE(host.Sees(Tr(9158))) << "the room still waits for a friend";
}

}  // namespace
