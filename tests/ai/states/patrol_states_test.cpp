/*
 * Puts a patrol state on a boar body and judges it mainly by the name of the behaviour being
 * played, where an empty name means that nothing plays. The patrol tuning has to be in CAIData
 * before the state exists, so tests set beforeLaunch before calling Beast, which runs it on the
 * new node and then adds the machine. Beast only builds the machine; Active starts it, and game
 * time then moves in frames.
 */
#include "ai/states/patrol_states.h"
#include "ai/states/creature_reach.h"
#include "combat/parts/animation_part.h"
#include "state_test.h"
#include "world/observer/observer.h"

namespace {

using PatrolStates = StateTest;

/// A boar whose post is the arena's post.
void GuardThePost(engine::Node& beast) {
    CAIData& data = *beast.Get<CAIData>();
    data.Partrol_eType = eAIPartrolType::Point;
    data.Partrol_pSinglePoint = engine::Scenes::FindNode("Post");
}

TEST_F(PatrolStates, TheFirstStartWaitsAFewFramesThenTheStrategyWalksAndLeavingMarksTheWayHome) {
    beforeLaunch = GuardThePost;
    CAIState_Partrol* pPatrol = nullptr;
    CTestFSM& fsm = Beast(Graph(&pPatrol, std::string("stand"), std::string("walk")));
    fsm.Active();
    EXPECT_EQ(Playing(), "stand");
    const float fWaited = game.StepUntil([&] { return Playing() == "walk"; });
    EXPECT_LE(fWaited, 11 * engine::kFrameSeconds);

    game.Pass(1);
    // The position is read with no frame between it and the switch, so the exact comparison below
    // holds.
    const engine::Vec3 v3Left = BeastAt();
    fsm.SetCurState(kExit);
    EXPECT_EQ(fsm.GetData()->QuitFight_v3TargetPos, v3Left);
    EXPECT_EQ(Playing(), "");

    // A later stay starts its strategy on its first late frame.
    fsm.SetCurState(kStateUnderTest);
    // One frame is enough here, whereas the first start may take up to eleven.
    game.Step();
    EXPECT_EQ(Playing(), "walk");
}

TEST_F(PatrolStates, AWalkThatEndsBeginsThePauseAndTheNextWalkFollowsIt) {
    beforeLaunch = [](engine::Node& beast) {
        CAIData& data = *beast.Get<CAIData>();
        data.Partrol_eType = eAIPartrolType::Waypoint;
        data.Partrol_fPauseTime = 0.5f;
        data.Partrol_listPoint = {engine::Scenes::FindNode("Post"), engine::Scenes::FindNode("Den")};
    };
    CAIState_Partrol* pPatrol = nullptr;
    // The default start would be the Den itself, so the boar begins at (12, 10), away from both
    // points, and has to walk for each of them.
    CTestFSM& fsm = Beast(Graph(&pPatrol, std::string("stand"), std::string("walk")), "{}", {12, 10});
    fsm.Active();
    for (const char* szPoint : {"Post", "Den"}) {
        game.StepUntil([&] { return Playing() == "walk"; });
        game.StepUntil([&] { return Playing() == "stand"; }, 20);
        EXPECT_LT(glm::distance(BeastAt(), Named(szPoint).Position()), 1) << szPoint;
        // The pause is timed from the frame in which the boar was seen standing; time advances by
        // whole frames, hence the tolerance of two.
        const float fPause = game.StepUntil([&] { return Playing() == "walk"; });
        EXPECT_NEAR(fPause, 0.5f, 2 * engine::kFrameSeconds) << szPoint;
    }
}

TEST_F(PatrolStates, UnseenItPausesWithItsAnimatorOffUntilAnObserverComes) {
    beforeLaunch = [](engine::Node& beast) {
        GuardThePost(beast);
        beast.Get<CAIData>()->Partrol_bPauseBySceneGrid = true;
        beast.Add<CObserver>().m_eTargetEnum = 2;
    };
    CAIState_Partrol* pPatrol = nullptr;
    CTestFSM& fsm = Beast(Graph(&pPatrol, std::string("stand"), std::string("walk")));
    fsm.Active();
    game.Pass(0.5f);
    EXPECT_EQ(Playing(), "stand");
    const engine::Animator& animator = *BeastNode().GetInChildren<engine::Animator>(engine::Inactive::Include);
    EXPECT_FALSE(animator.IsEnabled());

    CObserver& observer = *BeastNode().Get<CObserver>();
    // Raising the event by hand plays the observer's arrival. The animator must be on when the
    // call returns, while the walk may take up to eleven more frames.
    observer.onEnter(&observer);
    EXPECT_TRUE(animator.IsEnabled());
    game.Step(11);
    EXPECT_EQ(Playing(), "walk");
}

TEST_F(PatrolStates, AnUnknownPatrolTypeWhoseExitLeadsBackIsHeldToTheNextFrame) {
    ExpectErrorLine("state switches nest without end");
    beforeLaunch = [](engine::Node& beast) { beast.Get<CAIData>()->Partrol_eType = static_cast<eAIPartrolType>(9); };
    CAIState_Partrol* pPatrol = nullptr;
    CTestFSM& fsm = Beast([&](CTestFSM& m) {
        // Graph always uses kExit as the way out, so this machine is built by hand with the
        // state's own id as its exit.
        pPatrol = AddNewState<CAIState_Partrol>(m, kStateUnderTest, kStateUnderTest, "stand", "walk");
        m.SetInitializeState(pPatrol);
    });
    fsm.Active();
    EXPECT_EQ(fsm.GetCurState(), nullptr);
    // The held switch is made on the next frame, and is held again.
    game.Step(3);
    EXPECT_EQ(fsm.GetCurState(), nullptr);
    EXPECT_EQ(Playing(), "");
}

TEST_F(PatrolStates, TheSearchingPatrolWatchesTheIntruderOnItsOwnPeriod) {
    beforeLaunch = GuardThePost;
    CAIState_PartrolTickFindTarget* pPatrol = nullptr;
    CTestFSM& fsm = Beast(Graph(&pPatrol, std::string("stand"), std::string("walk"), 0.2f, true, false));
    Intruder().SetPosition({11, 10, 0});
    fsm.Active();
    EXPECT_EQ(BeastFight().GetCurWatching(), nullptr);
    // The period is 0.2 seconds, so 0.25 leaves room for one search. That search sets whom the
    // boar watches, but gives it no target.
    game.Pass(0.25f);
    EXPECT_EQ(BeastFight().GetCurWatching(), &IntruderEntity());
    EXPECT_EQ(BeastFight().GetCurTarget(), nullptr);
}

}  // namespace
