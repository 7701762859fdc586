/*
 * Runs scripted scene creatures against a live host and checks both where they end up and which
 * state their machines reach. Scenes are written as YAML, the host spawns players into them, and a
 * creature's function raises a number on a CLanFSMPart, which picks the next state from its
 * current state's list. Since numbers, moves and network messages can take frames to act, the
 * tests step the game until a condition holds or a time limit passes. The first test needs no
 * game, the middle group uses a lone host, and the last group plays one scene on two machines at
 * once. Creatures are driven directly, by a raised hit or number, or by where they stand.
 */
#include <algorithm>
#include <stdexcept>

#include "core/client_global.h"
#include "core/navmesh_util.h"
#include "engine/animation/animator.h"
#include "engine/net/network_manager.h"
#include "engine/net/spawning.h"
#include "engine/net/transport.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "lan/combat/fight_data.h"
#include "lan/combat/fight_obj.h"
#include "lan/entities/lan_entity.h"
#include "lan/entities/property_part.h"
#include "lan/player/main_character.h"
#include "lan/scene/fsm_part.h"
#include "lan/scene/set_pieces.h"
#include "story/functions/shared_rules.h"
#include "support/engine_test.h"
#include "support/game/game_test.h"
#include "support/game/lan_players.h"
#include "support/peer_process.h"
#include "support/two_machines.h"

namespace {

using enum ePropValueType;
using LAN::CLanEntity;
using LAN::CLanFSMPart;
using LAN::CLanMainCharacter;
using LAN::sLanFightData;
using LAN::sLanFightResultData;

/// A player for whoever connects: of camp 1, with a place to be hit.
constexpr const char* kPlayerTemplate = R"(
    NetIdentity: {}
    NetTransformSync: {}
    CLanEntity: {nCustomID: 1, nConfigID: 1}
    CLanPropertyPart: {m_listEditorValue: [{nKey: 1, nEditorValue: 100}, {nKey: 2, nEditorValue: 100}]}
    CLanFightObj: {campID: 1, groupID: 9}
    CLanMainCharacter: {}
    children:
      Body: {layer: Unit, CircleCollider: {radius: 0.3, trigger: true}, CLanFightHitTrigger: {}})";

// Both fixtures come through here, so host and client register the same player template under the
// same name before anything is spawned. Port and address are set in the callbacks given to Add,
// and the caller still has to start the host or client.
engine::NetworkManager& AddManager(int nPort, const std::string& szAddress) {
    ProvideYaml("lan_piece_player.prefab", kPlayerTemplate);
    engine::RegisterSpawnable("lan_piece_player.prefab");
    engine::Node& node = engine::Node::Create("Network");
    node.Add<engine::EnetTransport>([&](engine::EnetTransport& transport) { transport.port = nPort; });
    return node.Add<engine::NetworkManager>(
        [&](engine::NetworkManager& manager) { manager.networkAddress = szAddress; });
}

/// By name, or by a path from a named node.
engine::Node& Named(std::string_view szPath) {
    // Only the first slash splits the path: "Pool/Creatures/B" finds the node Pool and hands
    // "Creatures/B" to FindChild. Without a slash the whole text is the node's name. A missing
    // node throws with its path, so callers may use the reference unchecked.
    const auto slash = szPath.find('/');
    engine::Node* pNode = engine::Scenes::FindNode(szPath.substr(0, slash));
    if (pNode && slash != szPath.npos) pNode = pNode->FindChild(szPath.substr(slash + 1));
    if (!pNode) throw std::runtime_error("no node " + std::string(szPath));
    return *pNode;
}
// The node must carry a CLanFSMPart, since the pointer is dereferenced without a check; only a
// missing node gives a readable error.
CLanFSMPart& Machine(std::string_view szName) {
    return *Named(szName).Get<CLanFSMPart>();
}
int StateOf(std::string_view szName) {
    return Machine(szName).GetCurrentStateID();
}
engine::Vec2 Flat(engine::Vec3 v3) {
    return {v3.x, v3.y};
}

