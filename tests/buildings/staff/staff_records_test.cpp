/*
 * Checks what the rent, sale, boxing and hunt systems store, which events their changes fire and
 * what a save brings back. The fixture enters a game world; a test then changes a system through
 * its interface and reads back the system, often beside an event log set up before the change. The
 * save tests first write the system into an sDBGameWorld and then pass it to Reload, which leaves
 * and re-enters the world and loads the rows. They fetch the system again afterwards.
 */
#include <gmock/gmock.h>

#include "buildings/staff/boxing_system.h"
#include "buildings/staff/hunt_system.h"
#include "buildings/staff/rent_system.h"
#include "buildings/staff/sale_system.h"
#include "core/client_global.h"
#include "save/db_game_world.h"
#include "support/game/event_log.h"
#include "support/game/game_test.h"
#include "support/game/ids.h"

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

namespace {

constexpr int kNoSuchRoom = 9;
constexpr int kGone = 5799;  ///< Not in the material table.

class StaffRecords : public GameTest {
protected:
    StaffRecords() { CClientGlobal::Instance().EnterGameWorld(); }

    /// Leaves the game world and enters it again, handing the system the save.
    template <class System>
    static void Reload(const sDBGameWorld& world, engine::Ref<System> sGameSystems::* getter) {
        // The member pointer is resolved only after the world has been entered again, so the load
        // reaches the system that the game holds then. The save must be written before this call.
        CClientGlobal::Instance().ExitGameWorld();
        CClientGlobal::Instance().EnterGameWorld();
        (Systems().*getter)->LoadFromDB(world);
    }
};

TEST_F(StaffRecords, RoomsWithoutARentRowHoldNothing) {
    IRentSystem& rents = *Systems().rentSystem;
    const CEventLog log({eMSG::Rent_FurnitureSet, eMSG::Rent_FurnitureRemove});

    // Setting furniture in a room without a rent row is dropped silently: the point reads 0, no
    // event fires and no rent data comes into being.
    rents.SetFurnitureID(kNoSuchRoom, 1, kBed);

    EXPECT_EQ(rents.GetFurnitureID(kNoSuchRoom, 1), 0);
    EXPECT_THAT(rents.GetAllFurniture(kNoSuchRoom), IsEmpty());
    EXPECT_THAT(log.listEvent, IsEmpty());
    EXPECT_EQ(dynamic_cast<CRentSystem&>(rents).GetRentData(kNoSuchRoom), nullptr);
}

TEST_F(StaffRecords, FurnitureReplacesWhatStoodOnThePointAndCountsOncePerPoint) {
    IRentSystem& rents = *Systems().rentSystem;
    const CEventLog log({eMSG::Rent_FurnitureSet, eMSG::Rent_FurnitureRemove});

    // Point 2 is filled before point 1, so the list checked below shows the order of the points
    // and not that of placing.
    rents.SetFurnitureID(kRentGuestRoom, 2, kTable);
    rents.SetFurnitureID(kRentGuestRoom, 1, kTable);
    // Replacing the table with a bed fires one more Set and no Remove.
    rents.SetFurnitureID(kRentGuestRoom, 1, kBed);
    rents.SetFurnitureID(kRentGuestRoom, 3, kTable);
    rents.RemoveFurnitureID(kRentGuestRoom, 3);
    // The point is already empty, so this second removal fires nothing: six calls leave five
    // events.
    rents.RemoveFurnitureID(kRentGuestRoom, 3);

    EXPECT_THAT(log.listEvent, ElementsAre(eMSG::Rent_FurnitureSet, eMSG::Rent_FurnitureSet, eMSG::Rent_FurnitureSet,
                                           eMSG::Rent_FurnitureSet, eMSG::Rent_FurnitureRemove));
    const auto& removed = *log.listPayload.back().Get<eMSG::sRent_FurnitureRemove>();
    EXPECT_EQ(removed.nID, kRentGuestRoom);
    EXPECT_EQ(removed.nPointID, 3);
    EXPECT_EQ(rents.GetFurnitureID(kRentGuestRoom, 1), kBed);
    EXPECT_EQ(rents.GetFurnitureID(kRentGuestRoom, 3), 0);
    EXPECT_THAT(rents.GetAllFurniture(kRentGuestRoom), ElementsAre(kBed, kTable));
    // Two points with the same material give two entries, since the list goes by point and not by
    // distinct piece.
    rents.SetFurnitureID(kRentGuestRoom, 1, kTable);
    EXPECT_THAT(rents.GetAllFurniture(kRentGuestRoom), ElementsAre(kTable, kTable));
}

TEST_F(StaffRecords, FurnitureComesBackFromTheSaveInItsRoomsWithoutPiecesThatAreGone) {
    Systems().rentSystem->SetFurnitureID(kRentGuestRoom, 1, kBed);
    Systems().rentSystem->SetFurnitureID(kRentInn, 1, kTable);
    Systems().rentSystem->SetFurnitureID(kRentInn, 2, kBed);
    sDBGameWorld world;
    Systems().rentSystem->SaveToDB(world);
    // These rows join the saved ones by hand. The first names a material without a row and is
    // dropped at loading, so point 3 reads 0.
    world.list_FurniturePoint.push_back({.nID = kRentInn, .nPointID = 3, .nMaterialID = kGone});
    // A second row for point 1 of the inn: the later row wins, so wood replaces the saved table.
    world.list_FurniturePoint.push_back({.nID = kRentInn, .nPointID = 1, .nMaterialID = kWood});

    Reload(world, &sGameSystems::rentSystem);

    IRentSystem& rents = *Systems().rentSystem;
    EXPECT_THAT(rents.GetAllFurniture(kRentGuestRoom), ElementsAre(kBed));
    EXPECT_THAT(rents.GetAllFurniture(kRentInn), ElementsAre(kWood, kBed));
    EXPECT_EQ(rents.GetFurnitureID(kRentInn, 3), 0);
}

TEST_F(StaffRecords, TheSaleListSumsAndDropsWhatFallsBelowOne) {
    ISaleSystem& sale = *Systems().saleSystem;
    const CEventLog log({eMSG::Sale_UpdateItem});

    sale.AddItem(kTable, 2);
    sale.AddItem(kWood, 3);
    sale.AddItem(kTable, 4);
    EXPECT_THAT(sale.GetAllItem(), ElementsAre(Pair(kTable, 6), Pair(kWood, 3)));
    // 6 - 5 leaves 1, which stays listed. Below, 3 - 3 drops the wood and 1 - 7 drops the table
    // without leaving a negative number.
    sale.RemoveItem(kTable, 5);
    EXPECT_EQ(sale.GetItemNum(kTable), 1);
    sale.RemoveItem(kWood, 3);
    sale.RemoveItem(kTable, 7);
    EXPECT_EQ(sale.GetItemNum(kTable), 0);
    EXPECT_THAT(sale.GetAllItem(), IsEmpty());
    // Three additions and three removals made one event each, even where more was removed than was
    // there.
    EXPECT_EQ(log.listEvent.size(), 6u);

    sale.RemoveItem(kBed, 1);
    EXPECT_EQ(log.listEvent.size(), 6u);
    // These three calls take the log from 6 to 9, although the bed is not listed when ClearItem is
    // called.
    sale.ClearItem(kBed);
    sale.AddItem(kBed, 1);
    sale.ClearAllItem();
    EXPECT_EQ(log.listEvent.size(), 9u);
    EXPECT_THAT(sale.GetAllItem(), IsEmpty());
}

TEST_F(StaffRecords, TournamentsAreRecordedByNumber) {
    IBoxingSystem& boxing = *Systems().boxingSystem;
    // With nothing recorded the count already stands at 1, so the first result below is stored
    // under number 2.
    EXPECT_EQ(boxing.GetOrganiseCount(), 1);
    EXPECT_EQ(boxing.GetLastWinBoxingID(), 0);
    EXPECT_EQ(boxing.GetLastOrganiseGameTime(), 0);
    EXPECT_FALSE(boxing.IsWin_OrganiseCount(1));
    EXPECT_FALSE(boxing.IsWin_BoxingID(0));

    boxing.SetBoxingResult(boxing.GetOrganiseCount() + 1, boxing.GetLastWinBoxingID() + 1, 1000);
    boxing.SetBoxingResult(boxing.GetOrganiseCount() + 1, boxing.GetLastWinBoxingID() + 1, 2000);
    // A winning ID of 0 records a tournament that was not won.
    boxing.SetBoxingResult(boxing.GetOrganiseCount() + 1, 0, 3000);

    EXPECT_EQ(boxing.GetOrganiseCount(), 4);
    EXPECT_TRUE(boxing.IsWin_OrganiseCount(2));
    EXPECT_TRUE(boxing.IsWin_OrganiseCount(3));
    EXPECT_FALSE(boxing.IsWin_OrganiseCount(4));
    EXPECT_TRUE(boxing.IsWin_BoxingID(2));
    // The third result was stored with ID 0, so the lookup for 0 now finds it, where it found
    // nothing before.
    EXPECT_TRUE(boxing.IsWin_BoxingID(0));
    // The lost tournament leaves the last win at 2, but its time still becomes the last one.
    EXPECT_EQ(boxing.GetLastWinBoxingID(), 2);
    EXPECT_EQ(boxing.GetLastOrganiseGameTime(), 3000);

    // Number 4 is recorded a second time: the winning ID is updated to 3, while the time stays
    // 3000.
    boxing.SetBoxingResult(4, 3, 9999);
    EXPECT_EQ(boxing.GetLastWinBoxingID(), 3);
    EXPECT_EQ(boxing.GetLastOrganiseGameTime(), 3000);
}

TEST_F(StaffRecords, TournamentsComeBackFromTheSave) {
    Systems().boxingSystem->SetBoxingResult(2, 1, 1000);
    Systems().boxingSystem->SetBoxingResult(3, 0, 2000);
    sDBGameWorld world;
    Systems().boxingSystem->SaveToDB(world);
    // Numbers 2 and 3 have rows; the starting count of 1 has none.
    ASSERT_EQ(world.list_Boxing.size(), 2u);

    Reload(world, &sGameSystems::boxingSystem);

    IBoxingSystem& boxing = *Systems().boxingSystem;
    EXPECT_EQ(boxing.GetOrganiseCount(), 3);
    EXPECT_TRUE(boxing.IsWin_OrganiseCount(2));
    EXPECT_FALSE(boxing.IsWin_OrganiseCount(3));
    EXPECT_EQ(boxing.GetLastWinBoxingID(), 1);
    EXPECT_EQ(boxing.GetLastOrganiseGameTime(), 2000);
}

TEST_F(StaffRecords, AHuntIsReplacedByTheNextBaitOnItsTrapAndRemovedOnce) {
    IHuntSystem& hunts = *Systems().huntSystem;
    const CEventLog log({eMSG::Hunt_Add, eMSG::Hunt_Remove});

    hunts.AddHunt(11001, 5601, 100);
    // New bait on the same trap overwrites the hunt and fires another Add, with no Remove between.
    hunts.AddHunt(11001, 5602, 200);
    // No hunt is on this trap, so nothing is fired.
    hunts.RemoveHunt(11002);
    sHuntData data;
    ASSERT_TRUE(hunts.GetHuntData(11001, data));
    EXPECT_EQ(data.nBaitID, 5602);
    EXPECT_EQ(data.nStartGameTime, 200);
    hunts.RemoveHunt(11001);

    EXPECT_THAT(log.listEvent, ElementsAre(eMSG::Hunt_Add, eMSG::Hunt_Add, eMSG::Hunt_Remove));
    EXPECT_EQ(log.listPayload[2].Get<eMSG::sHunt_Remove>()->nHuntID, 11001);
    EXPECT_FALSE(hunts.GetHuntData(11001, data));
}

TEST_F(StaffRecords, HuntsComeBackFromTheSaveQuietly) {
    Systems().huntSystem->AddHunt(11001, 5601, 100);
    Systems().huntSystem->AddHunt(12001, 5602, 300);
    sDBGameWorld world;
    Systems().huntSystem->SaveToDB(world);

    // The log starts after the two hunts were added and before the reload, so it would catch an
    // Add fired by the loading.
    const CEventLog log({eMSG::Hunt_Add});
    Reload(world, &sGameSystems::huntSystem);

    EXPECT_THAT(log.listEvent, IsEmpty());
    sHuntData data;
    ASSERT_TRUE(Systems().huntSystem->GetHuntData(12001, data));
    EXPECT_EQ(data.nHuntID, 12001);
    EXPECT_EQ(data.nBaitID, 5602);
    EXPECT_EQ(data.nStartGameTime, 300);
    EXPECT_TRUE(Systems().huntSystem->GetHuntData(11001, data));
}

}  // namespace
