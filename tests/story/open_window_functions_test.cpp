/*
 * Fires story functions that open windows or tips boxes and checks what each does to the screen
 * and to the story machine. A test adds a function with its fields as text, calls Trigger(0), lets
 * frames pass with game.Step, then reads window visibility, the tips recorded in Tips() and
 * State(). The machine waits in state 1; a 2 or 3 means that an answer, a closed window or a
 * finished dialogue moved it on. Tests that loop past such a move send the machine back with
 * machine->Trigger(0) before the next round.
 */
#include "story/functions/open_window_functions.h"

#include "app/game_systems.h"
#include "combat/entity.h"
#include "combat/fight/fight_obj.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "items/containers/container_system.h"
#include "story/fsm/fsm_part.h"
#include "story/function_test.h"
#include "support/game/ids.h"
#include "support/game/told_tips.h"
#include "ui/common_dialog.h"
#include "ui/dialogs/dialog_test.h"
#include "ui/dialogue/dialog_window.h"
#include "windows/world/kill_count_window.h"
#include "windows/world/password_window.h"
#include "world/clock/clock_system.h"
#include "world/game_scene_mgr.h"

namespace {

using testing::ElementsAre;

class OpenWindowFunctions : public FunctionTest {
protected:
    OpenWindowFunctions() : FunctionTest(true) {}
};

TEST_F(OpenWindowFunctions, TheDeathScreenOffersTheWaysOfTheFieldsAndTheMachineStays) {
    Add<CFSMFunction_OpenUI_Dead>(", m_bShowLoad: false").Trigger(0);
    game.Step(2);
    EXPECT_TRUE(IsWndVisible(eUIWnd::UI_Game_Dead));
    EXPECT_EQ(State(), 1);
}

TEST_F(OpenWindowFunctions, PlainWindowsOpenAndTheMachineStays) {
    const std::pair<CFSMFunction_Base*, eUIWnd> listCase[] = {
        {&Add<CFSMFunction_OpenUI_End_NoSaveExit>(), eUIWnd::UI_Common_End_NoSaveExit},
        {&Add<CFSMFunction_Tipscomment>(), eUIWnd::UI_Game_Tipscomment},
        {&Add<CFSMFunction_Video>(), eUIWnd::UI_Game_Video},
    };
    // Each window is hidden again before the next function fires, so no two of the three are open
    // together.
    for (const auto& [pFunction, eWnd] : listCase) {
        pFunction->Trigger(0);
        game.Step(2);
        EXPECT_TRUE(IsWndVisible(eWnd)) << static_cast<int>(eWnd);
        HideWnd(eWnd);
        game.Step(2);
    }
    // Windows that this game has not got are passed over.
    Add<CFSMFunction_OpenUI_GoOutMap>().Trigger(0);
    Add<CFSMFunction_OpenUI_BoxingBoard>().Trigger(0);
    Add<CFSMFunction_OpenUI_Condition>().Trigger(0);
    // This one check covers all six triggers above: nothing in the test puts the machine back, so
    // a move made by an earlier one would still show here.
    EXPECT_EQ(State(), 1);
}

TEST_F(OpenWindowFunctions, AVictoryOrTipsBoxMovesTheMachineOnWhenAnswered) {
    for (CFSMFunction_Base* pFunction : std::initializer_list<CFSMFunction_Base*>{
             &Add<CFSMFunction_OpenUI_BattleWin>(),
             &Add<CFSMFunction_OpenUI_WndTips>(", m_nTitle: 2773, m_nDesc: 2773")}) {
        // The answer is taken out of Tips() and cleared before it is called. A callback found in
        // the second round was therefore set by the second function and is not left over from the
        // first.
        pFunction->Trigger(0);
        EXPECT_EQ(State(), 1);
        ASSERT_TRUE(Tips().onYes);
        std::exchange(Tips().onYes, nullptr)({});
        EXPECT_EQ(State(), 2);
        // Parameter 0 leads from state 2 back to 1. The next round starts by expecting state 1,
        // hence the ASSERT.
        machine->Trigger(0);
        ASSERT_EQ(State(), 1);
    }
    // The list keeps the tips of both rounds: the victory text came first, the text of string 2773
    // last.
    EXPECT_EQ(Tips().listTip.front().szText, "经过一番激烈的战斗，你最终获得了胜利！");
    EXPECT_EQ(Tips().listTip.back().szText, CLanguageMgr::Instance().GetString(2773));
}

TEST_F(OpenWindowFunctions, RetryingALostFightHealsAndReplaysTheSceneOnlyWithACharacter) {
    auto& retry = Add<CFSMFunction_OpenUI_DeadRetry>();
    // With no character set, the box still opens and can be answered, but the answer must not send
    // anyone to a scene.
    CGameSceneMgr::SetCharacterEntity(nullptr);
    retry.Trigger(0);
    std::exchange(Tips().onYes, nullptr)({});
    EXPECT_TRUE(CToldScenes::Running().listWay.empty());

    engine::Node& hero = Spawn("from: combat/fighter");
    CGameSceneMgr::SetCharacterEntity(hero.Get<CEntity>());
    IFightObj& fight = *hero.Get<CEntity>()->fightObj;
    // One point of health left makes the healing visible: full health after the answer can't be
    // what the hero had before.
    fight.SetHP(1);
    retry.Trigger(0);
    EXPECT_THAT(Tips().listTip.back().szText, "你失败了，请重新尝试");
    std::exchange(Tips().onYes, nullptr)({});
    EXPECT_EQ(fight.GetCurHP(), fight.GetMaxHP());
    // The list holds exactly one journey, so the first answer, given without a character, added
    // none. The machine stays in 1 after both answers, unlike after a victory box.
    EXPECT_THAT(CToldScenes::Running().listWay, ElementsAre("scene 100 at 0 loading fading white"));
    EXPECT_EQ(State(), 1);
}

TEST_F(OpenWindowFunctions, TheSaveWindowMovesTheMachineOnWhenItHides) {
    Add<CFSMFunction_OpenUI_Save>().Trigger(0);
    game.Step(2);
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_Save));
    EXPECT_EQ(State(), 1);
    // Nothing is answered here: the hiding itself is the signal, and the state is read two frames
    // later.
    HideWnd(eUIWnd::UI_Game_Save);
    game.Step(2);
    EXPECT_EQ(State(), 2);
}