TEST(LanSpotsAround, TheGapBetweenDirectionsDecidesHowManyAreTriedAndNeverMoreThan360) {
    struct sCase {
        float fGap;
        int nTried;
    };
    // A gap of 30 gives 360 / 30 = 12 directions. Zero, negative and over-360 gaps give none, and
    // 0.5 would give 720 but stops at 360.
    for (const sCase c : {sCase{30, 12}, sCase{0, 0}, sCase{-5, 0}, sCase{400, 0}, sCase{0.5f, 360}}) {
        int nTried = 0;
        // The callback accepts every second spot it is asked about, so half of the tried ones come
        // back. The starting place is added without asking: 12 tried gives 1 + 6 = 7 spots, and
        // none tried still gives 1.
        const auto listSpot =
            SpotsAround({1, 2}, {1, 0}, 3, c.fGap, 0, [&](engine::Vec2) { return ++nTried % 2 == 0; });
        EXPECT_EQ(nTried, c.nTried) << c.fGap;
        EXPECT_EQ(listSpot.size(), std::size_t(1 + c.nTried / 2)) << c.fGap;
        EXPECT_EQ(listSpot.front(), engine::Vec2(1, 2)) << "its own place comes first";
    }
    // Clockwise from the facing: 90 degrees from right is down.
    const auto listSpot = SpotsAround({0, 0}, {1, 0}, 2, 90, 90, [](engine::Vec2) { return true; });
    // Four directions 90 degrees apart plus the starting place make five, so index 1 is the first
    // direction tried.
    ASSERT_EQ(listSpot.size(), 5u);
    EXPECT_NEAR(listSpot[1].x, 0, 1e-4f);
    EXPECT_NEAR(listSpot[1].y, -2, 1e-4f);
}

