#include <gmock/gmock.h>

#include "ai/ai_fsm.h"
#include "combat/combat_test.h"
#include "combat/fight/fight_data.h"
#include "combat/fight/fight_obj.h"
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

// A plate over a body reads as a foe still to be fought: a creature's name goes when its life does, and a creature
// that wakes already dead, as one does that fell before the game was saved, never shows one.
TEST_F(HostileTemplates, AFallenCreatureShowsNoPlate) {
    LoadArena(R"(Ground: {NavigationArea: {bounds: [0, 0, 30, 20]}}
Beetle: {from: combat/creatures/grey_beetle, at: [10, 10]}
Fallen: {from: combat/creatures/grey_beetle, at: [16, 10], active: false, CPropertyPart: {values: {1: 45, 2: 0}}})");
    game.Step();
    engine::Node& beetle = Named("Beetle");
    ASSERT_TRUE(beetle.Find("Info")->IsActiveInHierarchy());
    sFightData blow;
    blow.nCampID = 1;
    blow.nATK = 100000;
    beetle.Get<CFightObj>()->Hit(blow);
    game.Step();
    EXPECT_TRUE(beetle.Get<CFightObj>()->IsDead());
    EXPECT_TRUE(beetle.Find("Body")->IsActiveInHierarchy());
    EXPECT_FALSE(beetle.Find("Info")->IsActiveInHierarchy());

    engine::Node& fallen = Named("Fallen");
    fallen.SetActive(true);
    game.Pass(0.5f);
    EXPECT_TRUE(fallen.Find("Body")->IsActiveInHierarchy());
    EXPECT_FALSE(fallen.Find("Info")->IsActiveInHierarchy());
}

}  // namespace
