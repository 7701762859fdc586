/*
 * Checks when a nest creature lets out beetles: at a blow, at a timed interval, or after a long
 * enough fight. Each test loads one creature, strikes it to start the fight, and counts living
 * beetles or watches its behaviour and state.
 */
#include <string>

#include "ai/creatures/beetles.h"
#include "ai/creatures/blight_arena.h"
#include "ai/creatures/hive.h"
#include "engine/scene/node.h"

namespace {

using Hive = BlightArena;
using Beetle = CAIFSM_Jiachong_Shichao;

/// A hive that lets out nest beetles: `nNum` at its long interval, two at a blow.
std::string HiveWith(int nNum, float fGap) {
    // Doubled braces come out as single ones. The placeholders take the interval first and the
    // number second, the reverse of the parameters.
    return fmt::format(R"(Creature:
  from: combat/creatures/hive
  at: [10, 10]
  CFightObj: {{pTerritory: Home}}
  CAIData: {{Custom_Call_Template: nest_beetle, Custom_Call_Gap: {}, Custom_Call_Num: {}, Custom_Call_HitNum: 2}})",
                       fGap, nNum);
}

TEST_F(Hive, BlowsCloserThanHalfASecondLetOutOneRelease) {
    // An interval of 100 keeps timed releases out of the test, so the beetles counted come from
    // blows.
    Load(HiveWith(1, 100));
    Strike(1);
    game.Pass(0.3f);
    Strike(1);
    EXPECT_EQ(Living<Beetle>().size(), 2U);
    EXPECT_EQ(Playing(), "hit");

    // Now 0.55 seconds after the first blow but only 0.25 after the second: a blow that released
    // nothing does not restart the wait.
    game.Pass(0.25f);
    Strike(1);
    EXPECT_EQ(Living<Beetle>().size(), 4U);
}

TEST_F(Hive, ShakesAtEveryTimedReleaseEvenWithNothingToLetOut) {
    Load(HiveWith(0, 1));
    Strike(1);
    game.StepUntil([] { return Playing() == "hit"; }, 1);
    game.StepUntil([] { return Playing() == "stand"; }, 2);
    // Counted once the shake from the blow is over, so the next one comes from the timer.
    const std::size_t nAfterBlow = Living<Beetle>().size();
    game.StepUntil([] { return Playing() == "hit"; }, 2);
    EXPECT_EQ(Living<Beetle>().size(), nAfterBlow);
}

TEST_F(Hive, RotmotherCallsAfterHerChasingAndStandingOffAddUp) {
    Load(R"(Creature:
  from: combat/creatures/rotmother
  at: [10, 10]
  CFightObj: {pTerritory: Home}
  CAIData: {Partrol_pArea: HomeArea, Custom_Call_Template: bursting_beetle, Custom_Call_Gap: 3})");
    using eState = CAIFSM_Zibaochongmu::eAIState;
    Strike(1);
    game.StepUntil([] { return In(eState::Attack_Call); }, 12);
    // Entering the call state releases nothing yet; the two beetles appear while it runs.
    EXPECT_TRUE(Living<CAIFSM_Baozhajiachong>().empty());
    game.StepUntil([] { return Living<CAIFSM_Baozhajiachong>().size() == 2; }, 3);
    game.StepUntil([] { return In(eState::Attack_Confront); }, 3);
}

}  // namespace
