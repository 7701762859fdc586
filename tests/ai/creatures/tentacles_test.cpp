#include <string>

#include "ai/creatures/blight_arena.h"
#include "ai/creatures/tentacles.h"
#include "engine/scene/node.h"

namespace {

using Vines = BlightArena;

TEST_F(Vines, VineLashesATargetAtItsFullReachAndFlinchesOnlyWhenIdle) {
    Load(R"(Creature:
  from: combat/creatures/vine
  at: [10, 10]
  CFightObj: {pTerritory: Home}
  CAIData: {Custom_Fight_AttackDist: 2})");
    using eState = CAIFSM_Chushou::eAIState;
    // The player stands just within its reach: it rises, finds the player and lashes.
    game.StepUntil([] { return Playing() == "attack"; }, 3);
    EXPECT_TRUE(In(eState::Fight));
    Strike(1);
    EXPECT_EQ(Playing(), "attack");

    // Out of reach it only waits; struck then, it flinches, and it cannot lash until the flinch is over.
    Player().SetPosition({13, 10, 0});
    game.StepUntil([] { return Playing() == "stand"; }, 3);
    Player().SetPosition({12, 10, 0});
    Strike(1);
    EXPECT_EQ(Playing(), "hit");
    game.StepUntil([] { return Playing() != "hit"; }, 2);
    game.StepUntil([] { return Playing() == "attack"; }, 1);
}

TEST_F(Vines, VineKilledWhileItFlinchesIsLeftWithNothingPlaying) {
    Load(R"(Creature:
  from: combat/creatures/vine
  at: [10, 10]
  CFightObj: {pTerritory: Home}
  CAIData: {Custom_Fight_AttackDist: 1})");
    game.StepUntil([] { return Playing() == "stand"; }, 3);
    Strike(1);
    ASSERT_EQ(Playing(), "hit");
    Strike(1000000);
    game.Pass(1);
    EXPECT_EQ(Playing(), "");
}

struct sHeavyRow {
    const char* szTemplate;
    /// More tuning, in flow form.
    const char* szData;
    /// Whether chasing counts toward the heavy blow, so that it can begin before any normal blow.
    bool bHeavyWhileSeeking;
};

class VineWalkers : public BlightArena, public testing::WithParamInterface<sHeavyRow> {};

// The player far off: the long chase is the only time that passes before the first normal blow.
TEST_P(VineWalkers, ComeToTheHeavyBlowOnTheirOwnClock) {
    Load(fmt::format(R"(Creature:
  from: combat/creatures/{}
  at: [1, 10]
  CFightObj: {{pTerritory: Home, target_searchR: 30}}
  CAIData: {{Custom_Attack_Heavy_Gap: 1{}}})",
                     GetParam().szTemplate, GetParam().szData));
    Player().SetPosition({20, 10, 0});
    game.Pass(0.5f);
    Strike(1);
    game.StepUntil([] { return Playing() == "attack_heavy" || Playing() == "attack_normal"; }, 20);
    EXPECT_EQ(Playing() == "attack_heavy", GetParam().bHeavyWhileSeeking);
}

INSTANTIATE_TEST_SUITE_P(EveryKind, VineWalkers,
                         testing::Values(sHeavyRow{"vine_walker", ", Custom_bPlaySpawnAnim: false", false},
                                         sHeavyRow{"thorned_vine_walker", "", true},
                                         sHeavyRow{"shelled_vine_walker", "", true}),
                         [](const testing::TestParamInfo<sHeavyRow>& info) { return info.param.szTemplate; });

}  // namespace
