#include <gmock/gmock.h>

#include "ai/transitions.h"
#include "ai_test.h"
#include "combat/fight/fight_data.h"
#include "core/messages.h"
#include "world/display/auto_look_at.h"

namespace {

using testing::ElementsAre;
using Transitions = AITest;

/// State 1 ("s", initial) with the given transitions, and states 2 ("a") and 3 ("b") to go to.
template <class Attach>
CTestFSM& Fighter(AITest& test, Attach attach) {
    return test.Creature(
        [attach](CTestFSM& m) {
            auto* s = AddNewState<CJournalState>(m, 1, -1, m.journal, "s");
            AddNewState<CJournalState>(m, 2, -1, m.journal, "a");
            AddNewState<CJournalState>(m, 3, -1, m.journal, "b");
            attach(m, *s);
            m.SetInitializeState(s);
        },
        true);
}

void Hit(CTestFSM& fsm, int nDamage, eFightResultEnum eResult = eFightResultEnum::Attack_Normal) {
    sFightResultData result;
    result.nDamageValue = nDamage;
    result.eResult = eResult;
    fsm.entity()->fightObj->onHitSucc(sFightData{}, result);
}

TEST_F(Transitions, DamageAddsUpFromEachActivationAndBlockedHitsAddNothing) {
    CTestFSM& fsm = Fighter(*this, [](CTestFSM& m, CAIState& s) {
        s.AddTransition(NewTransition<CAITransition_HitTotalValue>(m, 3, 100));
    });
    fsm.Active();
    Hit(fsm, 40);
    Hit(fsm, 0, eFightResultEnum::GeDang);
    Hit(fsm, 40);
    EXPECT_EQ(fsm.GetCurState(), fsm.GetState(1));
    Hit(fsm, 30);
    EXPECT_EQ(fsm.GetCurState(), fsm.GetState(3));
    // The sum starts again at the next stay.
    fsm.SetCurState(1);
    Hit(fsm, 90);
    EXPECT_EQ(fsm.GetCurState(), fsm.GetState(1));
}

TEST_F(Transitions, WhichHitsCount) {
    struct Case {
        eFightResultEnum eResult;
        bool bOnHit;
        bool bOnHitSucc;
    };
    for (const Case& test :
         {Case{eFightResultEnum::Attack_Normal, true, true}, Case{eFightResultEnum::Attack_Weakness, true, false},
          Case{eFightResultEnum::GeDang, true, false}, Case{eFightResultEnum::MianYi, true, false}}) {
        SCOPED_TRACE(static_cast<int>(test.eResult));
        CTestFSM& onHit =
            Fighter(*this, [](CTestFSM& m, CAIState& s) { s.AddTransition(NewTransition<CAITransition_OnHit>(m, 2)); });
        CTestFSM& onHitSucc = Fighter(
            *this, [](CTestFSM& m, CAIState& s) { s.AddTransition(NewTransition<CAITransition_OnHitSucc>(m, 2)); });
        onHit.Active();
        onHitSucc.Active();
        Hit(onHit, 5, test.eResult);
        Hit(onHitSucc, 5, test.eResult);
        EXPECT_EQ(onHit.GetCurState() == onHit.GetState(2), test.bOnHit);
        EXPECT_EQ(onHitSucc.GetCurState() == onHitSucc.GetState(2), test.bOnHitSucc);
    }
}

// The second listener was dropped when the first switched states, but it is still told of that hit.
TEST_F(Transitions, AListenerDroppedDuringAHitStillHearsIt) {
    CTestFSM& fsm = Fighter(*this, [](CTestFSM& m, CAIState& s) {
        s.AddTransition(NewTransition<CAITransition_OnHit>(m, 2));
        s.AddTransition(NewTransition<CAITransition_HitTotalValue>(m, 3, 30));
    });
    fsm.Active();
    fsm.journal.clear();
    Hit(fsm, 30);
    EXPECT_THAT(fsm.journal, ElementsAre("s.breakoff", "a.active", "a.breakoff", "b.active"));
}

TEST_F(Transitions, FightStateAndEventsAtActivationAndLater) {
    CTestFSM& fsm = Fighter(*this, [](CTestFSM& m, CAIState& s) {
        s.AddTransition(NewTransition<CAITransition_EnterFightObjState>(m, 2, IFightObj::eFightObjState::Fight));
        s.AddTransition(NewTransition<CAITransition_MsgEvent>(m, 3, eMSG::Equipment_Change));
        m.GetState(3)->AddTransition(
            NewTransition<CAITransition_ExitFightObjState>(m, 1, IFightObj::eFightObjState::Idle));
    });
    fsm.Active();
    EXPECT_EQ(fsm.GetCurState(), fsm.GetState(1));
    Events::Fire(eMSG::Equipment_Change, eMSG::sEquipment_Change{7});
    EXPECT_EQ(fsm.GetCurState(), fsm.GetState(3));
    // Leaving Idle has not happened: the creature is idle, so it stays.
    fsm.entity()->fightObj->onStateExit(IFightObj::eFightObjState::Idle);
    EXPECT_EQ(fsm.GetCurState(), fsm.GetState(3));
}

// The notice of a first target is obeyed as it comes, even when the fight object no longer holds one by then.
TEST_F(Transitions, AFirstTargetMovesTheCreatureOnAsItIsHeard) {
    CTestFSM& fsm = Fighter(*this, [](CTestFSM& m, CAIState& s) {
        s.AddTransition(NewTransition<CAITransition_HaveTarget>(m, 2));
        m.GetState(2)->AddTransition(NewTransition<CAITransition_HaveSupport>(m, 3));
    });
    fsm.Active();
    EXPECT_EQ(fsm.GetCurState(), fsm.GetState(1));
    engine::Node& wolf = engine::Node::Create("Wolf");
    CEntity& target = wolf.Add<CEntity>();
    IFightObj& fight = *fsm.entity()->fightObj;
    ASSERT_EQ(fight.GetCurTarget(), nullptr);
    fight.onTargetFirstSet(&target);
    EXPECT_EQ(fsm.GetCurState(), fsm.GetState(2));
    // An ally is tested when it is heard: without one, the notice alone does not move the creature.
    fight.onSupportFirstSet(&target);
    EXPECT_EQ(fsm.GetCurState(), fsm.GetState(2));
}

TEST_F(Transitions, DeathShutsTheStateDownButTheMachineRunsOn) {
    CTestFSM& fsm = Fighter(*this, [](CTestFSM& m, CAIState& s) {
        s.AddTransition(NewTransition<CAITransition_OnHit>(m, 2));
        s.AddTransition(NewTransition<CAITransition_TimeCount>(m, 3, 0.5f, false));
    });
    fsm.Active();
    fsm.journal.clear();
    fsm.entity()->fightObj->onDead(sFightData{}, sFightResultData{});
    EXPECT_EQ(fsm.GetCurState(), fsm.GetState(1));
    EXPECT_TRUE(fsm.IsActive());
    Hit(fsm, 5);
    EXPECT_EQ(fsm.GetCurState(), fsm.GetState(1));
    // The polled timer still gets its frames and can move the dead creature on.
    game.Pass(1);
    EXPECT_EQ(fsm.GetCurState(), fsm.GetState(3));
    EXPECT_EQ(fsm.journal.front(), "s.shutdown");
}

TEST_F(Transitions, AnAreaTellsWhetherThePlayerIsInsideOrOut) {
    using eOperateType = CAITransition_CharacterOperateColliderTrigger::eOperateType;
    CColliderTrigger& area = engine::Node::Create("Area").Add<CColliderTrigger>();
    // No one is inside: leaving fires at once, entering waits for the area to say so.
    CTestFSM& leave = Fighter(*this, [&](CTestFSM& m, CAIState& s) {
        s.AddTransition(NewTransition<CAITransition_CharacterOperateColliderTrigger>(m, 2, &area, eOperateType::Exit));
    });
    CTestFSM& enter = Fighter(*this, [&](CTestFSM& m, CAIState& s) {
        s.AddTransition(NewTransition<CAITransition_CharacterOperateColliderTrigger>(m, 2, &area, eOperateType::Enter));
    });
    CTestFSM& without = Fighter(*this, [&](CTestFSM& m, CAIState& s) {
        s.AddTransition(
            NewTransition<CAITransition_CharacterOperateColliderTrigger>(m, 2, nullptr, eOperateType::Exit));
    });
    leave.Active();
    enter.Active();
    without.Active();
    game.Pass(1.5f);
    EXPECT_EQ(leave.GetCurState(), leave.GetState(2));
    EXPECT_EQ(enter.GetCurState(), enter.GetState(1));
    EXPECT_EQ(without.GetCurState(), without.GetState(1));
    // A word from the area that does not match what it holds is not believed.
    area.onCharacterEnter();
    EXPECT_EQ(enter.GetCurState(), enter.GetState(1));
}

TEST_F(Transitions, TheHeadFollowsTheTargetWhileTheMachineRuns) {
    CTestFSM& fsm = Fighter(*this, [](CTestFSM&, CAIState&) {});
    engine::Node& head = engine::Node::Create("Head");
    AutoLookAt& look = fsm.GetNode().Add<AutoLookAt>([&](AutoLookAt& part) { part.HeadObj = &head; });
    // The head-look part is found when the machine is created.
    fsm.Release();
    fsm.Create();
    engine::Node& wolf = engine::Node::Create("Wolf");
    CEntity& target = wolf.Add<CEntity>();
    IFightObj& fight = *fsm.entity()->fightObj;
    fight.onTargetFirstSet(&target);
    EXPECT_EQ(look.HeadLookLock(), 0);
    fsm.Active();
    fight.onTargetFirstSet(&target);
    fight.onWatchingChange(&target);
    EXPECT_EQ(look.LookObj.Get(), &wolf);
    EXPECT_EQ(look.HeadLookLock(), 1);
    fight.onTargetRemove();
    fight.onWatchingRemove();
    EXPECT_EQ(look.LookObj.Get(), nullptr);
    EXPECT_EQ(look.HeadLookLock(), 0);
}

}  // namespace
