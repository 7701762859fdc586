/*
 * Checks the roster of hired workers: hiring and leaving, pay and its morning reset, what a worker
 * is busy with, the hiring limit and the save. The fixture enters the game world; tests change the
 * roster through the worker system and read back the workers, the events or the notices. A day is
 * started either by firing the clock's event directly or by moving the real clock, which are not
 * the same thing. The state of a worker also draws on the buildings and on the player's party.
 */
#include <gmock/gmock.h>

#include "buildings/building_system.h"
#include "buildings/staff/staff_notices.h"
#include "buildings/staff/worker_system.h"
#include "combat/entity.h"
#include "core/client_global.h"
#include "data/language_mgr.h"
#include "data/tables/unit_config.h"
#include "engine/scene/scenes.h"
#include "player/character_system.h"
#include "save/db_game_world.h"
#include "support/game/event_log.h"
#include "support/game/game_test.h"
#include "support/game/ids.h"
#include "world/clock/clock_system.h"
#include "world/game_scene_mgr.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// Has no row in the unit table, so hiring it or loading it from a save has no effect.
constexpr int kNoSuchWorker = 1099;

class Workers : public GameTest {
protected:
    Workers() { CClientGlobal::Instance().EnterGameWorld(); }

    static IWorkerSystem& workers() { return *Systems().workerSystem; }
    static IBuildingSystem& buildings() { return *Systems().buildingSystem; }
    static std::vector<int> Ids() {
        std::vector<int> listID;
        for (const CWorker* pWorker : workers().GetAllWorker()) listID.push_back(pWorker->configID());
        return listID;
    }
    // Fires the morning event by itself and leaves the clock where it is.
    static void StartDay() { Events::Fire(eMSG::Clock_Day_Enter); }
    // Filters by the payday icon, so that notices of other systems in the same log do not upset
    // the count.
    static std::vector<eMSG::sNotify_Add> PaydayNotices(const CEventLog& log) {
        return NoticesWithIcon(log, "ui_tongzhi_fagongzi.png");
    }

    /// A scene whose player, custom id 1, has these teammates.
    void StandInSceneWithTeamates(std::initializer_list<int> listTeamate) {
        ProvideYaml("workers_yard.scene", R"(children:
  Manager: {CGameSceneMgr: {nSceneID: 7}}
  Player: {CEntity: {nCustomID: 1}})");
        // ASSERT_TRUE returns from the function it stands in, which has to return void for that;
        // the calling test itself goes on.
        ASSERT_TRUE(engine::Scenes::Load("workers_yard"));
        game.Step();
        CGameSceneMgr::SetCharacterEntity(engine::Scenes::FindNode("Player")->Get<CEntity>());
        // The party is stored under character ID 1, which has to match the nCustomID of the Player
        // node above.
        CCharacterSystemData* pData = Systems().characterSystem->AddCharacterSytemData(1);
        for (const int nID : listTeamate) pData->AddTemateNormal(nID);
    }
};

TEST_F(Workers, AreTakenOnOnceAndOnlyWhenTheirRowExists) {
    const CEventLog log({eMSG::Worker_Add});

    // Four calls make two hires: the repeated attendant and the worker without a row are both
    // ignored without an event.
    workers().AddWorker(kAttendant);
    workers().AddWorker(kShopkeeper);
    workers().AddWorker(kAttendant);
    workers().AddWorker(kNoSuchWorker);

    ASSERT_EQ(log.listPayload.size(), 2u);
    EXPECT_EQ(log.listPayload[0].Get<eMSG::sWorker_Add>()->nID, kAttendant);
    EXPECT_EQ(log.listPayload[1].Get<eMSG::sWorker_Add>()->nID, kShopkeeper);
    // The shopkeeper comes first although the attendant was hired first, so the list does not
    // follow the order of hiring.
    EXPECT_THAT(Ids(), ElementsAre(kShopkeeper, kAttendant));
    EXPECT_FALSE(workers().IsOwnWorker(kNoSuchWorker));
    EXPECT_EQ(workers().GetWorker(kNoSuchWorker), nullptr);

    const CWorker& shopkeeper = *workers().GetWorker(kShopkeeper);
    // Until SetName gives another, a worker goes by the name in the config row.
    EXPECT_EQ(shopkeeper.szName(), shopkeeper.config()->szStringName);
    EXPECT_FALSE(shopkeeper.szName().empty());
    EXPECT_EQ(shopkeeper.GetWorkState(), eWorkerWorkState::NoPay);
    EXPECT_EQ(shopkeeper.GetWorkStateDesc(), Tr(1986));
}

TEST_F(Workers, LeaveWithAnEventOnlyWhenTheyWereThere) {
    workers().AddWorker(kLogger);
    const CEventLog log({eMSG::Worker_Remove});

    // The shopkeeper was never hired, so only the logger's leaving is told.
    workers().RemoveWorker(kShopkeeper);
    workers().RemoveWorker(kLogger);

    ASSERT_EQ(log.listPayload.size(), 1u);
    EXPECT_EQ(log.listPayload[0].Get<eMSG::sWorker_Remove>()->nID, kLogger);
    EXPECT_THAT(Ids(), IsEmpty());
}