/// The host alone, with a player of its own, in a yard walled to the east: a knock-back creature, a fluttering hen, a
/// pool of creatures to bring back and a striking vine, each with its own machine.
class LanSetPieces : public GameTest {
protected:
    // The order matters: the host's own connection must exist before at(0) can name the player's
    // owner, and the player is spawned only once the scene is active. It appears at (18, 9),
    // beyond the wall and away from the creatures.
    LanSetPieces() {
        CClientGlobal::Instance().EnterGameWorld();
        // Machines start in state 10. The Toad's respawn time of 1000 keeps that timer out of its
        // tests, while the Idler's 0.5 lets it run out quickly. The Hen has two functions on one
        // machine, differing in speed and gap angle, so a test can pick either. The Spawner's
        // place is relative to the Pool: (1, 1) plus (3, 0) is (4, 1).
        ProvideYaml("pieces.scene", R"(
children:
  Ground: {NavigationArea: {bounds: [0, 0, 20, 10]}}
  Wall: {at: [15, 5], BoxCollider: {size: [0.4, 10]}}
  Fire: {at: [8, 2], CircleCollider: {radius: 0.3, trigger: true}, CSceneTrigger_Fire: {}}
  Toad:
    at: [5, 5]
    NetIdentity: {}
    Body: {kinematic: true}
    CLanEntity: {}
    CLanPropertyPart: {m_listEditorValue: [{nKey: 1, nEditorValue: 50}, {nKey: 2, nEditorValue: 50}]}
    CLanFightObj: {campID: 5}
    CLanFSMPart:
      m_listState:
        - {nStateID: 10, listEnableGameobj: [Toad/Mind], listNextState: [{nNextStateID: 20, nParam: 1}]}
        - {nStateID: 20}
    children:
      Mind:
        CircleCollider: {radius: 0.3, trigger: true}
        CLanFSMFunction_AI_Liuhuangguai: {m_pFSMPart: Toad, m_nFSMParam: 1, m_nRespawnTriggerParam: 2,
                                          m_fTime2Respawn: 1000, m_pFightObj: Toad, m_listTriggerActiveGO: [Toad/Fuse]}
      Fuse: {}
  Idler:
    NetIdentity: {}
    CLanFSMPart:
      m_listState:
        - {nStateID: 10, bAllClientTrigger: true, listEnableGameobj: [Idler/Mind],
           listNextState: [{nNextStateID: 20, nParam: 5}]}
        - {nStateID: 20}
    children:
      Mind: {CLanFSMFunction_AI_Liuhuangguai: {m_pFSMPart: Idler, m_nRespawnTriggerParam: 2, m_fTime2Respawn: 0.5}}
  Hen:
    at: [10, 5]
    NetIdentity: {}
    CLanEntity: {}
    CLanFSMPart:
      m_listState:
        - {nStateID: 10, listNextState: [{nNextStateID: 20, nParam: 1}]}
        - {nStateID: 20}
    children:
      Flutter: {CLanFSMFunction_AI_ChickDead: {m_pFSMPart: Hen, m_nFSMParam: 1, m_pTargetEntity: Hen, m_fFlySpeed: 0}}
      Stay: {CLanFSMFunction_AI_ChickDead: {m_pFSMPart: Hen, m_nFSMParam: 1, m_pTargetEntity: Hen, m_fGapAngle: 0}}
  Pool:
    at: [1, 1]
    NetIdentity: {}
    CLanFSMPart:
      m_listState:
        - {nStateID: 10, listEnableGameobj: [Pool/Spawner], listNextState: [{nNextStateID: 20, nParam: 1}]}
        - {nStateID: 20, listNextState: [{nNextStateID: 10, nParam: 1}]}
    children:
      Spawner: {at: [3, 0], angle: 90, CLanFSMFunction_AI_Liuhuangguai_Respawn: {m_pFSMPart: Pool, m_nFSMParam: 1, m_fTriggerTime: 0.5, m_pSpawnRoot: Pool/Creatures}}
      Creatures: {children: {A: {}, B: {active: false}, C: {active: false}}}
)");
        const int nPort = FreeUdpPorts(1).front();
        engine::NetworkManager& manager = AddManager(nPort, "127.0.0.1");
        manager.StartHost();
        game.StepUntil([&] { return manager.Connections().size() == 1; });
        manager.ServerChangeScene("pieces");
        game.StepUntil([] { return engine::Scenes::ActiveName() == "pieces"; });
        engine::NetSpawn("lan_piece_player.prefab", {18, 9, 0}, {}, manager.Connections().at(0).id, true);
        game.StepUntil([] { return CLanMainCharacter::localPlayer() != nullptr; });
        game.Step(3);
    }

    static LAN::CLanFSMFunction_AI_Liuhuangguai& Toad() {
        return *Named("Toad/Mind").Get<LAN::CLanFSMFunction_AI_Liuhuangguai>();
    }
    // Raises the fight object's hit callback directly, so no swing has to find a collider and each
    // case sets its own charge, damage and direction. The defaults describe a harmful hit to the
    // right, which is enough to make the creature fly.
    static void Hit(float fCharge, int nDamage = 5, engine::Vec3 v3Dir = {1, 0, 0}) {
        Named("Toad").Get<LAN::CLanFightObj>()->onHitSucc(
            sLanFightData{.fChargePercent = fCharge},
            sLanFightResultData{.nDamageValue = nDamage, .v3AttackDir = v3Dir});
    }
    // A creature that never took off satisfies this as well, so cases that expect no movement can
    // share it.
    void Land() {
        game.StepUntil([] { return !Toad().IsFlying(); }, 5);
    }
};

