/*
 * Checks what moves infected creatures from one state to another: time spent standing off, a
 * noise, or a long chase. Timings and search ranges are set in each arena so that only the cause
 * under test can bring the change.
 */
#include <string>

#include "ai/creatures/blight_arena.h"
#include "ai/creatures/infected.h"
#include "ai/noise.h"
#include "engine/scene/node.h"

namespace {

using Infected = BlightArena;

TEST_F(Infected, GreyBeetleMakesItsThreatDisplayAfterStandingOffLongEnough) {
    // An attack delay fixed at 20 seconds keeps an attack from ending the stand-off before the 1.5
    // seconds are up.
    Load(R"(Creature:
  from: combat/creatures/grey_beetle
  at: [10, 10]
  CFightObj: {pTerritory: Home}
  CAIData: {Partrol_pArea: HomeArea, Custom_fTimeConfront2Threat: 1.5, Confront_AttackRandomTime: {Min: 20, Max: 20}})");
    using eState = CAIFSM_Ganran_Jiachong::eAIState;
    Strike(1);
    game.StepUntil([] { return In(eState::Attack_Confront); }, 8);
    game.StepUntil([] { return Playing() == "threat"; }, 3);
    EXPECT_TRUE(In(eState::Attack_Threat));
    game.StepUntil([] { return In(eState::Attack_Seek); }, 3);
}

TEST_F(Infected, GreyBeetleGoesToLookAtANoiseOnlyWhilePatrolling) {
    // With both search radii at zero the beetle does not find the player by itself, so only the
    // noise can draw it from its patrol.
    Load(R"(Creature:
  from: combat/creatures/grey_beetle
  at: [10, 10]
  CFightObj: {pTerritory: Home, watching_searchR: 0, target_searchR: 0}
  CAIData: {Partrol_pArea: HomeArea})");
    using eState = CAIFSM_Ganran_Jiachong::eAIState;
    auto& noise = Player().Add<CNoiseSource>();
    game.StepUntil([] { return In(eState::H_Partrol); }, 3);
    noise.PlayOneShot(20);
    // No step lies between the noise and this check, so the switch must happen within the call.
    EXPECT_TRUE(In(eState::CheckNoise));

    Strike(1);
    game.StepUntil([] { return In(eState::H_Attack); }, 2);
    noise.PlayOneShot(20);
    EXPECT_TRUE(In(eState::H_Attack));
}

TEST_F(Infected, GreylingLeapsAtItsTargetAfterChasingLongEnough) {
    Load(R"(Creature:
  from: combat/creatures/greyling
  at: [3, 10]
  CFightObj: {pTerritory: Home, target_searchR: 20}
  CAIData: {Custom_fTimeGapAttack2: 1, Custom_fDistSeekAttack2: 2})");
    using eState = CAIFSM_Ganranzhe::eAIState;
    // The player stands 17 away, inside the search radius of 20 but far enough for a long chase.
    Player().SetPosition({20, 10, 0});
    Strike(1);
    game.StepUntil([] { return In(eState::Attack_Seek2); }, 3);
    game.StepUntil([] { return Playing() == "attack_fly"; }, 8);
    game.StepUntil([] { return In(eState::Attack_Seek); }, 5);
}

}  // namespace
