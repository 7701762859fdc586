/*
 * Puts single mutants into a small arena and checks what makes their state machines switch:
 * timers, a noise, a fight or a missing attack. A test builds the arena through MutantArena first,
 * since everything else looks up nodes in it, then starts a fight or plays a noise, steps the game
 * and reads the state, the behaviour or the buffs. Scenes are given as text, so a test sets just
 * the values it measures. States come back as plain ints, hence the casts of the enum values.
 */
#include <gmock/gmock.h>

#include <set>

#include "ai/creatures/mutants.h"
#include "ai/noise.h"
#include "ai/states/creature_reach.h"
#include "combat/behaviours/behavior_part.h"
#include "combat/buffs/buff_part.h"
#include "combat/fight/fight_obj.h"
#include "creature_arena.h"
#include "engine/scene/node.h"
#include "support/game/ids.h"
#include "support/log_watch.h"
#include "world/territory.h"

namespace {

/// A mutant in the arena, and a stone to make a noise with.
class Mutant : public CreatureArena {
protected:
    void MutantArena(std::string_view szMutant) { Arena(szMutant, "Stone: {at: [14, 14], CNoiseSource: {}}"); }
    /// The behaviours the mutant played while the game ran that long.
    std::set<std::string> Played(float fSeconds) {
        // Behaviours are sampled once after each frame, so one that is started and replaced within
        // the same frame leaves no trace in the set. The Greymane test depends on this.
        std::set<std::string> setSeen;
        for (float fPassed = 0; fPassed < fSeconds; fPassed += engine::kFrameSeconds) {
            game.Step();
            setSeen.insert(Creature().Get<CBehaviorPart>()->GetCurrentBehaviorName());
        }
        return setSeen;
    }
};

TEST_F(Mutant, TheMadBullWarnsThenEnragesItselfAtEachIntervalOfTheFight) {
    MutantArena(R"(  from: combat/creatures/mad_bull
  at: [10, 10]
  CFightObj: {pTerritory: Den}
  CAIData: {Partrol_eType: Point, Custom_AddBuff_TimeGap: 2})");
    using eState = CAIFSM_BianYiNiu::eAIState;
    Traveller().SetPosition({13, 10, 0});
    game.StepUntil([] { return State() == static_cast<int>(eState::Warning); }, 3);
    StartTheFight({13, 10, 0});
    ASSERT_EQ(State(), static_cast<int>(eState::H_Attack));
    CBuffPart& buffs = *Creature().Get<CEntity>()->buffPart;
    // The gap is 2 seconds: at 1.8 the buff must still be absent, and at 1.8 + 0.4 = 2.2 it must
    // be there. The two checks enclose the moment without asking for an exact frame.
    game.Pass(1.8f);
    EXPECT_FALSE(buffs.HaveBuff(kEnraged));
    game.Pass(0.4f);
    EXPECT_TRUE(buffs.HaveBuff(kEnraged));
}

TEST_F(Mutant, TheShellbackChargesOnlyAfterStandingOffLongEnough) {
    MutantArena(R"(  from: combat/creatures/shellback
  at: [10, 10]
  CFightObj: {pTerritory: Den}
  CAIData: {Partrol_eType: Point, Custom_fConfront2Attack_1: 3})");
    using eState = CAIFSM_JuXingTanKe::eAIState;
    StartTheFight({14, 10, 0});
    float fConfronted = 0;
    while (InnerState() != static_cast<int>(eState::Attack_Seek_Heavy) && fConfronted < 10) {
        // Read before the step, so a frame is counted by the state it began in. Only standing off
        // adds to the sum; frames spent walking up or in another attack do not.
        const bool bConfronting = InnerState() == static_cast<int>(eState::Attack_Confront);
        game.Step();
        if (bConfronting) fConfronted += engine::kFrameSeconds;
    }
    // The loop also ends at its limit of 10, so this tells the two endings apart before the time
    // is judged.
    ASSERT_EQ(InnerState(), static_cast<int>(eState::Attack_Seek_Heavy));
    EXPECT_NEAR(fConfronted, 3, 0.1f);
    game.StepUntil([] { return InnerState() == static_cast<int>(eState::Attack_Attack_Heavy); }, 10);
}

// With equal timers both fall due in one frame, and the second replaces the first every time.
TEST_F(Mutant, GreymaneWithEqualTimersOnlyEverPlaysItsSecondHeavyAttack) {
    MutantArena(R"(  from: combat/creatures/greymane
  at: [10, 10]
  CFightObj: {pTerritory: Den}
  CAIData: {Partrol_eType: Point, Custom_fConfront2Attack_1: 2, Custom_fConfront2Attack_2: 2})");
    StartTheFight({12, 10, 0});
    // Twelve seconds are six times the timers' 2, which leaves room for the heavy attack to come
    // up.
    const std::set<std::string> setSeen = Played(12);
    EXPECT_TRUE(setSeen.contains("attack_2"));
    EXPECT_FALSE(setSeen.contains("attack_1"));
}

TEST_F(Mutant, GreymaneRisesFromTheGroundFirstWhenItIsTheVariant) {
    MutantArena(R"(  from: combat/creatures/greymane
  at: [10, 10]
  CFightObj: {pTerritory: Den}
  CAIData: {Partrol_eType: Point, Custom_bVariant: true})");
    using eState = CAIFSM_NewGuideBoss::eAIState;
    // Read before the test steps the game, so rising has to be the state it starts in and not one
    // it reaches later.
    EXPECT_EQ(State(), static_cast<int>(eState::Spawn));
    EXPECT_EQ(Creature().Get<CBehaviorPart>()->GetCurrentBehaviorName(), "spawn");
    game.StepUntil([] { return State() == static_cast<int>(eState::Partrol); }, 3);
}

TEST_F(Mutant, TheSpitterGoesToLookWhereItHeardANoise) {
    MutantArena(R"(  from: combat/creatures/spitter
  at: [10, 10]
  CFightObj: {pTerritory: Den}
  CAIData: {Partrol_eType: Point})");
    game.Pass(1);
    // The stone lies about 5.7 from the spitter. No frame passes between the noise and the next
    // check, so the switch to CheckNoise must happen within this call.
    Named("Stone").Get<CNoiseSource>()->PlayOneShot(12);
    EXPECT_EQ(State(), static_cast<int>(eArmyAIState::CheckNoise));
    game.StepUntil([] { return PlanarDistance(Creature().Position(), {14, 14, 0}) < 0.3f; }, 10);
}

TEST_F(Mutant, TheTurretGunnerFiresAgainAndAgainFromItsPlace) {
    MutantArena(R"(  from: combat/creatures/turret_gunner
  at: [10, 10]
  CFightObj: {pTerritory: Den})");
    using eState = CAIFSM_Paotashou::eAIState;
    StartTheFight({15, 10, 0});
    ASSERT_EQ(State(), static_cast<int>(eState::Attack));
    // Each shell that lands takes a little off the traveller, who stands still; the mortar takes over three seconds to
    // aim and fire.
    const IFightObj& traveller = *Traveller().Get<CEntity>()->fightObj;
    // Counts frames in which health fell, so two shells landing in one frame count once. The last
    // value is renewed every frame, so that health regained in between cannot hide a later hit.
    int nHits = 0;
    float fLast = traveller.GetCurHPPercent();
    for (float fPassed = 0; fPassed < 12; fPassed += engine::kFrameSeconds) {
        game.Step();
        nHits += traveller.GetCurHPPercent() < fLast;
        fLast = traveller.GetCurHPPercent();
    }
    // At a little over three seconds a shot, 12 seconds hold three full rounds but not four.
    EXPECT_GE(nHits, 3);
    EXPECT_LT(PlanarDistance(Creature().Position(), {10, 10, 0}), 0.05f);
}

// Without an attack to aim, it tries again a frame later, never within the frame.
TEST_F(Mutant, ATurretGunnerWithoutItsAttackWaitsAFrameBeforeEachTry) {
    MutantArena(R"(  from: combat/creatures/turret_gunner
  at: [10, 10]
  CFightObj: {pTerritory: Den}
  CBehaviorPart: {m_listConfigBehavior: [{szBehaviorName: stand, eBehavior: PlayAnimation}]})");
    using eState = CAIFSM_Paotashou::eAIState;
    StartTheFight({15, 10, 0});
    ASSERT_EQ(State(), static_cast<int>(eState::Attack));
    game.Pass(1);
    EXPECT_EQ(State(), static_cast<int>(eState::Attack));
    // The state alone looks the same whether it retries once a frame or over and over within one;
    // the log is what tells them apart.
    EXPECT_EQ(CountLogLines("state switches nest without end"), 0);
}

}  // namespace
