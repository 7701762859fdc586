/*
 * Runs the tree rat, the deer and the butterfly on two machines at once and checks that what the
 * host decides is what the other machine shows. In each test the client's half is handed to
 * Client, while the host's half below it spawns the creatures, strikes them and waits for their
 * minds to change state. The client half reads only what reaches its own screen and scene: labels,
 * positions and text. Its waits stand in the order of the host's blows, and it stops its own
 * connection last, which the host waits for at the end.
 */
#include <string>

#include "data/language_mgr.h"
#include "engine/net/network_manager.h"
#include "engine/net/spawning.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "lan/ai/behavior_part.h"
#include "lan/ai/creatures/bian_yi_hu_die.h"
#include "lan/ai/creatures/kai_shu.h"
#include "lan/ai/creatures/lu_bian_yi.h"
#include "lan/ai/machine/ai_data.h"
#include "lan/combat/fight_data.h"
#include "lan/combat/fight_obj.h"
#include "lan/player/main_character.h"
#include "support/game/game_test.h"
#include "support/game/lan_creatures.h"
#include "support/game/lan_players.h"
#include "support/two_machines.h"

namespace {

using LAN::CLanEntity;
using LAN::CLanMainCharacter;
using LanPlayers::First;
using LanPlayers::State;
using LanPlayers::Woken;

constexpr engine::Vec3 kHostAt{22, 5, 0};
constexpr engine::Vec3 kClientAt{25, 9, 0};

/// The wild creatures of the shared places on two machines, in the game's world at home, with both players'
/// characters there.
class LanWildsOnTwoMachines : public LanAtHomeTest {
protected:
    // Both halves of each test open through here, so host and client start from the same three
    // prefab names, which cover every creature the tests spawn.
    engine::NetworkManager& Open(Game& game) const {
        return OpenAtHome(game, {"lan_kaishu.prefab", "lan_lu_bianyi.prefab", "lan_bianyi_hudie.prefab"});
    }
    /// A blow of the host's own player on whatever stands at the point.
    static void Strike(engine::Vec3 v3At, int nATK) { LanPlayers::Strike(v3At, nATK, 0.5f); }
};

// The host's player fights the tree rat and the deer: the rat bites back and, badly hurt, runs and curls up; the deer
// bolts. The other machine shows both, their labels falling, and the rat moving off.
TEST_F(LanWildsOnTwoMachines, TheTreeRatBitesThenFleesAndHidesAndTheDeerBoltsWhileBothMachinesShowThem) {
    Client([&] {
        Game client(Seed());
        engine::NetworkManager& manager = Open(client);
        manager.StartClient();
        client.StepUntil(LanPlayers::BothHere);
        client.StepUntil([] { return First<LAN::CLanAIFSM_Kaishu>() && First<LAN::CLanAIFSM_Lu_BianYi>(); });
        engine::Node& rat = First<LAN::CLanAIFSM_Kaishu>()->GetNode();
        engine::Node& deer = First<LAN::CLanAIFSM_Lu_BianYi>()->GetNode();
        EXPECT_EQ(First<LAN::CLanAIFSM_Kaishu>()->GetCurState(), nullptr) << "its mind runs on the host alone";
        // With no state to read on this side, the label stands in for it. The lower bound matters:
        // a reading of 0 is also below 60 and would end the wait before any blow.
        client.StepUntil([&] { return ShownHP(deer) > 0 && ShownHP(deer) < 60; }, 30);
        client.StepUntil([&] { return ShownHP(rat) > 0 && ShownHP(rat) < 16; }, 30);
        // Taken once the label is below 16, so the 1.5 units awaited next are measured from where
        // the rat was hurt, not from where it spawned.
        const engine::Vec3 v3Hurt = rat.Position();
        client.StepUntil([&] { return glm::distance(rat.Position(), v3Hurt) > 1.5f; }, 10);
        client.Screenshot("lan_tree_rat_flees_client");
        manager.StopClient(false);
    });

    Game host(Seed());
    engine::NetworkManager& manager = Open(host);
    LanPlayers::HostWithPlayers(host, manager, kHostAt, kClientAt);
    // The rat stands at (23.2, 5) and the deer at (20.5, 6.5), about 3.1 apart on either side of
    // the host's player, so each blow is aimed at one of them alone.
    engine::NetSpawn("lan_kaishu.prefab", kHostAt + engine::Vec3{1.2f, 0, 0});
    engine::NetSpawn("lan_lu_bianyi.prefab", kHostAt + engine::Vec3{-1.5f, 1.5f, 0});
    host.StepUntil(LanPlayers::BothHere);
    auto& rat = Woken<LAN::CLanAIFSM_Kaishu>(host);
    auto& deer = Woken<LAN::CLanAIFSM_Lu_BianYi>(host);
    CLanEntity& me = *CLanMainCharacter::localPlayer();

    using eRat = LAN::CLanAIFSM_Kaishu::eAIState;
    using eDeer = LAN::CLanAIFSM_Lu_BianYi::eAIState;
    // The deer is struck first because the client waits for its label before the rat's.
    Strike(deer.GetNode().Position(), 8);
    host.StepUntil([&] { return State(deer) == static_cast<int>(eDeer::Flee); }, 5);
    // Read after the deer has bolted and before the rat is touched, so the loss awaited below is
    // counted from the rat's fight.
    const int nMyHP = me.fightObj->GetCurHP();
    Strike(rat.GetNode().Position(), 5);
    host.StepUntil([&] { return State(rat) == static_cast<int>(eRat::H_Attack); }, 5);
    host.StepUntil([&] { return me.fightObj->GetCurHP() < nMyHP; }, 15);
    host.Screenshot("lan_tree_rat_bites_host");
    // The position is read again here, since the rat may have moved during its fight.
    Strike(rat.GetNode().Position(), 20);
    host.StepUntil([&] { return State(rat) == static_cast<int>(eRat::Flee); }, 5);
    host.StepUntil([&] { return rat.entity()->behaviorPart->GetCurrentBehaviorName() == "hide"; }, 10);
    host.Pass(0.5f);
    host.Screenshot("lan_tree_rat_hides_host");
    StepUntilTheClientEnds(host);
}

// Hurt enough, the butterfly folds away to its far hiding place, out of the fight, and each machine shows the line
// over its own player's character.
TEST_F(LanWildsOnTwoMachines, TheButterflyHidesFarOffAndEachPlayerSaysTheLineOverTheirOwnCharacter) {
    Client([&] {
        Game client(Seed());
        engine::NetworkManager& manager = Open(client);
        manager.StartClient();
        client.StepUntil(LanPlayers::BothHere);
        client.StepUntil([] { return First<LAN::CLanAIFSM_BianYi_HuDie>() != nullptr; });
        // The limit is wide because the host's own waits between its first blow and the line may
        // take up to 5 + 15 + 5 + 10 = 35.
        client.StepUntil([&] { return client.Sees(Tr(190005)); }, 60);
        client.Screenshot("lan_butterfly_line_client");
        manager.StopClient(false);
    });

    Game host(Seed());
    engine::NetworkManager& manager = Open(host);
    LanPlayers::HostWithPlayers(host, manager, kHostAt, kClientAt);
    // Made in the host's half only, at (2, 23), nearly 28 units from where the butterfly spawns,
    // so arriving there cannot be mistaken for a short dodge.
    engine::Node& hideFar = engine::Node::Create("HideFar");
    hideFar.SetPosition(kHostAt + engine::Vec3{-20, 18, 0});
    engine::NetSpawn("lan_bianyi_hudie.prefab", kHostAt + engine::Vec3{1.5f, 0.5f, 0});
    host.StepUntil(LanPlayers::BothHere);
    host.StepUntil([] { return First<LAN::CLanAIFSM_BianYi_HuDie>() != nullptr; });
    auto& butterfly = *First<LAN::CLanAIFSM_BianYi_HuDie>();
    // Filled in before the first blow, so the place is known by the time the butterfly is hurt
    // enough to hide.
    butterfly.GetNode().Get<LAN::CLanAIData_BianYi_HuDie>()->Custom_listHidePosition = {&hideFar};
    auto& mind = Woken<LAN::CLanAIFSM_BianYi_HuDie>(host);
    using eButterfly = LAN::CLanAIFSM_BianYi_HuDie::eAIState;
    CLanEntity& me = *CLanMainCharacter::localPlayer();
    const int nMyHP = me.fightObj->GetCurHP();
    Strike(mind.GetNode().Position(), 10);
    host.StepUntil([&] { return State(mind) == static_cast<int>(eButterfly::H_Attack); }, 5);
    host.StepUntil([&] { return me.fightObj->GetCurHP() < nMyHP; }, 15);
    host.Screenshot("lan_butterfly_fights_host");
    Strike(mind.GetNode().Position(), 25);
    host.StepUntil([&] { return State(mind) == static_cast<int>(eButterfly::FightHide); }, 5);
    host.StepUntil([&] { return host.Sees(Tr(190005)); }, 10);
    // The tolerance asks for the hiding place itself, not somewhere near it, and the butterfly
    // must still be there once the line shows.
    EXPECT_LT(glm::distance(mind.GetNode().Position(), hideFar.Position()), 1e-3f);
    EXPECT_NE(mind.entity()->fightObj->GetState(), LAN::CLanFightObj::eFightObjState::Fight);
    host.Screenshot("lan_butterfly_line_host");
    StepUntilTheClientEnds(host);
}

}  // namespace
