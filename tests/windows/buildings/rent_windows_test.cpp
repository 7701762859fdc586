/*
 * Checks the two rent windows, the plain one and the one with a keeper, by the rent they show for
 * a room, its furniture and the keeper's talents. Furniture is set through the rent system and
 * keepers through the building system, mostly before the window is opened, and the figure is then
 * read from the base class both windows share. Other tests choose and dismiss the keeper by clicks
 * and enter the room, which has to load its scene.
 */
#include <gmock/gmock.h>

#include "buildings/building_system.h"
#include "buildings/staff/rent_system.h"
#include "buildings/staff/worker_system.h"
#include "data/language_mgr.h"
#include "support/game/game_test.h"
#include "support/game/ids.h"
#include "support/game/table_rows.h"
#include "ui/ui_mgr.h"
#include "windows/buildings/building_window_records.h"
#include "windows/buildings/rent_windows.h"
#include "windows/character/worker_windows.h"
#include "world/scene_system.h"

namespace {

// Furniture is stored under these room numbers, not under the building id that Build returns, so
// SetFurnitureID must be given these.
constexpr int kRoomOfGuestRoom = 1;
constexpr int kRoomOfInn = 2;

class RentWindows : public GameTest {
protected:
    RentWindows() { game.ArriveHome(); }

    static IBuildingSystem& buildings() { return *Systems().buildingSystem; }
    static IRentSystem& rents() { return *Systems().rentSystem; }
    static int Build(int nConfigID) {
        const int nID = buildings().CreateBuilding(nConfigID);
        buildings().BindBuilding(nID, 101, 1);
        return nID;
    }
    static void Hire(int nWorkerID) {
        Systems().workerSystem->AddWorker(nWorkerID);
        Systems().workerSystem->GetWorker(nWorkerID)->SetPayState(true);
    }
    // Both windows are hidden first, so that opening a building a second time shows it afresh and
    // not as the last case left it.
    void Open(int nBuildingID) {
        HideWnd(eUIWnd::UI_Game_Rent);
        HideWnd(eUIWnd::UI_Game_RentWithWorker);
        game.Step(2);
        buildings().ReqOpearte(nBuildingID);
        game.Step(3);
    }
    void ClickAndStep(const Spot& spot) {
        game.Click(spot);
        game.Step(3);
    }
    // The cast to the common base lets one helper read either window; its result is used
    // unchecked, so the window must exist. An empty optional means there is no room to charge for,
    // which is not the same as a rent of 0.
    static std::optional<int> Rent(eUIWnd eWnd) { return dynamic_cast<CUIRentWindowBase*>(FindWnd(eWnd))->ShownRent(); }
};

TEST_F(RentWindows, TheRentIsTheRoomsWithWhatItsFurnitureAdds) {
    const int nRoom = Build(kGuestRoom);
    rents().SetFurnitureID(kRoomOfGuestRoom, 1, kBed);
    rents().SetFurnitureID(kRoomOfGuestRoom, 3, kLantern);
    Open(nRoom);
    game.Screenshot("rent_guest_room");

    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_Rent));
    // The rent of the room and what both pieces add, the bed at point 1 and the lantern at point
    // 3, in one sum.
    EXPECT_EQ(Rent(eUIWnd::UI_Game_Rent), 40);
    EXPECT_TRUE(game.Sees(Tr(kTextRent, 40)));
    EXPECT_FALSE(game.IsShown("UI_Game_Rent/Bt_Worker"));
}

