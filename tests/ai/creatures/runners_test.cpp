/*
 * Checks two people of the road who run a course and raise an action at its end: the lookout at
 * his gong and the cart pusher on his path. Their events call Trigger on the machine of the node
 * Noted, so the state number there tells which action was raised, if any. Tests load the arena,
 * may start or end a fight, and compare that number with 10, where the machine begins.
 */
#include <gmock/gmock.h>

#include "ai/creatures/runners.h"
#include "ai/states/creature_reach.h"
#include "combat/behaviours/behavior_part.h"
#include "combat/fight/fight_obj.h"
#include "creature_arena.h"
#include "engine/canvas/controls.h"
#include "engine/scene/node.h"
#include "hud/head_talk.h"
#include "story/fsm/fsm_part.h"
#include "world/territory.h"

namespace {

/// Someone of the road in the arena, and a scene machine that notes the actions they raise: 1 the alarm, 2 the cart's
/// arrival. The lookout's post is where his alarm hangs.
class Runner : public CreatureArena {
protected:
    void RunnerArena(std::string_view szRunner) {
        // From 10, parameter 1 leads to 20 and parameter 2 to 30. Neither of those lists a next
        // state, so the first action raised remains readable until the end of the test.
        Arena(szRunner, R"(Post: {at: [4, 10], angle: 90}
PathA: {at: [12, 10]}
PathB: {at: [14, 12]}
Noted:
  CEntity: {}
  CFSMPart:
    m_listState:
      - {nStateID: 10, listNextState: [{nNextStateID: 20, nParam: 1}, {nNextStateID: 30, nParam: 2}]}
      - {nStateID: 20}
      - {nStateID: 30})");
    }
    static int Raised() { return Named("Noted").Get<CFSMPart>()->GetCurrentStateID(); }
    // The tests also use this while the bar is hidden, to check that it is.
    static engine::Slider& Bar() { return *Creature().FindChild("AlarmBar")->Get<engine::Slider>(); }
};

constexpr std::string_view kLookout = R"(  from: combat/creatures/lookout
  at: [10, 10]
  CFightObj: {pTerritory: Den}
  CAIData:
    Partrol_eType: Point
    Custom_pFleePoint: Post
    Custom_fEatTime: 2
    Custom_onEventCallback: [{call: CFSMPart.Trigger, on: Noted, with: 1}])";

TEST_F(Runner, TheLookoutRunsToHisGongShoutingAndRaisesTheAlarmWhenTheBarIsFull) {
    RunnerArena(kLookout);
    using eState = CAIFSM_JingBaoRen::eAIState;
    StartTheFight({13, 10, 0});
    ASSERT_EQ(State(), static_cast<int>(eState::Flee));
    game.Step();
    bool bShouting = false;
    for (CUIHeadTalk* pBubble : engine::Scenes::FindAll<CUIHeadTalk>())
        bShouting = bShouting || (pBubble->IsWorking() && pBubble->GetTargetTransform() == &Creature());
    EXPECT_TRUE(bShouting) << "the first shout comes on the first frame";
    game.StepUntil([] { return Creature().Get<CBehaviorPart>()->GetCurrentBehaviorName() == "operate"; }, 10);
    EXPECT_LT(PlanarDistance(Creature().Position(), {4, 10, 0}), 0.3f);
    EXPECT_TRUE(Bar().GetNode().IsActiveInHierarchy());
    game.Pass(1);
    // The bar fills in Custom_fEatTime, here 2 seconds: after 1 it stands at 1 / 2 = 0.5 and
    // nothing is raised yet. The next 1.2 bring it to 2.2, past full.
    EXPECT_NEAR(Bar().GetValue(), 0.5f, 0.1f);
    EXPECT_EQ(Raised(), 10);
    game.Pass(1.2f);
    EXPECT_EQ(Raised(), 20);
    EXPECT_FALSE(Bar().GetNode().IsActiveInHierarchy());
}

TEST_F(Runner, AFightThatEndsWhileTheBarFillsRaisesNothing) {
    RunnerArena(kLookout);
    StartTheFight({13, 10, 0});
    game.StepUntil([] { return Creature().Get<CBehaviorPart>()->GetCurrentBehaviorName() == "operate"; }, 10);
    game.Pass(0.5f);
    // The bar is about a quarter full here. Three more seconds would have filled it, so a state
    // still at 10 shows that the filling was given up and not just delayed.
    Creature().Get<CEntity>()->fightObj->ForceQuitFight();
    game.Pass(3);
    EXPECT_EQ(Raised(), 10);
    EXPECT_FALSE(Bar().GetNode().IsActiveInHierarchy());
}

TEST_F(Runner, TheCartPusherSkipsAnEmptyPointAndIsGoneAtThePathsEnd) {
    RunnerArena(R"(  from: combat/creatures/cart_pusher
  at: [10, 10]
  CFightObj: {pTerritory: Den}
  CAIData:
    Custom_fStandWaitTime: 1
    Custom_listPath: [PathA, none, PathB]
    Custom_onPartrolArrivedEvent: [{call: CFSMPart.Trigger, on: Noted, with: 2}])");
    // Still inside the waiting time of 1 second, so the cart must not have moved.
    game.Pass(0.8f);
    EXPECT_LT(PlanarDistance(Creature().Position(), {10, 10, 0}), 0.05f);
    game.StepUntil([] { return !Creature().IsActiveInHierarchy(); }, 15);
    // PathB is the third entry, after the empty one, so arriving here shows that the gap did not
    // end the way early.
    EXPECT_LT(PlanarDistance(Creature().Position(), {14, 12, 0}), 0.3f);
    EXPECT_EQ(Raised(), 30);
}

TEST_F(Runner, AFrightenedCartPusherRunsOnFromWhereItWasAndRaisesNothingAtTheEnd) {
    RunnerArena(R"(  from: combat/creatures/cart_pusher
  at: [10, 10]
  CFightObj: {pTerritory: Den}
  CAIData:
    Custom_fStandWaitTime: 0
    Custom_listPath: [PathA, PathB]
    Custom_onPartrolArrivedEvent: [{call: CFSMPart.Trigger, on: Noted, with: 2}])");
    auto& data = *Creature().Get<CAIFSM>()->GetData<CAIData_TuiCheGuai>();
    // An index of 1 means that PathA is behind it and PathB comes next; the fright has to fall
    // between the two.
    game.StepUntil([&] { return data.Custom_nPathIndex == 1; }, 10);
    StartTheFight({13, 8, 0});
    EXPECT_EQ(State(), static_cast<int>(CAIFSM_TuiCheGuai::eAIState::Flee));
    EXPECT_EQ(Creature().Get<CBehaviorPart>()->GetCurrentBehaviorName(), "run");
    game.StepUntil([] { return !Creature().IsActiveInHierarchy(); }, 15);
    // Two points, so 2 is one past the last index: it ran the rest of the path instead of starting
    // over. The arrival event belongs to the calm walk, and the machine stays at 10.
    EXPECT_EQ(data.Custom_nPathIndex, 2);
    EXPECT_EQ(Raised(), 10);
}

}  // namespace