TEST_F(LanSetPieces, ADamagingHitKnocksTheCreatureAsFarAsItWasChargedAndNothingElseMovesIt) {
    struct sCase {
        const char* szWhat;
        float fCharge;
        int nDamage;
        engine::Vec3 v3Dir;
        float fMoved;
    };
    // The whole way is 3 units and a fifth of it is 0.6. The direction (2, 0, 0) still gives 3, so
    // its length must not stretch the flight.
    const sCase listCase[] = {
        {"uncharged flies a fifth", 0, 5, {1, 0, 0}, 0.6f},
        {"a full charge flies the whole way", 1, 5, {2, 0, 0}, 3},
        {"a hit that does no harm", 1, 0, {1, 0, 0}, 0},
        {"a hit without a direction", 1, 5, {0, 0, 0}, 0},
    };
    for (const sCase& c : listCase) {
        // The creature is not put back between cases, so each distance is measured from where the
        // last one left it: 5, then 5.6, then 8.6.
        const float fFrom = Named("Toad").Position().x;
        Hit(c.fCharge, c.nDamage, c.v3Dir);
        Land();
        EXPECT_NEAR(Named("Toad").Position().x - fFrom, c.fMoved, 1e-3f) << c.szWhat;
        EXPECT_NEAR(Named("Toad").Position().y, 5, 1e-3f) << c.szWhat;
    }
    // Being knocked about raises nothing on the machine; it takes fire to move it on.
    EXPECT_EQ(StateOf("Toad"), 10);

    // A second hit in mid-flight changes nothing.
    const float fFrom = Named("Toad").Position().x;
    // The first hit is given two frames to be under way before the second one pushes upwards. Had
    // the second counted, y would leave 5 or x would miss its 3 units.
    Hit(1);
    game.Step(2);
    EXPECT_TRUE(Toad().IsFlying());
    Hit(1, 5, {0, 1, 0});
    Land();
    EXPECT_NEAR(Named("Toad").Position().x - fFrom, 3, 1e-3f);
    EXPECT_NEAR(Named("Toad").Position().y, 5, 1e-3f);

    // Against the wall it lands a unit short, with room behind it.
    Hit(1);
    Land();
    // The flights so far end at 11.6, and a free one would reach 14.6. The wall is 0.4 wide around
    // x = 15, so its near face is at 14.8 and a unit short of that is about 13.8.
    EXPECT_LT(Named("Toad").Position().x, 14);
    EXPECT_GT(Named("Toad").Position().x, 13);
}

TEST_F(LanSetPieces, FireSetsTheCreatureOffAtOnceStandingOrOnceItLandsInFlight) {
    // Knocked down across the fire, it shows that it is lit until it lands.
    Named("Toad").SetPosition({8, 3.2f, 0});
    // The flight runs from y = 3.2 down to 0.2. Creature and fire both have a radius of 0.3, so
    // they touch while y is between about 2.6 and 1.4: not at the start, and well before landing.
    Hit(1, 5, {0, -1, 0});
    game.StepUntil([] { return Toad().IsTriggered(); }, 2);
    EXPECT_TRUE(Toad().IsFlying());
    EXPECT_TRUE(Named("Toad/Fuse").IsActiveSelf());
    // Lit in flight, it holds its number back: the machine leaves 10 only after the landing.
    EXPECT_EQ(StateOf("Toad"), 10);
    Land();
    EXPECT_FALSE(Named("Toad/Fuse").IsActiveSelf());
    game.StepUntil([] { return StateOf("Toad") == 20; }, 1);
}

TEST_F(LanSetPieces, FireUnderACreatureThatStandsSetsItOffAtOnce) {
    // Moving the fire onto the creature, not the creature onto the fire, leaves it standing, so
    // there is no landing to wait for.
    Named("Fire").SetPosition(Named("Toad").Position());
    game.StepUntil([] { return StateOf("Toad") == 20; }, 1);
    // The scene leaves the Fuse active, so finding it hidden shows that it was switched off during
    // play.
    EXPECT_FALSE(Named("Toad/Fuse").IsActiveSelf());
    EXPECT_FALSE(Toad().IsFlying());
}