TEST_F(Workers, AreAllUnpaidEachMorningWithOneNotice) {
    const CEventLog log({eMSG::Notify_Add});
    // A morning without workers brings no payday notice, so the one counted below comes from the
    // second morning.
    StartDay();
    EXPECT_THAT(PaydayNotices(log), IsEmpty());

    workers().AddWorker(kShopkeeper);
    workers().AddWorker(kLogger);
    // New workers start unpaid, so they are paid here first; otherwise the final check would hold
    // without the reset.
    for (CWorker* pWorker : workers().GetAllWorker()) pWorker->SetPayState(true);
    EXPECT_EQ(workers().GetWorker(kLogger)->GetWorkStateDesc(), "");
    StartDay();

    const auto listNotice = PaydayNotices(log);
    ASSERT_EQ(listNotice.size(), 1u);
    EXPECT_EQ(listNotice[0].szName, Tr(4363));
    EXPECT_EQ(listNotice[0].szTitle, Tr(4364));
    EXPECT_EQ(listNotice[0].szDesc, Tr(4365));
    for (const CWorker* pWorker : workers().GetAllWorker()) EXPECT_FALSE(pWorker->IsPayed()) << pWorker->configID();
}

// The clock tells only of the mornings that it shows: a jump from one afternoon to the next morning is no payday.
TEST_F(Workers, StayPaidThroughAClockJumpFromDayToDay) {
    workers().AddWorker(kShopkeeper);
    workers().GetWorker(kShopkeeper)->SetPayState(true);
    IClockSystem& clock = *Systems().clockSystem;
    ASSERT_EQ(clock.IsCurDayOrNight(), eClockDayAndNight::Day);

    // 20 hours in one step, 72000 seconds, go from day to day across the night without ending the
    // pay.
    clock.AddGameTime(20 * 3600);

    ASSERT_EQ(clock.IsCurDayOrNight(), eClockDayAndNight::Day);
    EXPECT_TRUE(workers().GetWorker(kShopkeeper)->IsPayed());
    // In two steps of 12 hours the clock does reach a payday, and the worker is unpaid again.
    clock.AddGameTime(12 * 3600);
    clock.AddGameTime(12 * 3600);
    EXPECT_FALSE(workers().GetWorker(kShopkeeper)->IsPayed());
}

TEST_F(Workers, FightInThePartyBeforeTheyWorkInABuilding) {
    workers().AddWorker(kShopkeeper);
    workers().AddWorker(kLogger);
    workers().AddWorker(kFighter);
    const int nYard = buildings().CreateBuilding(kLumberYard);
    buildings().AddWorker(nYard, kLogger);
    // The fighter is put to work in the yard and into the party as well, so both states could
    // apply; Fight has to win.
    buildings().AddWorker(nYard, kFighter);
    StandInSceneWithTeamates({kFighter});

    const CWorker& fighter = *workers().GetWorker(kFighter);
    EXPECT_EQ(fighter.GetState(), eWorkerState::Fight);
    EXPECT_EQ(fighter.GetStateDesc(), Tr(1981));
    const CWorker& logger = *workers().GetWorker(kLogger);
    EXPECT_EQ(logger.GetState(), eWorkerState::Working);
    // A working worker is described by the name of the building, an idle one by an empty text.
    EXPECT_EQ(logger.GetStateDesc(), FindConfig<sBuildingConfig>(kLumberYard)->szStringName);
    EXPECT_EQ(workers().GetWorker(kShopkeeper)->GetState(), eWorkerState::Empty);
    EXPECT_EQ(workers().GetWorker(kShopkeeper)->GetStateDesc(), "");
}

TEST_F(Workers, MayBeHiredUpToTheSlotsOfTheTents) {
    buildings().CreateBuilding(kWorkbench);
    // The workbench has no slots for workers. The two tents below then bring the limit to 4, which
    // is 2 for each tent.
    EXPECT_EQ(workers().GetWorkerLimitUpper(), 0);

    buildings().CreateBuilding(kTent);
    buildings().CreateBuilding(kTent);

    EXPECT_EQ(workers().GetWorkerLimitUpper(), 4);
}

TEST_F(Workers, KeepTheirNamesAndPayThroughASaveAndDropWorkersWhoseRowIsGone) {
    workers().AddWorker(kAttendant);
    workers().AddWorker(kShopkeeper);
    // A name unlike the one in the config row shows that the name comes from the save.
    workers().GetWorker(kAttendant)->SetName("小芳");
    workers().GetWorker(kShopkeeper)->SetPayState(true);
    sDBGameWorld world;
    Systems().workerSystem->SaveToDB(world);
    // Appended after the saving, since the roster would not take this worker on; loading has to
    // skip the row.
    world.list_Worker.push_back({.nConfigID = kNoSuchWorker, .szName = "gone", .bPayed = true});

    CClientGlobal::Instance().ExitGameWorld();
    CClientGlobal::Instance().EnterGameWorld();
    // Set up after the world is entered again, so it hears the loading alone, which must bring
    // workers back without an Add.
    const CEventLog log({eMSG::Worker_Add});
    Systems().workerSystem->LoadFromDB(world);

    EXPECT_THAT(log.listEvent, IsEmpty());
    EXPECT_THAT(Ids(), ElementsAre(kShopkeeper, kAttendant));
    EXPECT_EQ(workers().GetWorker(kAttendant)->szName(), "小芳");
    EXPECT_FALSE(workers().GetWorker(kAttendant)->IsPayed());
    EXPECT_TRUE(workers().GetWorker(kShopkeeper)->IsPayed());
}

}  // namespace
