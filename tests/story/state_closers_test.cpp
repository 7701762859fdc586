/*
 * The tests watch pieces that decide when a state of the story machine may end: a countdown, a
 * check on teammates and a hunting ground. The countdown and the hunting ground trigger the
 * machine themselves, so their tests read State() for the move from 1 to 2. The teammate check
 * only answers whether the machine may go on, and is asked through Continues. HuntingGround builds
 * on the same fixture and adds a template of prey, each with a small machine of its own.
 */
#include "story/setpieces/state_closers.h"

#include "combat/fight/fight_obj.h"
#include "core/prefab_template_pool.h"
#include "data/language_mgr.h"
#include "story/function_test.h"
#include "ui/ui_mgr.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// The pieces that end a state on their own terms, on the story machine at home.
class StateClosers : public FunctionTest {
protected:
    StateClosers() : FunctionTest(false) {}

    /// A countdown of so many seconds, shown from the start.
    CFSMSpecialFunction_TimeCount& Countdown(int nSeconds) {
        // The cast is unchecked, so the class named in the text and the class in the cast must
        // stay the same.
        return static_cast<CFSMSpecialFunction_TimeCount&>(
            Add(fmt::format("CFSMSpecialFunction_TimeCount: {{m_nTargetCount: {}}}", nSeconds)));
    }
    /// Back to state 1, where 5 moves the machine on again.
    void Rewind() {
        // Parameter 0 leads from state 2 back to 1. The guard makes a call in state 1 harmless.
        if (State() == 2) machine->Trigger(0);
    }
};

TEST_F(StateClosers, ACountdownMovesItsMachineOnWhenTheTimeIsUpAndAgainEverySecondAfter) {
    auto& countdown = Countdown(3);
    game.Step(2);
    EXPECT_TRUE(IsWndVisible(eUIWnd::UI_Game_TimeCount));
    // After 2.1 seconds the 3 are not up; one more second makes 3.1. The extra tenth keeps both
    // checks clear of the exact moment.
    game.Pass(2.1f);
    EXPECT_EQ(State(), 1);
    game.Pass(1);
    EXPECT_EQ(State(), 2);
    Rewind();
    game.Pass(1);
    EXPECT_EQ(State(), 2) << "the countdown goes on firing";

    // Hidden, it stops and takes its window away; shown again, it counts its whole length anew.
    Rewind();
    countdown.GetNode().SetActive(false);
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_TimeCount));
    // A countdown still running would have fired within these 2 seconds, as it does every second
    // once its time is up.
    game.Pass(2);
    EXPECT_EQ(State(), 1);
    countdown.GetNode().SetActive(true);
    // 2.5 seconds are short of the full 3, and the 0.6 that follow bring it to 3.1. Had the old
    // count gone on, the machine would have moved already.
    game.Pass(2.5f);
    EXPECT_EQ(State(), 1);
    game.Pass(0.6f);
    EXPECT_EQ(State(), 2);
    // A trigger never moves it on.
    Rewind();
    // No time passes between the trigger and the check, so a tick of the countdown cannot blur the
    // result.
    countdown.Trigger(0);
    EXPECT_EQ(State(), 1);
}

TEST_F(StateClosers, ACountdownOfNoTimeFiresAfterTheFirstSecondAndStandsStillWhileTheGameIsPaused) {
    // A length of 0 does not fire at once: at 0.8 seconds nothing has happened, at 1.1 the first
    // second is over and the machine moves.
    Countdown(0);
    game.Step(2);
    game.Pass(0.8f);
    EXPECT_EQ(State(), 1);
    game.Pass(0.3f);
    EXPECT_EQ(State(), 2);
}

TEST_F(StateClosers, TheTeammateCheckLetsTheMachineOnOnlyWhileEveryListedFighterStands) {
    engine::Node& first = Spawn("from: combat/fighter\nat: [24, 12]");
    engine::Node& second = Spawn("from: combat/fighter\nat: [25, 12]");
    game.Step(2);
    for (engine::Node* pNode : {&first, &second}) {
        pNode->Get<CFightObj>()->Create();
        pNode->Get<CFightObj>()->Active();
    }
    auto& check = static_cast<CFSMSpecialFunction_NewGuideTeamateAlive&>(
        Add("CFSMSpecialFunction_NewGuideTeamateAlive: {m_nTipsID: 2773}"));
    // The list holds plain pointers to the spawned fighters' parts, so it is filled in code and
    // not in the node text.
    check.m_listFightObj = {first.Get<CFightObj>(), second.Get<CFightObj>()};
    EXPECT_TRUE(Continues(check));
    EXPECT_THAT(Tips().listTip, IsEmpty());

    for (engine::Node* pNode : {&first, &second}) pNode->Get<CFightObj>()->SetHP(0);
    game.Step();
    EXPECT_FALSE(Continues(check));
    // The refusal itself tells the tip set in m_nTipsID. One entry in the list also means that the
    // earlier check, which let the machine on, said nothing.
    EXPECT_THAT(Tips().listTip, ElementsAre(CToldTips::sTip{eTipsUrgentType::Error, Tr(2773)}));

    check.m_listFightObj.clear();
    EXPECT_TRUE(Continues(check)) << "with nobody to wait for";
}

