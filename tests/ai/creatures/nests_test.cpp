/*
 * Checks how two nests bring out beetles: the canker beside its enemy and at fixed points, the
 * beetle nest as a brood it hides behind. Both run in the BlightArena, where a test loads one
 * nest, provokes it with Strike and steps until the number of living beetles or the behaviour
 * playing changes. Timers that a test does not want to see are set to 100, longer than it runs.
 */
#include <string>

#include "ai/creatures/beetles.h"
#include "ai/creatures/blight_arena.h"
#include "ai/creatures/nests.h"
#include "ai/states/creature_reach.h"
#include "engine/scene/node.h"
#include "support/log_watch.h"

namespace {

using Nest = BlightArena;
using Beetle = CAIFSM_Jiachong_Shichao;

void KillTheBeetles() {
    for (Beetle* pBeetle : BlightArena::Living<Beetle>()) BlightArena::Strike(100000, pBeetle->GetNode());
}

/// A canker whose spawns come quickly, choosing from `szChoices` at the two points.
std::string Canker(float fGap, std::string_view szChoices) {
    // Doubled braces come out of fmt::format as single ones; the two empty pairs take the gap and
    // the choices. The choices are inserted as they stand, so their own braces stay single.
    return fmt::format(R"(Creature:
  from: combat/creatures/canker
  at: [10, 10]
  CFightObj: {{pTerritory: Home}}
  CAIData:
    Custom_Fight_Template: nest_beetle
    Custom_Fight_Gap: {}
    Custom_Fight_SpawnOffset: 0.5
    Custom_Fight_listTemplate2: {}
    Custom_Fight_listSpawnPoint: [PointA, PointB]
    Custom_Fight_Gap2: 3)",
                       fGap, szChoices);
}

TEST_F(Nest, CankerStrikesCloseEnemiesAndBringsBeetlesOutBesideThemAndAtItsPoints) {
    Load(Canker(2, "[{nProp: 100, szTemplate: nest_beetle}]"));
    Strike(1);
    game.StepUntil([] { return Playing() == "attack"; }, 3);

    game.StepUntil([] { return Living<Beetle>().size() == 1; }, 6);
    // Taken on the frame the beetle appears, before it has time to walk off. The offset of 0.5
    // holds for each axis by itself, so a beetle at a corner may be about 0.7 away.
    const engine::Vec3 v3Beside = Living<Beetle>().front()->GetNode().Position();
    EXPECT_LE(std::abs(v3Beside.x - Player().Position().x), 0.5f);
    EXPECT_LE(std::abs(v3Beside.y - Player().Position().y), 0.5f);

    // The points wait for the first spawn to end, then get one beetle each.
    game.StepUntil([] { return Living<Beetle>().size() == 3; }, 6);
    std::vector<engine::Vec3> listAt;
    for (auto* pBeetle : Living<Beetle>()) listAt.push_back(pBeetle->GetNode().Position());
    // Relies on Living listing beetles in the order they came: index 0 is the one beside the
    // player, 1 and 2 are those of the points.
    EXPECT_LE(PlanarDistance(listAt[1], Named("PointA").Position()), 0.1f);
    EXPECT_LE(PlanarDistance(listAt[2], Named("PointB").Position()), 0.1f);
}

TEST_F(Nest, CankerWithNothingToChooseLeavesItsPointsEmptyAndSaysSoOnce) {
    Load(Canker(100, "[{nProp: 0, szTemplate: nest_beetle}]"));
    Strike(1);
    // Ten seconds hold three whole gaps of 3, yet the message may be logged just once. The other
    // gap, 100, keeps beetles from coming out beside the player.
    game.Pass(10);
    EXPECT_TRUE(Living<Beetle>().empty());
    EXPECT_EQ(CountLogLines("nothing to bring out"), 1);
    EXPECT_EQ(State(), static_cast<int>(CAIFSM_Ganran_Chaoxue::eAIState::H_Attack));
}

// With both times at 100, only the death of the brood can end the hiding and only damage can bring
// the second call.
constexpr std::string_view kBeetleNest = R"(Creature:
  from: combat/creatures/beetle_nest
  at: [10, 10]
  CFightObj: {pTerritory: Home}
  CAIData: {Custom_Call_Template: brood, Custom_Call_Gap: 100, Custom_Call_HPCount: 50, Custom_Hide_ExitTime: 100})";

TEST_F(Nest, BeetleNestHidesWhileItsBroodLivesAndCallsAgainOnceItHasTakenEnough) {
    Load(kBeetleNest);
    game.StepUntil([] { return Living<Beetle>().size() == 3; }, 4);

    Strike(1);
    game.StepUntil([] { return Playing() == "hide_keep"; }, 3);
    game.Pass(2);
    EXPECT_EQ(Playing(), "hide_keep");

    KillTheBeetles();
    game.StepUntil([] { return Playing() == "idle_fight"; }, 3);

    // The damage taken while it idles counts up to the call.
    Strike(30);
    // One blow of 30 stays below the 50 of Custom_Call_HPCount; the second makes 60 and sets off
    // the call.
    Strike(30);
    game.StepUntil([] { return Living<Beetle>().size() == 3; }, 4);
    game.StepUntil([] { return Playing() == "hide_keep"; }, 4);
}

}  // namespace