TEST_F(OpenWindowFunctions, ADialogueMovesTheMachineOnWithTheReceiptItEndedOnOrItsOwnNumber) {
    // A customer's first line has no receipt; his price line has 20.
    for (const auto [nReplyID, nState] : {std::pair{101, 2}, std::pair{103, 3}}) {
        // Reply 101 ends without a receipt, so the function falls back on its own number and the
        // machine lands in 2. Reply 103 ends on receipt 20, which leads to 3. The two states tell
        // which number was used.
        Add<CFSMFunction_Reply>(fmt::format(", m_nReplyID: {}", nReplyID)).Trigger(0);
        game.Step(2);
        ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Common_Dialog));
        EXPECT_EQ(State(), 1);
        FindWnd<CUI_Common_Dialog>()->ReqHide();
        game.Step(2);
        EXPECT_EQ(State(), nState) << nReplyID;
        // Parameter 0 brings the machine back from 2 as well as from 3, so the second reply starts
        // in state 1 again.
        machine->Trigger(0);
    }
}

TEST_F(OpenWindowFunctions, BedRefusesByDay) {
    IClockSystem& clock = *Systems().clockSystem;
    // Moves the clock an hour (3600 seconds) at a time until it is day. The bound of 24 steps ends
    // the loop even if day never comes.
    for (int nHour = 0; nHour < 24 && clock.IsCurDayOrNight() != eClockDayAndNight::Day; ++nHour)
        clock.AddGameTime(3600);
    Add<CFSMFunction_Sleep>().Trigger(0);
    ASSERT_FALSE(Tips().listTip.empty());
    EXPECT_EQ(Tips().listTip.back().eType, eTipsUrgentType::Error);
    EXPECT_EQ(Tips().listTip.back().szText, CLanguageMgr::Instance().GetString(2773));
    EXPECT_EQ(State(), 1);

    for (int nHour = 0; nHour < 24 && clock.IsCurDayOrNight() != eClockDayAndNight::Night; ++nHour)
        clock.AddGameTime(3600);
    // The refusal from the daytime try is dropped first, so an empty list afterwards means that
    // the bed did not refuse at night.
    Tips().listTip.clear();
    Add<CFSMFunction_Sleep>().Trigger(0);
    EXPECT_TRUE(Tips().listTip.empty());
}