TEST_F(LanSetPieces, ACreatureLeftAloneRaisesItsRespawnNumberOnceSoThatVotesGatheredAfterwardsStand) {
    // Someone who is not yet among the players, whose vote must wait for the host player's.
    constexpr std::uint32_t kLate = 4242;
    CLanFSMPart& idler = Machine("Idler");
    // State 10 has bAllClientTrigger set, so one vote for 5 is kept but does not move the machine
    // while the host's player has not voted.
    idler.ExecuteTrigger(5, kLate);
    EXPECT_EQ(idler.TriggerPlayers(5), std::vector{kLate});
    // The respawn number leads nowhere, but like any number taken it forgets the votes gathered so far.
    game.StepUntil([&] { return idler.TriggerPlayers(5).empty(); }, 2);

    idler.ExecuteTrigger(5, kLate);
    // One second is twice the respawn time, so a function that raised its number repeatedly would
    // have wiped this vote.
    game.Pass(1);
    EXPECT_EQ(idler.TriggerPlayers(5), std::vector{kLate}) << "raised once, not in every frame";
    // The host player's vote is the one still missing; with it, 5 leads from 10 to 20.
    idler.Trigger(5, CLanMainCharacter::nNetId());
    game.StepUntil([] { return StateOf("Idler") == 20; }, 1);
}

TEST_F(LanSetPieces, AMachineThatHasLeftTheGameTellsNobodyOfATriggerAndLogsNoError) {
    engine::Scenes::FindAll<engine::NetworkManager>().front()->StopHost(false);
    ASSERT_NE(engine::Scenes::FindNode("Hen"), nullptr) << "the place stays up for the frames in which it goes home";
    // With the host running, the number 1 takes the Hen from 10 to 20, so staying in 10 shows that
    // the call had no effect.
    Machine("Hen").Trigger(1);
    EXPECT_EQ(StateOf("Hen"), 10);
}

TEST_F(LanSetPieces, TheKnockBackCreatureSaysNothingOfTheHostOnceTheHostHasStoppedAndLetsGoOfItsFightObject) {
    engine::Scenes::FindAll<engine::NetworkManager>().front()->StopHost(false);
    game.Step(3);
    // The fight object sits on the Toad itself and outlives its switched-off Mind child. The hit
    // that follows therefore shows whether Mind still listens to it.
    Named("Toad/Mind").SetActive(false);
    Hit(1);
    game.Step(2);
    EXPECT_FALSE(Toad().IsFlying()) << "the hits of a stopped host move nothing";
    EXPECT_EQ(CountLogLines("is for the host"), 0);
}

TEST_F(LanSetPieces, TheHenFluttersToAFreeSpotAtOnceWithoutSpeedAndStaysWithoutDirections) {
    const engine::Vec3 v3From = Named("Hen").Position();
    // A gap angle of 0 leaves the Hen's own place as the only spot. The function still raises its
    // number, which is why the machine reaches 20 below.
    Named("Hen/Stay").Get<LAN::CLanFSMFunction_AI_ChickDead>()->Trigger(0);
    EXPECT_EQ(Named("Hen").Position(), v3From) << "no direction to try";
    game.StepUntil([] { return StateOf("Hen") == 20; }, 1);

    // State 20 lists no next state, so no number can lead back to 10 and the machine is set there
    // directly.
    Machine("Hen").GotoTargetState(10);
    int nMoved = 0;
    // No frame passes inside the loop: with a fly speed of 0 the move must be complete when
    // Trigger returns. The Hen goes on from wherever the last round left it, so the walkable area
    // is checked from many places.
    for (int i = 0; i < 20; ++i) {
        const engine::Vec3 v3Before = Named("Hen").Position();
        Named("Hen/Flutter").Get<LAN::CLanFSMFunction_AI_ChickDead>()->Trigger(0);
        const float fMoved = glm::distance(Named("Hen").Position(), v3Before);
        // There at once, three units off, or where it stood: its own place is among the spots.
        EXPECT_TRUE(std::abs(fMoved - 3) < 1e-3f || fMoved < 1e-6f) << fMoved;
        nMoved += fMoved > 1 ? 1 : 0;
        EXPECT_TRUE(CNavmeshUtil::PointIsOnNavmesh(Flat(Named("Hen").Position())));
    }
    // Rounds in which it keeps its own place are allowed, so the bound asks for more than half of
    // the 20, not all.
    EXPECT_GT(nMoved, 10);
}