TEST_F(RentWindows, TheKeepersTalentsRaiseTheRentByTheirPercentRoundedUp) {
    // Both talents act on property 202, but the first has a word where its number belongs.
    AddTableRows(eGameConfigType::Talent,
                 "Id,Level,Name_Text,OperateProperty,OperateParam\n1891,1,乱写,202,many\n1892,1,勤快,202,7");
    AddTableRows(
        eGameConfigType::Unit,
        "Id,Name_Text,Desc_Text,AvatarID,Class\n1091,阿甲,伙计。,25,3\n1092,阿乙,伙计。,25,3\n1093,阿丙,伙计。,25,3");
    // Talents are written as id=level and joined by plus signs, and their order matters. For 1091
    // the sum takes 50 from 1800 and stops at 1891, so the 7 of 1892 is never added: 150 x 56 /
    // 100 = 84, where 157 would have given 87.92. For 1092 it stops before anything counts, which
    // leaves 56.
    AddTableRows(eGameConfigType::Worker,
                 "Id,Enum,Price,Talent\n1091,5,15,1800=2+1891=1+1892=1\n1092,5,15,1891=1+1800=2\n1093,5,15,1892=1");
    struct Case {
        const char* szName;
        int nWorkerID;
        int nRent;
    } cases[] = {
        {"no worker", 0, 56},
        // 50 coins and the table's 6, with 50 percent: 150 x 56 / 100.
        {"the attendant", kAttendant, 84},
        // The sum stops at a parameter that is no number; the 50 before it counts.
        {"a bad talent after a good one", 1091, 84},
        {"a bad talent first", 1092, 56},
        // 107 x 56 / 100 = 59.92.
        {"seven percent", 1093, 60},
    };
    // One inn with one table serves all the cases, so the loop has to send the previous worker
    // away before it assigns the next.
    const int nInn = Build(kInn);
    rents().SetFurnitureID(kRoomOfInn, 2, kTable);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        for (const int nOld : buildings().GetWorkerList(nInn)) buildings().RemoveWorker(nInn, nOld);
        // An id of 0 stands for no worker, and the inn then stays empty.
        if (c.nWorkerID != 0) {
            Hire(c.nWorkerID);
            // His pay plays no part in what the window shows.
            Systems().workerSystem->GetWorker(c.nWorkerID)->SetPayState(false);
            buildings().AddWorker(nInn, c.nWorkerID);
        }
        Open(nInn);
        ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_RentWithWorker));
        EXPECT_EQ(Rent(eUIWnd::UI_Game_RentWithWorker), c.nRent);
        EXPECT_EQ(game.IsShown("UI_Game_RentWithWorker/Bt_Worker/Panel_NotEmpty"), c.nWorkerID != 0);
    }
}

TEST_F(RentWindows, TheKeeperIsChosenAndSentHomeThroughThePicker) {
    const int nInn = Build(kInn);
    Hire(kAttendant);
    Open(nInn);
    EXPECT_EQ(Rent(eUIWnd::UI_Game_RentWithWorker), 50);

    ClickAndStep("UI_Game_RentWithWorker/Bt_Worker");
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_SelectIdleWorker));
    ClickAndStep(
        game.Shown("UI_Game_SelectIdleWorker/ScrollList_Worker").GetInChildren<CUIIdleWorkerItem>()->GetNode());
    EXPECT_THAT(buildings().GetWorkerList(nInn), testing::ElementsAre(kAttendant));
    // The inn has no furniture here, so this is 150 x 50 / 100. Open is not called again, so the
    // window has to work the rent out anew by itself once the keeper changes.
    EXPECT_EQ(Rent(eUIWnd::UI_Game_RentWithWorker), 75);
    game.Screenshot("rent_inn_kept");

    ClickAndStep("UI_Game_RentWithWorker/Bt_Worker");
    ClickAndStep("UI_Game_SelectIdleWorker/Bt_Remove");
    EXPECT_TRUE(buildings().GetWorkerList(nInn).empty());
    EXPECT_EQ(Rent(eUIWnd::UI_Game_RentWithWorker), 50);
    EXPECT_TRUE(game.IsShown("UI_Game_RentWithWorker/Bt_Worker/Panel_Empty"));
}

TEST_F(RentWindows, EnteringLoadsTheRoomsSceneAndARoomlessBuildingStaysShut) {
    // The Param column holds a word and no number, which leaves this building without a room.
    AddTableRows(eGameConfigType::Building, "Id,Class,Name_Text,Desc_Text,Icon,Param\n9913,10,空屋,没有房间,,none");
    // Its building opens no window for it; a script could.
    ShowWnd(eUIWnd::UI_Game_Rent, sUI_Game_Rent{.nBuildingID = Build(9913)});
    game.Step(3);
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_Rent));
    EXPECT_EQ(Rent(eUIWnd::UI_Game_Rent), std::nullopt);
    ClickAndStep("UI_Game_Rent/Bt_Enter");
    EXPECT_TRUE(IsWndVisible(eUIWnd::UI_Game_Rent)) << "no room to go into";

    // Open also hides the roomless window left from above, so the check after the next click is
    // about the guest room alone.
    Open(Build(kGuestRoom));
    ClickAndStep("UI_Game_Rent/Bt_Enter");
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_Rent));
    // Loading takes a number of steps that is not fixed, so the test waits for the scene to arrive
    // and does not count them.
    game.StepUntil([] { return Systems().sceneSystem->GetCurSceneID() == kGuestRoomScene; });
}

}  // namespace
