/*
 * Plays three scripted people through their scenes and checks the timing of their walking, talking
 * and events. A test passes its person's node text to Arena, which builds the scene around it and
 * runs two frames. Events the person raises reach the Noted node, whose small state machine keeps
 * the result for the test to read.
 */
#include <gmock/gmock.h>

#include "ai/creatures/scripted_people.h"
#include "ai/states/creature_reach.h"
#include "combat/behaviours/behavior_part.h"
#include "combat/combat_test.h"
#include "engine/scene/node.h"
#include "hud/head_talk.h"
#include "story/fsm/fsm_part.h"

namespace {

// Compares node addresses, and passes over bubbles that exist but are not working.
bool TalksOver(const engine::Node& node) {
    for (CUIHeadTalk* pBubble : engine::Scenes::FindAll<CUIHeadTalk>())
        if (pBubble->IsWorking() && pBubble->GetTargetTransform() == &node) return true;
    return false;
}

/// A person of a set piece, the player's character, and a scene machine that notes the action raised with 1.
class SetPiecePerson : public CombatTest {
protected:
    void Arena(std::string_view szPerson, engine::Vec2 v2Player = {28, 2}) {
        // The person's text is pasted under the Person key, so its lines need an indent of two
        // spaces. Braces meant for the scene are doubled because the text goes through
        // fmt::format.
        LoadArena(fmt::format(R"(Ground: {{NavigationArea: {{bounds: [0, 0, 30, 20]}}}}
Gramophone: {{at: [14, 14]}}
Spot: {{at: [13, 12]}}
Stall: {{at: [10, 6], CircleCollider: {{radius: 1.5, trigger: true}}, CColliderTrigger: {{}}}}
Noted:
  CEntity: {{}}
  CFSMPart: {{m_listState: [{{nStateID: 10, listNextState: [{{nNextStateID: 20, nParam: 1}}]}}, {{nStateID: 20}}]}}
Player: {{from: characters/player, at: [{}, {}]}}
Person:
{})",
                              v2Player.x, v2Player.y, szPerson));
        game.Step(2);
    }
    static engine::Node& Person() { return Named("Person"); }
    static int State() {
        const IAIState* pCur = Person().Get<CAIFSM>()->GetCurState();
        return pCur ? pCur->GetStateID() : -1;
    }
    // Stays at 10 until Trigger is called with 1, then goes to 20. State 20 leads nowhere, so an
    // event raised between two looks is not missed.
    static int Raised() { return Named("Noted").Get<CFSMPart>()->GetCurrentStateID(); }
};

TEST_F(SetPiecePerson, OldPineWaitsThreeSecondsWalksToHisSpotPutsOnTheRecordAndThenPotters) {
    Arena(R"(  from: combat/creatures/old_pine
  at: [10, 10]
  CAIData:
    Partrol_eType: Point
    FangDiePian_pStayTransform: Spot
    FangDiePian_pLookTransform: Gramophone
    FangDiePian_fStayTime: 2
    FangDiePian_VantorEvent: [{call: CFSMPart.Trigger, on: Noted, with: 1}])");
    using eState = CAIFSM_LaoLiehu::eAIState;
    // 2.8 and 0.4 seconds bracket the three-second wait: still in place at 2.8, walking at 3.2.
    game.Pass(2.8f);
    EXPECT_LT(PlanarDistance(Person().Position(), {10, 10, 0}), 0.05f);
    game.Pass(0.4f);
    EXPECT_EQ(Person().Get<CBehaviorPart>()->GetCurrentBehaviorName(), "walk");
    EXPECT_TRUE(TalksOver(Person()));
    game.StepUntil([] { return Person().Get<CBehaviorPart>()->GetCurrentBehaviorName() == "fangdiepian"; }, 8);
    EXPECT_LT(PlanarDistance(Person().Position(), {13, 12, 0}), 0.3f);
    // Reaching the spot and starting the behaviour does not raise the event; it comes later, while
    // the state is still FangDiePian.
    EXPECT_EQ(Raised(), 10);
    game.StepUntil([] { return Raised() == 20; }, 4);
    EXPECT_EQ(State(), static_cast<int>(eState::FangDiePian));
    game.StepUntil([] { return State() == static_cast<int>(eState::H_Normal); }, 4);
}

TEST_F(SetPiecePerson, UncleTieFiresAtOnceWhenThePlayerAlreadyStandsAtHisStallAndThenStands) {
    Arena(R"(  from: combat/creatures/uncle_tie
  at: [12, 6]
  CAIData:
    Partrol_eType: Point
    Custom_pColliderTrigger: Stall
    Custom_pVantorEvent_BehaviorFinish: [{call: CFSMPart.Trigger, on: Noted, with: 1}])",
          {10, 6});
    using eState = CAIFSM_Wuqizhuanjia_Zhatang::eAIState;
    game.StepUntil([] { return State() == static_cast<int>(eState::PlayAnimation); }, 2);
    EXPECT_EQ(Person().Get<CBehaviorPart>()->GetCurrentBehaviorName(), "kaiqiang");
    game.StepUntil([] { return Raised() == 20; }, 3);
    EXPECT_EQ(Person().Get<CBehaviorPart>()->GetCurrentBehaviorName(), "stand");
    game.Pass(2);
    // The state stays PlayAnimation after the shot although the body has gone back to standing, so
    // the state id alone does not tell whether he has fired.
    EXPECT_EQ(State(), static_cast<int>(eState::PlayAnimation));
}

TEST_F(SetPiecePerson, TheSergeantSpeaksOnceAfterHisDelayAndNotAtAllWhenPutAwayFirst) {
    Arena(R"(  from: combat/creatures/sergeant
  at: [12, 6]
  CAIFSM_LaoJunRen: {m_fHeadTalkTime: 1})");
    game.Pass(0.8f);
    EXPECT_FALSE(TalksOver(Person()));
    game.Pass(0.4f);
    EXPECT_TRUE(TalksOver(Person()));

    // Long enough for the first bubble to go, since one still up would upset the check that he is
    // silent.
    game.Pass(6);
    Person().SetActive(false);
    Person().SetActive(true);
    game.Pass(0.5f);
    Person().SetActive(false);
    game.Pass(1);
    Person().SetActive(true);
    // Had the first half second counted, 0.5 and 0.8 would make 1.3 and he would have spoken by
    // now. Counted anew, 0.8 is short of the delay of 1 and the 0.4 below takes it past.
    game.Pass(0.8f);
    EXPECT_FALSE(TalksOver(Person())) << "put away half-way, the delay starts anew";
    game.Pass(0.4f);
    EXPECT_TRUE(TalksOver(Person()));
}

}  // namespace