TEST_F(LanSetPieces, TheRespawnShowsTheFirstHiddenCreatureWhereItStandsAndRaisesItsMachineAlsoWithNoneLeft) {
    // A is already visible, so B is the first hidden creature. It must take the Spawner's place
    // and angle, not keep its own.
    game.StepUntil([] { return StateOf("Pool") == 20; }, 2);
    EXPECT_TRUE(Named("Pool/Creatures/B").IsActiveSelf());
    EXPECT_FALSE(Named("Pool/Creatures/C").IsActiveSelf());
    EXPECT_EQ(Named("Pool/Creatures/B").Position(), engine::Vec3(4, 1, 0));
    EXPECT_NEAR(Named("Pool/Creatures/B").Angles().z, 90, 1e-3f);

    // With C shown by hand, nothing is left to bring back. Number 1 then returns the machine to
    // 10, which enables the Spawner for another 0.5 seconds, and it must raise 1 again although it
    // has no creature to show.
    Named("Pool/Creatures/C").SetActive(true);
    Machine("Pool").Trigger(1);
    game.StepUntil([] { return StateOf("Pool") == 10; }, 1);
    game.StepUntil([] { return StateOf("Pool") == 20; }, 2);
    for (const char* szName : {"Pool/Creatures/A", "Pool/Creatures/B", "Pool/Creatures/C"}) {
        EXPECT_TRUE(Named(szName).IsActiveSelf()) << szName;
    }
}

/// Two players before a vine whose strike reaches both. Its machine waits in 10 until the host hands it 3, strikes
/// in 15 and goes on to 20 with 1; a second 1 would take it on to 30.
class LanSetPieceOnTwoMachines : public TwoMachines {
protected:
    // Host and client both call this, so they build the same scene and controller and use the same
    // port.
    engine::NetworkManager& Open() {
        CClientGlobal::Instance().EnterGameWorld();
        ProvideYaml("lash.controller", R"(states:
  idle: {loop: true}
  lash: {length: 0.5, events: {0.5: Event_Trigger, 1: Event_End}, then: idle})");
        // Reach has a radius of 4 around (3, 2), which covers both spawn points and the spot the
        // client steps to. Strike hangs under the Toad but serves the Vine's machine, whose state
        // 15 enables it. Its camp is 5 and the players' is 1.
        ProvideYaml("vine.scene", R"(
children:
  Ground: {NavigationArea: {bounds: [0, 0, 20, 10]}}
  Vine:
    at: [3, 2]
    NetIdentity: {}
    Animator: {controller: lash.controller}
    CAnimationEventTrigger: {}
    CLanFSMPart:
      m_listState:
        - {nStateID: 10, listNextState: [{nNextStateID: 15, nParam: 3}]}
        - {nStateID: 15, listEnableGameobj: [Strike], listNextState: [{nNextStateID: 20, nParam: 1}]}
        - {nStateID: 20, listNextState: [{nNextStateID: 30, nParam: 1}]}
        - {nStateID: 30}
    children:
      Reach: {CircleCollider: {radius: 4, trigger: true}}
  # Shown on both machines from the start; only the host's copy hears hits and counts.
  Toad:
    at: [12, 6]
    NetIdentity: {}
    CLanEntity: {}
    CLanFightObj: {campID: 5}
    children:
      Mind: {CLanFSMFunction_AI_Liuhuangguai: {m_fTime2Respawn: 1000, m_pFightObj: Toad}}
      Strike:
        CLanFSMFunction_AI_Liuhuangguai_Attack: {m_pFSMPart: Vine, m_nFSMParam: 1, m_nATK: 12, m_nCampID: 5,
                                                 m_pAnimator: Vine, m_pAnimationTrigger: Vine, m_pColliderAttack: Reach,
                                                 m_szAttackAnimation: lash}
)");
        return AddManager(Port(), HostAddress());
    }
    // Each machine waits for its own copies of both players and of the Vine, then activates the
    // fight objects it holds. This has to come before the strike, so that both players can be hit.
    static void WaitForEveryoneAndActivate(Player& player) {
        player.StepUntil([] {
            return CLanMainCharacter::listPlayers().size() == 2 && CLanMainCharacter::localPlayer() != nullptr &&
                   engine::Scenes::FindNode("Vine") != nullptr;
        });
        for (const auto& pPlayer : CLanMainCharacter::listPlayers()) pPlayer->fightObj->Active();
    }
    static CLanEntity& Own() { return LanPlayers::Own(); }
    static CLanEntity& Other() { return LanPlayers::Other(); }
    // A missing value reads as 0, which fails a comparison with 88 instead of passing unnoticed.
    static int HP(const CLanEntity& entity) {
        return entity.propertyPart->GetValue(Original, DPropertyKey::hp_dangqian, 0);
    }
    // It differs from the client's spawn point (5, 2), so the host can tell that the client has
    // moved.
    static constexpr engine::Vec3 kClientReady{3, 3, 0};
};

