/*
 * Checks the rules by which a character changes its states and behaviours, using the scripted
 * character whose behaviours write each step into a shared journal. A test builds the character,
 * sets rules in the script, asks for a change and compares the journal with the steps expected, in
 * order. The journal is emptied once the character has launched, so it holds only what the test
 * itself caused. Other tests cover the factory, the errors for wrong removals and the enabling and
 * disabling of the node.
 */
#include <gmock/gmock.h>

#include "support/log_watch.h"

#include "character_test.h"
#include "player/character_system.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class CharacterFramework : public CombatTest {
protected:
    CharacterFramework() {
        // The script is global, so rules and journal left by an earlier test are wiped first. The
        // behaviours are registered before a character exists, because it asks for them by id
        // while launching.
        g_script = {};
        engine::Registry::Shared().Add<CTestCharacter>();
        CCharacterBehaviorFactory::Register<CScriptedBehavior<1>>(eCharacterBehaviorEnum(1));
        CCharacterBehaviorFactory::Register<CScriptedBehavior<2>>(eCharacterBehaviorEnum(2));
        CCharacterBehaviorFactory::Register<CScriptedBehavior<3>>(eCharacterBehaviorEnum(3));
        CCharacterBehaviorFactory::Register<CScriptedBehavior<501>>(eCharacterBehaviorEnum(501));
        LoadArena("Marker: {}");
    }

    // The node is switched on or off before its components are added, so an inactive character
    // never gets to launch. The step runs the launch, and clearing the journal then drops the
    // entries it wrote.
    CTestCharacter& MakeCharacter(bool bActive = true) {
        engine::Node& node = engine::Node::Create("Hero");
        node.SetActive(bActive);
        node.Add<CEntity>([](CEntity& entity) { entity.nCustomID = 77; });
        CTestCharacter& character = node.Add<CTestCharacter>();
        game.Step();
        script.journal.clear();
        return character;
    }

    sBehaviorScript& script = g_script;
};

TEST_F(CharacterFramework, StartsInItsFirstStateAndBecomesTheScenesCharacter) {
    CTestCharacter& character = MakeCharacter();

    EXPECT_EQ(character.GetStateID(), 1);
    EXPECT_EQ(CGameSceneMgr::GetCurrentCharacterEntity(), character.entity());
    EXPECT_TRUE(Systems().characterSystem->GetCharacterSystemData(77));
}

TEST_F(CharacterFramework, SwitchesBreakingOffTheCurrentStateAndPassesTheActivationObject) {
    CTestCharacter& character = MakeCharacter();

    character.SetState(2, 5);

    EXPECT_EQ(character.GetStateID(), 2);
    // The leaving state is broken off and not shut down, and that comes before the target starts.
    // The 5 travels untouched to the behaviour of state 2.
    EXPECT_THAT(script.journal, ElementsAre("1.breakoff", "2.active 5"));
}

TEST_F(CharacterFramework, IgnoresTheCurrentStateBadNumbersAndEmptySlotsEvenWhenForced) {
    CTestCharacter& character = MakeCharacter();

    // In turn: the current state, the empty slot 0, a negative number, 4 as the first number past
    // the four slots, and one far outside. Force overrides refusals but not these.
    for (int nState : {1, 0, -1, 4, 9}) character.SetState(nState, {}, true);

    EXPECT_EQ(character.GetStateID(), 1);
    EXPECT_THAT(script.journal, IsEmpty());
}

TEST_F(CharacterFramework, RefusesWhatTheRuleThePriorityOrTheTargetForbidsUnlessForced) {
    CTestCharacter& character = MakeCharacter();
    const auto refusedThenForced = [&](auto setUp) {
        // An earlier case ends in state 2, so it is forced back to 1 before the new rule is set.
        // The empty journal then proves that a refused change touched neither behaviour.
        character.SetState(1, {}, true);
        setUp();
        script.journal.clear();
        character.SetState(2);
        const bool bRefused = character.GetStateID() == 1 && script.journal.empty();
        character.SetState(2, {}, true);
        const bool bForced = character.GetStateID() == 2;
        script.dicRule.clear();
        character.State(1).listRefused.clear();
        return bRefused && bForced;
    };

    EXPECT_TRUE(refusedThenForced([&] { character.State(1).listRefused = {2}; }));
    // Priority 1 on the running behaviour is enough to hold it, as the behaviour of state 2 has
    // the default of 0.
    EXPECT_TRUE(refusedThenForced([&] { script.dicRule[1].nBreakPriority = 1; }));
    EXPECT_TRUE(refusedThenForced([&] { script.dicRule[2].bRefuse = true; }));
}

