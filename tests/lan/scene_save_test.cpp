#include "core/client_global.h"
#include "core/events.h"
#include "core/game_system.h"
#include "engine/net/network_manager.h"
#include "engine/net/transport.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "lan/lan_save_system.h"
#include "lan/scene/fsm_functions.h"
#include "lan/scene/fsm_part.h"
#include "support/game/event_log.h"
#include "support/game/game_test.h"
#include "support/game/lan_players.h"
#include "ui/ui_mgr.h"

namespace {

/// A host playing alone, in a place whose save manager follows Boar (custom id 5), Deer (6) and Stone (0), beside
/// a hired dog's kennel.
class LanSceneSave : public GameTest {
protected:
    LanSceneSave() {
        CClientGlobal::Instance().EnterGameWorld();
        ProvideYaml("glade.scene", R"(
children:
  Keeper: {NetIdentity: {}, LanSaveManager: {m_listEntity: [Boar, Deer, Stone]}}
  Boar: {NetIdentity: {}, CLanEntity: {nCustomID: 5}}
  Deer: {NetIdentity: {}, CLanEntity: {nCustomID: 6}}
  Stone: {NetIdentity: {}, CLanEntity: {}}
  Kennel: {CLanActivator_Hire: {m_nHireID: 3}}
  Eye: {Camera: {priority: 100}}
  Far: {at: [40, 0], CLanActivator_SceneGridWithCamera: {}}
  West: {at: [-10, 0], CLanActivator_SceneGridWithCamera: {}}
  Boss:
    NetIdentity: {}
    CLanFSMPart:
      m_listState:
        - {nStateID: 0, listNextState: [{nNextStateID: 1, nParam: 3}]}
        - {nStateID: 1, listNextState: [{nNextStateID: 0, nParam: 4}]}
  Kill: {CLanFSMFunction_KillCount: {m_pFSMPart: Boss, m_nBossID: 999, m_nFSMParam: 3}}
  Back: {CLanFSMFunction_Base: {m_pFSMPart: Boss, m_nFSMParam: 4}}
  Ticker: {active: false, CLanFSMTriggerListener_TimeCount: {m_pFSMFunction: Back, m_fTimeGap: 5}}
)");
        manager = &LanPlayers::StartHostAlone();
    }
    void Enter() {
        manager->ServerChangeScene("glade");
        game.StepUntil([] { return engine::Scenes::FindNode("Keeper") != nullptr; });
        game.Step();
    }
    static bool Shown(std::string_view szName) { return engine::Scenes::FindNode(szName)->IsActiveSelf(); }
    static ILanSaveSystem& Save() { return *Systems().lanSaveSystem; }

    engine::NetworkManager* manager = nullptr;
};

TEST_F(LanSceneSave, WhatWasUsedUpStaysGoneUntilANewDayAndTheCheckRunsOnce) {
    Save().RecordID(6);
    Save().RecordID(6);
    Save().RecordID(0);
    Enter();
    engine::Scenes::FindNode("Stone")->SetActive(false);
    Events::Fire(eMSG::LAN_Character_Active);
    game.Pass(0.4f);
    EXPECT_TRUE(Shown("Deer")) << "half a second later";
    game.Pass(0.2f);
    EXPECT_TRUE(Shown("Boar"));
    EXPECT_FALSE(Shown("Deer"));
    EXPECT_FALSE(Shown("Stone")) << "custom id 0 is left alone";
    EXPECT_FALSE(Shown("Kennel")) << "the dog has not been hired in this save";

    // The check has run: a second coming changes nothing.
    engine::Scenes::FindNode("Deer")->SetActive(true);
    Events::Fire(eMSG::LAN_Character_Active);
    game.Pass(1);
    EXPECT_TRUE(Shown("Deer"));

    // A new morning brings everything back at the next visit.
    Save().RecordID(5);
    Events::Fire(eMSG::Clock_Day_Enter);
    EXPECT_TRUE(Save().IsRefreshValid());
    Enter();
    Events::Fire(eMSG::LAN_Character_Active);
    game.Pass(1);
    EXPECT_TRUE(Shown("Boar") && Shown("Deer"));
    EXPECT_FALSE(Save().IsRecordID(5) || Save().IsRecordID(6));
    EXPECT_FALSE(Save().IsRefreshValid());
}

// A boss without its kill-count and unit rows is counted without a trophy or a text, and its machine moves on.
TEST_F(LanSceneSave, AKillWithoutRowsIsCountedAndMovesTheMachineAndATimerRaisesAtOnceAfterALongAbsence) {
    Enter();
    CEventLog log{eMSG::Boss_Killed};
    LAN::CLanFSMPart& boss = *engine::Scenes::FindNode("Boss")->Get<LAN::CLanFSMPart>();
    engine::Scenes::FindNode("Kill")->Get<LAN::CLanFSMFunction_KillCount>()->Trigger(0);
    game.Step(2);
    ASSERT_EQ(log.listPayload.size(), 1u);
    EXPECT_EQ(log.listPayload[0].Get<eMSG::sInformation_BossKilled>()->bossID, 999);
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Common_GetChallege));
    EXPECT_EQ(boss.GetCurrentStateID(), 1);

    // Shown for 3 of its 5 seconds, then away for 10: it raises its function as it comes back.
    engine::Node& ticker = *engine::Scenes::FindNode("Ticker");
    ticker.SetActive(true);
    game.Pass(3);
    ticker.SetActive(false);
    game.Pass(10);
    EXPECT_EQ(boss.GetCurrentStateID(), 1);
    ticker.SetActive(true);
    game.Step(2);
    EXPECT_EQ(boss.GetCurrentStateID(), 0);
}

// Cells are 15 wide and truncate toward zero, so cell 0 runs from -15 to 15.
TEST_F(LanSceneSave, ObjectsShowOnlyWithinTheBlockOfCellsAroundTheCamera) {
    Enter();
    engine::Node& eye = *engine::Scenes::FindNode("Eye");
    game.Step(31);
    EXPECT_FALSE(Shown("Far")) << "cell 2 from cell 0";
    EXPECT_TRUE(Shown("West"));
    eye.SetPosition({20, 0, 0});
    game.Step(31);
    EXPECT_TRUE(Shown("Far")) << "cell 2 from cell 1, though it was hidden";
    EXPECT_TRUE(Shown("West"));
    eye.SetPosition({-20, 0, 0});
    game.Step(31);
    EXPECT_FALSE(Shown("Far"));
    EXPECT_TRUE(Shown("West")) << "-10 lies in cell 0";
}

}  // namespace
