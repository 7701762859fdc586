#include <algorithm>

#include "core/client_global.h"
#include "engine/net/identity.h"
#include "engine/net/network_manager.h"
#include "engine/net/spawning.h"
#include "engine/net/transport.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "lan/combat/fight_obj.h"
#include "lan/combat/placed_objects.h"
#include "lan/entities/property_part.h"
#include "lan/player/main_character.h"
#include "lan/scene/fsm_part.h"
#include "support/engine_test.h"
#include "support/game/game_test.h"
#include "support/game/ids.h"
#include "support/game/lan_players.h"
#include "support/log_watch.h"
#include "support/two_machines.h"

namespace {

using LAN::CLanEntity;
using LAN::CLanFSMPart;
using LAN::CLanMainCharacter;
using LAN::CLanPlaceObj;
using LAN::sLanFightData;

constexpr int kCreatureHP = 60;
constexpr int kPlayerHP = 100;
constexpr int kSpikeATK = 10;
constexpr char kSpikeTrap[] = "lan_thrown_bomb.prefab";
constexpr char kJawTrap[] = "lan_placed_jaw_trap.prefab";
constexpr engine::Vec3 kCreatureAt{-3, 0, 0};
/// The host's player throws from here toward a wall whose face is at x 7.5.
constexpr engine::Vec3 kThrowFrom{4, 3, 0};
constexpr engine::Vec3 kBeyondTheWall{12, 3, 0};
/// Where the trap without a speed is aimed, short of the wall.
constexpr engine::Vec3 kShortOfTheWall{6, 3, 0};
/// Where the client's player steps once its machine has seen the trap that had no speed: the host keeps that trap
/// until then: a machine that falls behind might otherwise hear of it and of its end in one frame, and never show it.
constexpr engine::Vec3 kSawTheStuckTrap{2, 1.5f, 0};
constexpr float kWallFace = 7.5f;
constexpr engine::Vec3 kTrapAt{0, -2, 0};
constexpr char kMine[] = "lan_placed_mine.prefab";
/// A little further south: the creature by the jaw trap stands inside the blast, but off the cap.
constexpr engine::Vec3 kMineAt{0, -3.2f, 0};
/// The state of a trap's machine once it has landed.
constexpr int kLanded = 2;

/// The players are of camp 1, the creature of camp 5, which the camp table makes enemies.
class LanTrapsOnTwoMachines : public TwoMachines {
protected:
    engine::NetworkManager& Open(Game& game) {
        game.ArriveHome();
        LanPlayers::OpenTheYardsCorner();
        ProvideYaml("lan_trap_player.prefab", R"(
            NetIdentity: {}
            NetTransformSync: {}
            CLanEntity: {nConfigID: 1}
            CLanPropertyPart: {m_listEditorValue: [{nKey: 1, nEditorValue: 100}, {nKey: 2, nEditorValue: 100}]}
            CLanFightObj: {campID: 1, groupID: 9}
            CLanMainCharacter: {}
            children:
              Body: {layer: Unit, CircleCollider: {radius: 0.3, trigger: true}, CLanFightHitTrigger: {}})");
        ProvideYaml("lan_trap_creature.prefab", R"(
            NetIdentity: {}
            CLanEntity: {nConfigID: 3}
            CLanPropertyPart: {m_listEditorValue: [{nKey: 1, nEditorValue: 60}, {nKey: 2, nEditorValue: 60}]}
            CLanFightObj: {campID: 5, groupID: 4}
            children:
              Body: {layer: Unit, CircleCollider: {radius: 0.3, trigger: true}, CLanFightHitTrigger: {}})");
        for (const char* szTemplate :
             {"lan_trap_player.prefab", "lan_trap_creature.prefab", kSpikeTrap, kJawTrap, kMine}) {
            engine::RegisterSpawnable(szTemplate);
        }
        return OpenNetwork();
    }
    static void WaitForEveryoneAndActivate(Player& player) {
        player.StepUntil([] {
            return CLanMainCharacter::listPlayers().size() == 2 && Creature() != nullptr &&
                   CLanMainCharacter::localPlayer() != nullptr;
        });
        for (CLanEntity* pEntity : engine::Scenes::FindAll<CLanEntity>()) pEntity->fightObj->Active();
    }
    static CLanEntity* Creature() {
        for (CLanEntity* pEntity : engine::Scenes::FindAll<CLanEntity>()) {
            if (pEntity->nConfigID == 3) return pEntity;
        }
        return nullptr;
    }
    static std::vector<CLanPlaceObj*> Traps() { return engine::Scenes::FindAll<CLanPlaceObj>(); }
    static CLanPlaceObj* TrapOf(std::string_view szTemplate) {
        for (CLanPlaceObj* pTrap : Traps()) {
            const engine::NetIdentity* pIdentity = pTrap->GetNode().Get<engine::NetIdentity>();
            if (pIdentity && pIdentity->TemplateKey() == szTemplate) return pTrap;
        }
        return nullptr;
    }
    static int LandedState(const CLanPlaceObj& trap) { return trap.GetNode().Get<CLanFSMPart>()->GetCurStateID(); }
    static sLanFightData Thrown(const CLanEntity& thrower) {
        return {.UID = thrower.UID(),
                .eStrength = eFightStrength::Normal,
                .nCampID = thrower.fightObj->campID,
                .nATK = kSpikeATK,
                .fChargePercent = 1};
    }
};

TEST_F(LanTrapsOnTwoMachines, ATrapStrikesOnlyOnTheHostIsSeenOnBothAndAThrowStopsAtAWallOrWhereItHasNoSpeed) {
    Client([&] {
        Game client(Seed());
        engine::NetworkManager& manager = Open(client);
        manager.StartClient();
        WaitForEveryoneAndActivate(client);

        // The spike trap lands by the creature and bursts: the creature's hit points are the host's to change, but
        // the loss shows here, and the trap is gone here when the host takes it away.
        client.StepUntil([] { return TrapOf(kSpikeTrap) != nullptr; });
        CLanPlaceObj& spikes = *TrapOf(kSpikeTrap);
        client.StepUntil([&] { return LandedState(spikes) == kLanded; });
        EXPECT_FALSE(spikes.GetNode().GetInChildren<LAN::CLanPlaceObjStay_Base>()->IsActive())
            << "nothing strikes on this machine";
        constexpr float kThreeSpikes = static_cast<float>(kCreatureHP - 3 * kSpikeATK) / kCreatureHP;
        client.StepUntil([] { return Creature()->fightObj->GetCurHPPercent() == kThreeSpikes; }, 10);
        client.StepUntil([] { return TrapOf(kSpikeTrap) == nullptr; }, 10);

        // The jaw trap without a speed lands at once where it was aimed; the one thrown at the wall comes to rest
        // before it, here too.
        client.StepUntil([] { return TrapOf(kJawTrap) != nullptr && LandedState(*TrapOf(kJawTrap)) == kLanded; });
        client.StepUntil([] { return glm::distance(TrapOf(kJawTrap)->GetNode().Position(), kShortOfTheWall) < 1e-3f; },
                         2);
        LanPlayers::Own().GetNode().SetPosition(kSawTheStuckTrap);
        client.StepUntil(
            [] {
                const CLanPlaceObj* pTrap = TrapOf(kJawTrap);
                return pTrap && std::abs(pTrap->GetNode().Position().x - kWallFace) < 0.05f &&
                       LandedState(*pTrap) == kLanded;
            },
            5);
        manager.StopClient(false);
        // Both traps were armed by their clips here too, which leave the arming to the host without a word.
        EXPECT_EQ(CountLogLines("runs only where the server runs"), 0);
    });

    Game host(Seed());
    engine::NetworkManager& manager = Open(host);
    manager.StartHost();
    engine::NetSpawn("lan_trap_player.prefab", {}, {}, manager.Connections().at(0).id, true);
    host.StepUntil([&] { return manager.Connections().size() == 2; });
    engine::NetSpawn("lan_trap_player.prefab", {2, 0, 0}, {}, manager.Connections().at(1).id, true);
    engine::NetSpawn("lan_trap_creature.prefab", kCreatureAt);
    WaitForEveryoneAndActivate(host);
    Spawn(R"({at: [8, 5], BoxCollider: {size: [1, 10]}})");
    CLanEntity& own = *CLanMainCharacter::localPlayer();

    // Thrown just beside the creature: three sweeps, one spike of each strikes it, the host's players are spared.
    CLanPlaceObj* pSpikes = CLanPlaceObj::SpawnAndFly(kSpikeTrap, Thrown(own), {}, {}, 8, {-1.5f, 0, 0});
    ASSERT_NE(pSpikes, nullptr);
    engine::Ref<CLanPlaceObj> spikes = pSpikes;
    host.StepUntil([&] { return LandedState(*spikes) == kLanded; });
    EXPECT_NEAR(spikes->GetNode().Position().x, -1.5f, 1e-3f);
    host.StepUntil([] { return Creature()->propertyPart->GetValue(ePropValueType::Original, 2, 0) < kCreatureHP; }, 3);
    host.Pass(2);
    EXPECT_EQ(Creature()->propertyPart->GetValue(ePropValueType::Original, 2, 0), kCreatureHP - 3 * kSpikeATK);
    EXPECT_EQ(own.fightObj->GetCurHPPercent(), 1);
    host.StepUntil([&] { return !spikes; }, 5);

    // A flight without a speed is over at once, on the aimed point.
    CLanPlaceObj& stuck = *CLanPlaceObj::SpawnAndFly(kJawTrap, Thrown(own), kThrowFrom, {}, 0, kShortOfTheWall);
    host.Step(2);
    EXPECT_EQ(LandedState(stuck), kLanded);
    EXPECT_EQ(stuck.GetNode().Position(), kShortOfTheWall);
    host.StepUntil([] { return glm::distance(LanPlayers::Other().GetNode().Position(), kSawTheStuckTrap) < 1e-3f; },
                   10);
    stuck.Release();
    host.StepUntil([] { return TrapOf(kJawTrap) == nullptr; });

    CLanPlaceObj& thrown = *CLanPlaceObj::SpawnAndFly(kJawTrap, Thrown(own), kThrowFrom, {}, 20, kBeyondTheWall);
    host.StepUntil([&] { return LandedState(thrown) == kLanded; }, 2);
    EXPECT_NEAR(thrown.GetNode().Position().x, kWallFace, 0.05f) << "just short of the wall";
    EXPECT_LT(thrown.GetNode().Position().x, kWallFace);

    // A jaw trap of the players' friends, the townsfolk, snaps on the first that steps in even when it is a friend,
    // and on nobody after.
    sLanFightData townsfolk = Thrown(*Creature());
    townsfolk.nCampID = kCampTownsfolk;
    const engine::Ref<CLanPlaceObj> pJaws = CLanPlaceObj::SpawnAndFly(kJawTrap, townsfolk, kTrapAt, {}, 0, kTrapAt);
    host.StepUntil([&] { return pJaws->GetNode().GetInChildren<LAN::CLanPlaceObjStay_Base>()->IsActive(); }, 3);
    own.GetNode().SetPosition(kTrapAt);
    host.StepUntil([&] { return own.propertyPart->GetValue(ePropValueType::Original, 2, 0) < kPlayerHP; }, 2);
    EXPECT_EQ(own.propertyPart->GetValue(ePropValueType::Original, 2, 0), kPlayerHP - kSpikeATK);
    own.GetNode().SetPosition({});
    int nStruck = 0;
    Creature()->fightObj->onHit.Add(Creature(), [&](const sLanFightData&) { ++nStruck; });
    Creature()->GetNode().SetPosition(kTrapAt);
    host.Step(3);
    EXPECT_TRUE(pJaws) << "the snap is still playing as the creature steps in";
    host.Pass(0.5f);
    EXPECT_EQ(nStruck, 0) << "it has struck once already";

    // A powder mine of the host's player, dug in by the creature: whoever treads on its cap, its setter too, sets off
    // the blast, which strikes the creature beside it and spares the setter's side.
    const engine::Ref<CLanPlaceObj> pMine = CLanPlaceObj::SpawnAndFly(kMine, Thrown(own), kMineAt, {}, 0, kMineAt);
    host.StepUntil([&] { return pMine->GetNode().Find<LAN::CLanPlaceObjStay_ColliderOnce>("Cap")->IsActive(); }, 3);
    std::vector<int> listBlast;
    Creature()->fightObj->onHit.Add(Creature(), [&](const sLanFightData& data) { listBlast.push_back(data.nATK); });
    // The setter's hit points may grow back from the bite meanwhile, two seconds after it once no fight holds the
    // player, but never fall.
    const auto OwnHP = [&] { return own.propertyPart->GetValue(ePropValueType::Original, 2, 0); };
    const int nTreading = OwnHP();
    int nLeast = nTreading;
    own.GetNode().SetPosition(kMineAt);
    host.StepUntil(
        [&] {
            nLeast = std::min(nLeast, OwnHP());
            return !listBlast.empty();
        },
        2);
    EXPECT_EQ(listBlast, std::vector{kSpikeATK});
    host.StepUntil(
        [&] {
            nLeast = std::min(nLeast, OwnHP());
            return !pMine;
        },
        3);
    EXPECT_EQ(nLeast, nTreading) << "the blast takes nothing from its setter";
    StepUntilTheClientEnds(host);
}

}  // namespace