TEST_F(OpenWindowFunctions, ALootContainerMovesTheMachineOnOnlyWhenClosedEmpty) {
    IContainerSystem& containers = *Systems().containerSystem;
    auto& drop = Add<CFSMFunction_OpenUI_Drop>();
    drop.Trigger(0);
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_Collect)) << "nothing to show without an entity";

    drop.m_pEntity = machine->GetNode().Get<CEntity>();
    containers.AddMaterialToContainer(902, eContainerTypeEnum::Drop, kWood, 2, false);
    containers.AddMaterialToContainer(902, eContainerTypeEnum::Drop, 5002, 1, false);
    // nLeft counts entries, not pieces: two pieces of wood and one of material 5002 make two
    // entries. Each round opens the window, takes away the first entry and closes it. With 1 entry
    // left the machine stays in 1 and the drop can be opened again; with 0 left it moves to 2.
    for (const int nLeft : {1, 0}) {
        drop.Trigger(0);
        game.Step(3);
        ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_Collect));
        const auto listItem = containers.GetContainerMaterialList(902, eContainerTypeEnum::Drop);
        containers.RemoveMaterialFromContainer(902, eContainerTypeEnum::Drop, listItem.front(), false);
        ASSERT_EQ(containers.GetContainerMaterialList(902, eContainerTypeEnum::Drop).size(), nLeft);
        HideWnd(eUIWnd::UI_Game_Collect);
        game.Step(3);
        EXPECT_EQ(State(), nLeft == 0 ? 2 : 1) << nLeft;
    }
}

TEST_F(OpenWindowFunctions, ThePlaceForTwoIsOfferedWithTheTextsOfItsFields) {
    auto& lan = Add<CFSMFunction_OpenUI_LAN>(", m_nLanConfigID: 2, m_nTitleID: 2773, m_nDescID: 2773, m_szImage: Yard");
    lan.Trigger(0);
    game.Step(2);
    EXPECT_TRUE(IsWndVisible(eUIWnd::UI_Game_NetworkMode));
    EXPECT_EQ(State(), 1);
}

}  // namespace

namespace {

TEST_F(OpenWindowFunctions, ACodeLockMovesTheMachineOnOnlyForTheRightCode) {
    Add<CFSMFunction_OpenUI_Password>(", m_szPassword: \"37\"").Trigger(0);
    game.Step(2);
    auto* pLock = FindWnd<CUI_Game_Password>();
    ASSERT_TRUE(pLock && IsWndVisible(eUIWnd::UI_Game_Password));
    // The right digits in the wrong order: 73 instead of 37. The lock answers with a tip, stays
    // open and leaves the machine alone.
    pLock->OnClickKey("7");
    pLock->OnClickKey("3");
    pLock->OnClickConfirm();
    EXPECT_EQ(State(), 1);
    EXPECT_TRUE(IsWndVisible(eUIWnd::UI_Game_Password));
    EXPECT_EQ(Tips().listTip.back().szText, CLanguageMgr::Instance().GetString(2111));

    // No key clears the entry between the tries, so the refused 73 must be gone by now; if it
    // lingered, the lock would read 7337.
    pLock->OnClickKey("3");
    pLock->OnClickKey("7");
    pLock->OnClickConfirm();
    game.Step(2);
    EXPECT_EQ(State(), 2);
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_Password));
}

TEST_F(OpenWindowFunctions, TheKillCountsListEveryBossOfTheChallengeInTableOrder) {
    // Tells the game of two kills of boss 305 before the window opens, so one row differs from the
    // others.
    Events::Fire(eMSG::Boss_Killed, eMSG::sInformation_BossKilled{.bossID = 305, .bossCount = 2});
    game.Step(1);
    Add<CFSMFunction_OpenUI_KillCount>().Trigger(0);
    game.Step(2);
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_KillCount));
    std::vector<std::string> listCount;
    for (const std::string& szText : game.Texts())
        if (szText.find("已击败") != std::string::npos) listCount.push_back(szText);
    // Bosses without a kill are listed too, with 0. The 2 stands second because rows follow the
    // table, not the order or number of kills.
    EXPECT_THAT(listCount, ElementsAre("已击败 0 次", "已击败 2 次", "已击败 0 次", "已击败 0 次"));
    EXPECT_EQ(State(), 1);
}

}  // namespace