TEST_F(CharacterFramework, HandsTheTargetsReasonToWhoeverAsks) {
    CTestCharacter& character = MakeCharacter();
    script.dicRule[3] = {.bRefuse = true, .szReason = "no ammunition"};
    std::string szReason = "stale";

    EXPECT_FALSE(character.CanActiveState(3, {}, szReason));
    EXPECT_EQ(szReason, "no ammunition");
    EXPECT_TRUE(character.CanActiveState(1, {}, szReason));
    // The reason left by the refusal is overwritten by the successful question, so a caller may
    // use one string for several questions.
    EXPECT_EQ(szReason, "");
    EXPECT_FALSE(character.CanActiveState(0, {}, szReason));
    EXPECT_FALSE(character.CanActiveState(4, {}, szReason));
}

TEST_F(CharacterFramework, ABehaviourThatEndsAtOnceLeavesItsStateShutDownForTheNextOne) {
    CTestCharacter& character = MakeCharacter();
    script.dicRule[2].bEndOnActive = true;

    character.SetState(2);

    EXPECT_EQ(character.GetStateID(), 1);
    // Behaviour 2 ends while it is still being activated. Its state must already count as current
    // by then, so that the end can shut it down and start state 1, the next state of every state
    // here.
    EXPECT_THAT(script.journal, ElementsAre("1.breakoff", "2.active", "2.end", "2.shutdown", "1.active"));
}

TEST_F(CharacterFramework, StaysWithoutAStateWhenTheNextOneRefuses) {
    CTestCharacter& character = MakeCharacter();
    character.SetState(2);
    script.dicRule[1].bRefuse = true;

    // The cast is needed to reach End, which the scripted class makes public. State 1 refuses to
    // follow, so the character is left with state 0, from which a later change still works.
    static_cast<CScriptedBehavior<2>*>(character.State(2).behavior())->End();

    EXPECT_EQ(character.GetStateID(), 0);
    character.SetState(3);
    EXPECT_EQ(character.GetStateID(), 3);
}

TEST_F(CharacterFramework, RemovingAStateThatIsNotCurrentIsAnError) {
    CTestCharacter& character = MakeCharacter();
    ExpectErrorLine("CCharacter RemoveState error : 2");
    ExpectErrorLine("CCharacter RemoveState error : null state");

    character.RemoveState(&character.State(2));
    character.RemoveState(nullptr);

    EXPECT_EQ(character.GetStateID(), 1);
}

TEST_F(CharacterFramework, SwapsTheBehaviourOfAnotherStateWithoutStartingOrStoppingIt) {
    CTestCharacter& character = MakeCharacter();

    character.SetBehavior(2, 501);
    EXPECT_EQ(character.State(2).GetBehaviorID(), 501);
    // The new behaviour is created before the old one is released. Neither is activated or shut
    // down, as state 2 is not the current one.
    EXPECT_THAT(script.journal, ElementsAre("501.create", "2.release"));

    script.journal.clear();
    character.SetBehavior(2, 501);
    character.SetBehavior(1, 501);
    // None of the three calls does anything: state 2 already has 501, state 1 is current, and the
    // factory makes nothing for 10.
    character.SetBehavior(2, 10);
    EXPECT_THAT(script.journal, IsEmpty());
    EXPECT_EQ(character.State(1).GetBehaviorID(), 0);
}

TEST_F(CharacterFramework, ReplacesABehaviourThatReportsNoIdWithAFreshOne) {
    CTestCharacter& character = MakeCharacter();

    // Scripted behaviour 3 reports no id, so the state cannot tell that it already has the one
    // asked for and replaces it. With 501, which reports its id, the same request is ignored.
    character.SetBehavior(3, 3);

    EXPECT_THAT(script.journal, ElementsAre("3.create", "3.release"));
}

TEST_F(CharacterFramework, TheFactoryMakesNothingForUnlistedIds) {
    for (int nID : {0, 10, 17, 500, 507}) EXPECT_FALSE(CCharacterBehaviorFactory::Get(nID)) << nID;
    EXPECT_TRUE(CCharacterBehaviorFactory::Get(501));
}

TEST_F(CharacterFramework, DisablingShutsDownAndEnablingStartsAgainOnlyAfterLaunch) {
    CTestCharacter& hidden = MakeCharacter(false);
    EXPECT_THAT(script.journal, IsEmpty());

    CTestCharacter& character = MakeCharacter();
    character.GetNode().SetActive(false);
    EXPECT_THAT(script.journal, ElementsAre("1.shutdown"));
    // Disabling the character also takes its entity away as the scene's current one, and the
    // hidden character does not step into its place.
    EXPECT_EQ(CGameSceneMgr::GetCurrentCharacterEntity(), nullptr);

    script.journal.clear();
    character.GetNode().SetActive(true);
    EXPECT_THAT(script.journal, ElementsAre("1.active"));
    EXPECT_EQ(CGameSceneMgr::GetCurrentCharacterEntity(), character.entity());
    (void)hidden;
}

TEST_F(CharacterFramework, AStartOrStopFromDataDoesNothingTwice) {
    CTestCharacter& character = MakeCharacter();

    // The character is already active after its launch, so this writes nothing; of the two stops
    // that follow only the first counts.
    character.Active();
    character.ShutDown();
    character.ShutDown();

    EXPECT_THAT(script.journal, ElementsAre("1.shutdown"));
}

}  // namespace
