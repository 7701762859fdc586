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

// A plate over a body reads as a foe still to be fought, and a beetle that fell looked no different from one that
// still bites: among the brood pressed about her, a newcomer could not tell which were still alive. A beetle's name
// goes when its life does, and it rolls onto its back, its pale belly up; so does one that wakes already dead, as one
// does that fell before the game was saved. One of each kind that still lives stands beside them on its legs.
TEST_F(HostileTemplates, AFallenBeetleShowsNoPlateAndLiesOnItsBack) {
    // Whether the part at that path below the creature is shown; a part that it lacks is not.
    const auto Shown = [](engine::Node& creature, std::string_view szPath) {
        const engine::Node* pPart = creature.FindChild(szPath);
        return pPart && pPart->IsActiveInHierarchy();
    };
    constexpr std::string_view kKinds[] = {"beetle", "nest_beetle", "grey_beetle"};
    std::string szArena =
        "Ground: {NavigationArea: {bounds: [0, 0, 30, 20]}}\n"
        "Meadow: {from: ground/meadow, at: [15, 10], SpriteRenderer: {size: [12, 8]}, "
        "ScatterRenderer: {size: [12, 8]}}\n";
    for (std::size_t i = 0; i < std::size(kKinds); ++i) {
        const float fX = 13 + 2.0f * static_cast<float>(i);
        szArena += fmt::format(
            "Living{0}: {{from: combat/creatures/{1}, at: [{2}, 11.6], angle: -90}}\n"
            "Struck{0}: {{from: combat/creatures/{1}, at: [{2}, 10], angle: -90}}\n"
            "Woken{0}: {{from: combat/creatures/{1}, at: [{2}, 8.4], active: false, "
            "CPropertyPart: {{values: {{2: 0}}}}}}\n",
            i, kKinds[i], fX);
    }
    LoadArena(szArena);
    Spawn("at: [15, 10]\nCamera: {size: 2.6}");
    game.Step();
    for (std::size_t i = 0; i < std::size(kKinds); ++i) {
        SCOPED_TRACE(kKinds[i]);
        engine::Node& struck = Named(fmt::format("Struck{}", i));
        ASSERT_TRUE(Shown(struck, "Info"));
        ASSERT_NE(struck.FindChild("Fallen/Belly"), nullptr) << "it has no back to lie on";
        ASSERT_FALSE(Shown(struck, "Fallen")) << "it lies on its back alive";
        sFightData blow;
        blow.nCampID = 1;
        blow.nATK = 100000;
        struck.Get<CFightObj>()->Hit(blow);
        Named(fmt::format("Woken{}", i)).SetActive(true);
    }
    game.Pass(0.5f);
    for (std::size_t i = 0; i < std::size(kKinds); ++i) {
        for (const char* szWho : {"Struck", "Woken"}) {
            SCOPED_TRACE(fmt::format("{} {}", szWho, kKinds[i]));
            engine::Node& fallen = Named(fmt::format("{}{}", szWho, i));
            EXPECT_TRUE(fallen.Get<CFightObj>()->IsDead());
            EXPECT_FALSE(Shown(fallen, "Info"));
            EXPECT_FALSE(Shown(fallen, "Body"));
            EXPECT_TRUE(Shown(fallen, "Fallen/Belly"));
        }
        engine::Node& living = Named(fmt::format("Living{}", i));
        EXPECT_TRUE(Shown(living, "Body")) << kKinds[i];
        EXPECT_FALSE(Shown(living, "Fallen")) << kKinds[i];
    }
    game.Screenshot("ai/fallen_beetles");
}

}  // namespace
