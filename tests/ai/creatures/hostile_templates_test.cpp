#include <gmock/gmock.h>

#include "ai/ai_fsm.h"
#include "combat/combat_test.h"
#include "engine/scene/node.h"

namespace {

using HostileTemplates = CombatTest;

// A creature whose template lacks a behaviour that its machine starts would wait for ever on it.
TEST_F(HostileTemplates, EachHasTheBehavioursItsMachineAsksFor) {
    LoadArena("Ground: {NavigationArea: {bounds: [0, 0, 30, 20]}}");
    for (const std::string_view szTemplate :
         {"robber", "robber_archer", "crow_thug", "chief_crow", "lookout", "turret_gunner", "locust_king",
          "locust_swarm", "screamer", "spitter", "avenger", "vine_caller", "mad_bull", "shellback", "greymane",
          "cart_pusher", "old_pine", "uncle_tie"}) {
        engine::Node& creature = Spawn(fmt::format("{{from: combat/creatures/{}, at: [10, 10]}}", szTemplate));
        game.Step();
        const CAIFSM* pMachine = creature.Get<CAIFSM>();
        ASSERT_NE(pMachine, nullptr) << szTemplate;
        EXPECT_FALSE(pMachine->RequiredBehaviours().empty()) << szTemplate << " built no graph";
        EXPECT_THAT(pMachine->MissingBehaviours(), testing::IsEmpty()) << szTemplate;
        creature.Destroy();
        game.Step();
    }
}

}  // namespace