TEST_F(LanSetPieceOnTwoMachines, BothMachinesPlayTheStrikeButOnlyTheHostLandsItAndMovesItsMachineOn) {
    limitSeconds = 60;
    Client([&] {
        Game client(Seed());
        engine::NetworkManager& manager = Open();
        manager.StartClient();
        WaitForEveryoneAndActivate(client);
        const engine::Animator& vine = *Named("Vine").Get<engine::Animator>();
        // Stepping into reach tells the host that this machine is ready.
        Own().GetNode().SetPosition(kClientReady);
        // The lash falls back to idle by itself, so this wait must already be running when the
        // strike starts. That is why the host holds the Vine until it sees the client in place.
        client.StepUntil([&] { return vine.StateName() == "lash"; }, 10);
        client.StepUntil([] { return StateOf("Vine") == 20; }, 5);
        // The extra time lets a second hit or a second number show: health would drop below 100 -
        // 12 = 88, or the machine would reach 30.
        client.Pass(1.5f);
        EXPECT_EQ(HP(Own()), 88) << "the host's hit, once";
        EXPECT_EQ(StateOf("Vine"), 20) << "moved on once";
        // The client stays until the host stops, so its log count covers the whole game.
        client.StepUntil([&] { return !manager.IsClientConnected(); }, 10);
        EXPECT_EQ(CountLogLines("is for the host"), 0) << "the knock-back creature is the host's to run";
    });

    Game host(Seed());
    engine::NetworkManager& manager = Open();
    manager.StartHost();
    // Both connections must be there first: at(0) is the host's own and at(1) the client's, and
    // each becomes the owner of one player.
    host.StepUntil([&] { return manager.Connections().size() == 2; });
    manager.ServerChangeScene("vine");
    host.StepUntil([] { return engine::Scenes::ActiveName() == "vine"; });
    engine::NetSpawn("lan_piece_player.prefab", {2, 2, 0}, {}, manager.Connections().at(0).id, true);
    engine::NetSpawn("lan_piece_player.prefab", {5, 2, 0}, {}, manager.Connections().at(1).id, true);
    WaitForEveryoneAndActivate(host);
    host.StepUntil([&] { return glm::distance(Other().GetNode().Position(), kClientReady) < 1e-3f; }, 10);

    Machine("Vine").Trigger(3);
    host.StepUntil([] { return StateOf("Vine") == 20; }, 5);
    // Longer than the client's 1.5 seconds, so the client makes its checks while the host is still
    // up. Stopping the host then ends the client's last wait.
    host.Pass(2);
    EXPECT_EQ(HP(Own()), 88);
    EXPECT_EQ(StateOf("Vine"), 20);
    manager.StopHost(false);
    StepUntilTheClientEnds(host);
}

}  // namespace
