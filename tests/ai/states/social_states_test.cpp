/*
 * Checks that the talk and one-off behaviour states play their behaviour on activation and leave
 * on time, when cut short, or not at all.
 */
#include "ai/states/social_states.h"
#include "combat/parts/rotation_part.h"
#include "state_test.h"
#include "world/game_scene_mgr.h"

namespace {

using SocialStates = StateTest;

TEST_F(SocialStates, TalkFacesThePlayerAtOnceAndLeavesOnTime) {
    CGameSceneMgr::SetCharacterEntity(&IntruderEntity());
    Intruder().SetPosition({8, 14, 0});
    CAIState_Talk* pTalk = nullptr;
    CTestFSM& fsm = Beast(Graph(&pTalk, std::string("talk"), 1.5f));
    fsm.Active();
    EXPECT_EQ(Playing(), "talk");
    // The player stands straight along +y from the boar at (8, 10), and no frame has passed since
    // Active.
    EXPECT_GT(BeastEntity().rotationPart->v3CurrentDir().y, 0.99f);
    game.Pass(1.4f);
    EXPECT_EQ(fsm.GetCurState(), pTalk);
    game.Pass(0.2f);
    EXPECT_EQ(fsm.GetCurState(), fsm.GetState(kExit));
    EXPECT_EQ(Playing(), "");
    // The player is registered statically and would outlive this test if it were not removed.
    CGameSceneMgr::RemoveCharacterEntity(&IntruderEntity());
}

TEST_F(SocialStates, ATalkCutShortDropsItsTimer) {
    CAIState_Talk* pTalk = nullptr;
    CTestFSM& fsm = Beast(Graph(&pTalk, std::string("talk"), 1.0f));
    fsm.Active();
    fsm.SetCurState(kBrokenOff);
    fsm.SetCurState(kStateUnderTest);
    game.Pass(0.6f);
    fsm.SetCurState(kBrokenOff);
    // This reaches 1.6 seconds, past the one-second limit of both stays, so a timer left over from
    // either would have moved the machine to kExit.
    game.Pass(1);
    EXPECT_EQ(fsm.GetCurState(), fsm.GetState(kBrokenOff));
}

TEST_F(SocialStates, SetBehaviorLeavesWhenItsBehaviourEndsOnlyIfAsked) {
    for (const bool bExit : {true, false}) {
        CAIState_SetBehavior* pSpawn = nullptr;
        CTestFSM& fsm = Beast(Graph(&pSpawn, std::string("spawn"), bExit));
        fsm.Active();
        EXPECT_EQ(Playing(), "spawn");
        // The spawn behaviour is limited to 0.5 seconds, so it is over by now.
        game.Pass(0.6f);
        EXPECT_EQ(Playing(), "");
        EXPECT_EQ(fsm.GetCurState(), bExit ? fsm.GetState(kExit) : pSpawn) << bExit;
    }
}

}  // namespace
