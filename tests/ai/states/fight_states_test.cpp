/*
 * Drives the states for attacking, quitting a fight, fleeing and supporting an ally, each in a
 * small graph whose exit state shows that the state has ended. A test builds the beast, arranges
 * target, position or ally, activates the machine and steps the game until the state changes.
 * Attack, quitting and support leave by themselves, while fleeing stays until something else
 * changes the state.
 */
#include "ai/states/fight_states.h"
#include "ai/states/creature_reach.h"
#include "state_test.h"

namespace {

class FightStates : public StateTest {
protected:
    /// An attack, picking its target at random when `bRandom`, that struck the intruder and is started again once the
    /// beast has left the fight: it has neither a current target nor any in its table.
    CTestFSM& AttackAgainOutOfTheFight(bool bRandom) {
        CAIState_Attack* pAttack = nullptr;
        CTestFSM& fsm = Beast(Graph(&pAttack, std::string("attack"), bRandom), "{}", {13, 10});
        Provoke();
        fsm.Active();
        EXPECT_EQ(Playing(), "attack");
        // The state has to be left first, so that setting it again below is a fresh entry that
        // must find a target anew.
        fsm.SetCurState(kExit);
        // Empties both sources of a target, the current one and the table, as the next two checks
        // confirm. What is left is the target remembered in the behaviour's config.
        BeastFight().ForceQuitFight();
        EXPECT_EQ(BeastFight().GetCurTarget(), nullptr);
        EXPECT_TRUE(BeastFight().dicTarget().empty());
        fsm.SetCurState(kStateUnderTest);
        return fsm;
    }
};

TEST_F(FightStates, AttackStrikesTheTargetOnceWithTheSearchLockedThenLeaves) {
    CAIState_Attack* pAttack = nullptr;
    CTestFSM& fsm = Beast(Graph(&pAttack, std::string("attack"), false), "{}", {13, 10});
    Provoke();
    fsm.Active();
    EXPECT_EQ(Playing(), "attack");
    EXPECT_EQ(Behaviours().GetBehaviorConfig("attack")->Attack_R_pTargetTransform.Get(), &Intruder());
    EXPECT_EQ(BeastFight().GetCurTarget(), &IntruderEntity());

    // Read before the first step, since the strike lands while the game runs on.
    const int nHPBefore = IntruderEntity().fightObj->GetCurHP();
    game.StepUntil([&] { return fsm.GetCurState() != pAttack; });
    EXPECT_EQ(fsm.GetCurState(), fsm.GetState(kExit));
    EXPECT_LT(IntruderEntity().fightObj->GetCurHP(), nHPBefore);
    EXPECT_EQ(Playing(), "");
}

TEST_F(FightStates, AnAttackWithoutTargetOrBehaviourLeavesAtOnce) {
    CAIState_Attack* pAttack = nullptr;
    CTestFSM& fsm = Beast(Graph(&pAttack, std::string("attack"), false));
    // Nothing provoked the beast, so it has no target. The state already leaves during activation,
    // without a game step.
    fsm.Active();
    EXPECT_EQ(fsm.GetCurState(), fsm.GetState(kExit));

    CAIState_Attack* pMissing = nullptr;
    CTestFSM& other = Beast(Graph(&pMissing, std::string("attrack_jump"), false));
    // This time there is a target, so only the behaviour that cannot be played makes the state
    // leave.
    Provoke();
    other.Active();
    EXPECT_EQ(other.GetCurState(), other.GetState(kExit));
}

// Without a current target the attack goes by the target that its behaviour was last given.
TEST_F(FightStates, AnAttackWithoutACurrentTargetReusesTheLastOne) {
    AttackAgainOutOfTheFight(false);
    EXPECT_EQ(Playing(), "attack");
    EXPECT_EQ(Behaviours().GetBehaviorConfig("attack")->Attack_R_pTargetTransform.Get(), &Intruder());
}

TEST_F(FightStates, ARandomAttackWithAnEmptyTableKeepsTheLastTargetWhileItLives) {
    CTestFSM& fsm = AttackAgainOutOfTheFight(true);
    EXPECT_EQ(Playing(), "attack");

    fsm.SetCurState(kExit);
    // Takes effect at once, with no step before the state is entered again. The remembered target
    // is then gone and nothing is left to attack.
    Intruder().DestroyNow();
    fsm.SetCurState(kStateUnderTest);
    EXPECT_EQ(fsm.GetCurState(), fsm.GetState(kExit));
}

TEST_F(FightStates, QuitFightRunsBackToWhereTheCreatureStartedThenLeaves) {
    CAIState_QuitFight* pQuit = nullptr;
    CTestFSM& fsm = Beast(Graph(&pQuit, std::string("run")));
    // Moved only after Beast has placed it at (8, 10), so that the start and the current position
    // differ and there is a way to run back.
    BeastNode().SetPosition({12, 6, 0});
    fsm.Active();
    game.StepUntil([&] { return fsm.GetCurState() != pQuit; });
    EXPECT_EQ(fsm.GetCurState(), fsm.GetState(kExit));
    EXPECT_NEAR(PlanarDistance(BeastAt(), {8, 10, 0}), 0, 0.05f);
}

TEST_F(FightStates, FleeToPointRunsThereAndStandsUntilItsTransitionsDecide) {
    CAIState_FleeToPoint* pFlee = nullptr;
    CTestFSM& fsm = Beast(Graph(&pFlee, std::string("run"), std::string("stand"), &Named("Post")));
    fsm.Active();
    EXPECT_EQ(Playing(), "run");
    game.StepUntil([&] { return Playing() == "stand"; });
    EXPECT_NEAR(PlanarDistance(BeastAt(), {4, 4, 0}), 0, 0.05f);
    // Having arrived, the state does not end by itself. Only the change made below takes it out,
    // and that also stops the behaviour.
    game.Pass(2);
    EXPECT_EQ(fsm.GetCurState(), pFlee);
    fsm.SetCurState(kExit);
    EXPECT_EQ(Playing(), "");
}

TEST_F(FightStates, SupportRunsBesideAFightingAllyAndLeavesOnceNear) {
    // Out of the boar's own reach, so that it has an ally to help and nobody to fight.
    Intruder().SetPosition({26, 10, 0});
    engine::Node& ally = Spawn("from: combat/brawler\nat: [11, 10]\nCFightObj: {campID: 4, groupID: 5}");
    game.Step();
    IFightObj& allyFight = *ally.Get<CEntity>()->fightObj;
    allyFight.Create();
    allyFight.Active();
    // Gives the ally its target directly, so that it counts as fighting although the intruder is
    // far away.
    allyFight.SetCurTargetStraightly(&IntruderEntity());

    CAIState_Support* pSupport = nullptr;
    CTestFSM& fsm = Beast(Graph(&pSupport, std::string("stand"), std::string("run")));
    BeastFight().Active();
    // Runs the search for an ally by hand, before the state starts, because the state needs the
    // result. The check after it ends the test if no ally was found.
    BeastFight().TickFindSupport();
    ASSERT_EQ(BeastFight().GetCurSupport(), ally.Get<CEntity>());
    fsm.Active();
    EXPECT_EQ(Playing(), "stand");
    // On entry it only stands; the run towards the ally begins with the first update.
    game.Step();
    EXPECT_EQ(Playing(), "run");
    game.StepUntil([&] { return fsm.GetCurState() != pSupport; });
    EXPECT_EQ(fsm.GetCurState(), fsm.GetState(kExit));
    EXPECT_LE(PlanarDistance(BeastAt(), ally.Position()), 3);
}

}  // namespace
