/*
 * Drives two kinds of beetle through the blight arena: one that runs at its target and bursts when
 * badly hurt in a fight, and one that backs off between bites. Load puts the creature at (10, 10)
 * and the player at (12, 10); Strike or HurtTo then changes the fight, and In reads the answer
 * from the machine's outer or inner state. Low hit points alone do not set off the burst, so the
 * tests open a fight with Strike as well.
 */
#include <string>

#include "ai/creatures/beetles.h"
#include "ai/creatures/blight_arena.h"
#include "ai/states/creature_reach.h"
#include "engine/scene/node.h"

namespace {

using Beetles = BlightArena;
using eBurst = CAIFSM_Baozhajiachong::eAIState;

constexpr std::string_view kBurstingBeetle = R"(Creature:
  from: combat/creatures/bursting_beetle
  at: [10, 10]
  CFightObj: {pTerritory: Home}
  CAIData: {Partrol_pArea: HomeArea})";

/// Hit points brought down to `nHP` (of the bursting beetle's 30), without a blow.
void HurtTo(int nHP) {
    // ChangeHP takes a difference, not a new value: going from 29 to 7 passes -22.
    IFightObj& fight = BlightArena::CreatureFight();
    fight.ChangeHP(nHP - fight.GetCurHP());
}

TEST_F(Beetles, BurstingBeetleBadlyHurtInAFightRunsAtItsTargetAndBursts) {
    Load(kBurstingBeetle);
    game.Pass(1.5f);
    Strike(1);
    game.StepUntil([] { return In(eBurst::H_Attack); }, 2);
    ASSERT_EQ(CreatureFight().GetMaxHP(), 30);

    HurtTo(7);
    // No step runs after the loss, so the switch has to happen within the ChangeHP call.
    EXPECT_TRUE(In(eBurst::H_SpecialAttack));
    game.StepUntil([] { return Creature().Find("Stain")->IsActiveInHierarchy(); }, 6);
    EXPECT_FALSE(Creature().Find("Body")->IsActiveInHierarchy());
    EXPECT_FALSE(Named("Creature").Get<CAIFSM>()->IsActive());
    EXPECT_LT(FightOf(Player()).GetCurHP(), 100000);
}

TEST_F(Beetles, BurstingBeetleHurtWhilePatrollingBurstsAsSoonAsItFights) {
    Load(kBurstingBeetle);
    Player().SetPosition({25, 10, 0});
    game.Pass(1.5f);
    HurtTo(6);
    game.Pass(0.5f);
    EXPECT_TRUE(In(eBurst::H_Partrol));
    Player().SetPosition({12, 10, 0});
    Strike(1);
    game.StepUntil([] { return In(eBurst::SpecialAttack_Seek) || In(eBurst::SpecialAttack_Attack); }, 2);
}

TEST_F(Beetles, BurstingBeetleAtExactlyItsShareFightsOn) {
    Load(kBurstingBeetle);
    game.Pass(1.5f);
    Strike(1);
    game.StepUntil([] { return In(eBurst::H_Attack); }, 2);
    // 9 of 30 is the share itself, 0.3, and must not set off the burst; 7 of 30 in the first test
    // does.
    HurtTo(9);
    game.Pass(1);
    EXPECT_TRUE(In(eBurst::H_Attack));
}

TEST_F(Beetles, NestBeetleBacksAwayFromItsTargetBetweenBites) {
    // Equal Min and Max take chance out of the distance, and the 5 s wait keeps the next bite out
    // of the 1.5 s watched below.
    Load(R"(Creature:
  from: combat/creatures/nest_beetle
  at: [10, 10]
  CFightObj: {pTerritory: Home}
  CAIData: {Partrol_pArea: HomeArea, Confront_RandomKeepDist: {Min: 2, Max: 2}, Confront_AttackRandomTime: {Min: 5, Max: 5}})");
    using eState = CAIFSM_Jiachong_Shichao::eAIState;
    Strike(1);
    game.StepUntil([] { return In(eState::Attack_Confront); }, 6);
    const float fStart = PlanarDistance(Creature().Position(), Player().Position());
    game.Pass(1.5f);
    EXPECT_TRUE(In(eState::Attack_Confront));
    // It bit from close by, backed off, and keeps its distance.
    EXPECT_GT(PlanarDistance(Creature().Position(), Player().Position()), fStart + 0.5f);
}

}  // namespace