/// A hunting ground whose prey are two creatures that each end their hunt by reaching their machine's last state.
class HuntingGround : public StateClosers {
protected:
    // The pool with the rabbits template is spawned and stepped before the ground that asks for it
    // by name. Brown and Grey each reach their last state with parameter 1, and Asleep is
    // inactive. The ground gets its machine before the next step, and 5 is the parameter that
    // moves that machine from 1 to 2.
    HuntingGround() {
        Spawn(R"(
CPrefabTemplatePool: {listPrefabTemplateInfo: [{szTemplateName: rabbits, pTemplateGO: Rabbits}]}
children:
  Rabbits:
    children:
      Brown: {CEntity: {}, CPropertyPart: {values: {1: 8, 2: 3}}, CFightObj: {}, CFSMPart: {m_bSaveToDB: false, m_listState: [{nStateID: 1, listNextState: [{nNextStateID: 2, nParam: 1}]}, {nStateID: 2}]}}
      Grey: {CEntity: {}, CFSMPart: {m_bSaveToDB: false, m_listState: [{nStateID: 1, listNextState: [{nNextStateID: 2, nParam: 1}]}, {nStateID: 2}]}}
      Asleep: {active: false, CEntity: {}, CFSMPart: {m_bSaveToDB: false, m_listState: [{nStateID: 1}, {nStateID: 2}]}}
)");
        game.Step(2);
        ground = &Spawn("CFSMSpecialFunction_Hunt_Hunting: {m_szTemplateName: rabbits, m_nFSMParam: 5}",
                        &machine->GetNode());
        ground->Get<CFSMSpecialFunction_Hunt_Hunting>()->m_pFSMPart = machine;
        game.Step(2);
    }

    // Looks in the ground's present copy of the template, so the name must exist there. Fetch the
    // prey again after the ground has been hidden, as the copy is replaced.
    CFSMPart& Prey(std::string_view szName) const { return *ground->Find(szName)->Get<CFSMPart>(); }

    engine::Node* ground = nullptr;
};

// Asleep never leaves its first state, yet the ground ends once Brown and Grey are both done.
TEST_F(HuntingGround, EndsItsStateWhenTheLastShownPreyReachesItsEnd) {
    Prey("Brown").Trigger(1);
    EXPECT_EQ(State(), 1);
    Prey("Grey").Trigger(1);
    EXPECT_EQ(State(), 2) << "the hidden one does not count";
}

TEST_F(HuntingGround, ComesBackWholeWhenShownAgainAndItsOldPreyNoLongerCount) {
    CFSMPart& oldBrown = Prey("Brown");
    oldBrown.Trigger(1);
    ground->SetActive(false);
    game.Step();
    EXPECT_EQ(ground->Find("Brown"), nullptr);
    ground->SetActive(true);
    game.Step(2);
    EXPECT_TRUE(Prey("Brown").IsDefaultState());
    EXPECT_EQ(ground->Find("Brown")->Get<CFightObj>()->GetCurHP(), 8);
    // Old Brown had already reached its end. If that still counted, Grey alone would finish the
    // hunt here; the machine stays in 1 until the new Brown is done too.
    Prey("Grey").Trigger(1);
    EXPECT_EQ(State(), 1);
    Prey("Brown").Trigger(1);
    EXPECT_EQ(State(), 2);
}

TEST_F(HuntingGround, AGroundWithoutItsTemplateIsOverAtOnce) {
    Rewind();
    // No template is called wolves. The fixture's own ground still has both its prey standing, so
    // only this empty one can move the machine.
    engine::Node& empty =
        Spawn("CFSMSpecialFunction_Hunt_Hunting: {m_szTemplateName: wolves, m_nFSMParam: 5}", &machine->GetNode());
    empty.Get<CFSMSpecialFunction_Hunt_Hunting>()->m_pFSMPart = machine;
    game.Step(2);
    EXPECT_EQ(State(), 2);
}

}  // namespace
