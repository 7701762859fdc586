/*
 * Drives the player's character records through the character system and checks what they keep,
 * what they drop and which events they tell. Most tests share a fixture that fetches the record of
 * kPlayer anew for each call, changes it directly or by firing an event, and then reads its lists
 * and mount id back. Saves go into a plain sDBGameWorld value, so a save, a load and a second save
 * can be compared row by row. The last test runs the whole game instead, because letting captured
 * teammates go hangs on a real scene change.
 */
#include <gmock/gmock.h>

#include "items/item_test.h"
#include "player/character_system.h"
#include "save/db_content.h"
#include "support/game/game_test.h"
#include "support/game/ids.h"
#include "ui/ui_define.h"
#include "ui/ui_mgr.h"
#include "world/game_scene_mgr.h"
#include "world/scene_system.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class CharacterRecords : public ItemTest {
protected:
    static ICharacterSystem& characters() { return *Systems().characterSystem; }
    // Adding is used as fetching: a test calls this many times and expects its changes to pile up,
    // so adding an id that has a record must hand back that record and not a new one.
    static CCharacterSystemData& Record() { return *characters().AddCharacterSytemData(kPlayer); }
    static int Count(const CEventLog& log, eMSG::EVENT eEvent) {
        return static_cast<int>(std::ranges::count(log.listEvent, eEvent));
    }
};

TEST_F(CharacterRecords, SaveAndLoadKeepTheListsInOrderAndForgetTheCapturedTeammates) {
    Record().AddTemateNormal(1004);
    Record().AddTemateNormal(1002);
    Record().AddTemateCapture(1005);
    Record().AddQuicklyShortcut(9);
    Record().AddQuicklyShortcut(4);
    Record().SetMountDBID(12);
    // A second record with empty lists gives the save two rows; row 1 is checked at the end to
    // show that nothing spilled over from the player's row.
    characters().AddCharacterSytemData(1001);

    sDBGameWorld world;
    characters().SaveToDB(world);
    CClientGlobal::Instance().ExitGameWorld();
    CClientGlobal::Instance().EnterGameWorld();
    characters().LoadFromDB(world);
    sDBGameWorld again;
    characters().SaveToDB(again);

    ASSERT_EQ(again.list_CharacterData.size(), 2u);
    EXPECT_EQ(again.list_CharacterData, world.list_CharacterData);
    const CCharacterSystemData& loaded = *characters().GetCharacterSystemData(kPlayer);
    // 1004 was added before 1002 and shortcut 9 before 4, so a list sorted by id on its way
    // through the save would fail here.
    EXPECT_THAT(loaded.listTeamateNormal(), ElementsAre(1004, 1002));
    EXPECT_THAT(loaded.listQuicklyShortcutDBID(), ElementsAre(9u, 4u));
    EXPECT_EQ(loaded.nMountDBID(), 12u);
    EXPECT_THAT(loaded.listTeamateCapture(), IsEmpty());
    EXPECT_THAT(again.list_CharacterData[1].listTeamateNormal, IsEmpty());
}

TEST_F(CharacterRecords, RepeatedSavedRowsLeaveOneRecordWithTheLastRow) {
    sDBGameWorld world;
    world.list_CharacterData = {{.nCustomID = kPlayer, .listTeamateNormal = {1001}},
                                {.nCustomID = kPlayer, .listTeamateNormal = {1002}}};
    characters().LoadFromDB(world);

    // Worker 1002 stands in the last row only. Its removal empties the list if that row replaced
    // the first; merged rows would still leave 1001 behind.
    Events::Fire(eMSG::Worker_Remove, eMSG::sWorker_Remove{1002});

    EXPECT_THAT(Record().listTeamateNormal(), IsEmpty());
    sDBGameWorld saved;
    characters().SaveToDB(saved);
    EXPECT_EQ(saved.list_CharacterData.size(), 1u);
}

TEST_F(CharacterRecords, ListsChangeOnlyForNewIdsAndTellOnlyRealChanges) {
    // Five of the seven calls below tell something: the first add of 5, the removal of 5, and the
    // three mount calls. The repeated add and the removal of the absent 6 are silent, whereas
    // setting mount 3 a second time is told again.
    CEventLog log({eMSG::Character_QuicklyShortcut_Add, eMSG::Character_QuicklyShortcut_Remove, eMSG::Mount_Change});

    Record().AddQuicklyShortcut(5);
    Record().AddQuicklyShortcut(5);
    Record().RemoveQuicklyShortcut(6);
    Record().RemoveQuicklyShortcut(5);
    Record().SetMountDBID(3);
    Record().SetMountDBID(3);
    Record().RemoveMountDBID();

    EXPECT_THAT(log.listEvent, ElementsAre(eMSG::Character_QuicklyShortcut_Add, eMSG::Character_QuicklyShortcut_Remove,
                                           eMSG::Mount_Change, eMSG::Mount_Change, eMSG::Mount_Change));
}

TEST_F(CharacterRecords, ARemovedWorkerLeavesBothTeammateLists) {
    Record().AddTemateNormal(kMiner);
    // The same worker goes into both lists, so one event has to clear both.
    Record().AddTemateCapture(kMiner);

    Events::Fire(eMSG::Worker_Remove, eMSG::sWorker_Remove{kMiner});

    EXPECT_THAT(Record().listTeamateNormal(), IsEmpty());
    EXPECT_THAT(Record().listTeamateCapture(), IsEmpty());
}

TEST_F(CharacterRecords, ShortcutItemsOutsideTheBagAndEquipmentDropOffAtTheNextEquipmentChange) {
    CMaterial* pInBag = Give(kWood, 2);
    CMaterial* pStored = Give(kStone, 1);
    CMaterial* pWorn = Give(kClub);
    Record().AddQuicklyShortcut(pInBag->DBID());
    Record().AddQuicklyShortcut(pStored->DBID());
    Record().AddQuicklyShortcut(pWorn->DBID());
    Record().AddQuicklyShortcut(424242);
    equipment().EquipEquipment(pWorn->UID(), kPlayer, kPlayer);
    containers().RemoveMaterialFromContainer(kPlayer, eContainerTypeEnum::Bag, pStored->UID(), false);
    // The stone moves into the bag of owner 77, so the item still exists but is no longer the
    // player's. Shortcut 424242 covers the other case, an id that none of the items given here is
    // meant to have.
    containers().AddMaterialToContainer(77, eContainerTypeEnum::Bag, pStored->UID(), false);

    // Fired after the move, since an equipment change told while the stone was still in the bag
    // would have kept its shortcut. The wood in the bag and the worn club stay, in the order they
    // were added.
    Events::Fire(eMSG::Equipment_Change, eMSG::sEquipment_Change{kPlayer});

    EXPECT_THAT(Record().listQuicklyShortcutDBID(), ElementsAre(pInBag->DBID(), pWorn->DBID()));
}

TEST_F(CharacterRecords, ADestroyedOrMissingMountIsTakenOffOnce) {
    CMaterial* pMount = Give(kStone);
    Record().SetMountDBID(pMount->DBID());
    // The log starts after the mount is set, because setting it is told as a Mount_Change too and
    // would spoil the count of one.
    CEventLog log({eMSG::Mount_Change});

    materials().DestroyMaterial(pMount->UID(), true);
    EXPECT_EQ(Record().nMountDBID(), 0u);
    EXPECT_EQ(Count(log, eMSG::Mount_Change), 1);

    Record().SetMountDBID(999999);
    // Cleared for the same reason: the set just above has added an entry of its own.
    log.listEvent.clear();
    Events::Fire(eMSG::GameWorldInitComplete);
    EXPECT_EQ(Record().nMountDBID(), 0u);
    EXPECT_EQ(Count(log, eMSG::Mount_Change), 1);
}

}  // namespace

namespace {

using CapturedTeammates = GameTest;

TEST_F(CapturedTeammates, StayBehindInAPlaceThatDoesNotTakeThem) {
    game.ArriveHome();
    const int nPlayer = CGameSceneMgr::GetCurrentChararcterCustomID();
    ASSERT_NE(nPlayer, 0);
    Systems().characterSystem->AddCharacterSytemData(nPlayer)->AddTemateCapture(7);

    // The shelter's row takes no captured teammates, so coming back to it lets them go.
    Systems().sceneSystem->LoadScene(101, 0, true, false, eLoadingColor::Black);
    // Waits for the loading window to appear before waiting for it to go. Without this step the
    // next wait could end at once, before the change of scene has begun.
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Common_Loading); }, 2);
    // The scene manager is tested for null as well, so the wait goes on while there is none.
    game.StepUntil([] { return CGameSceneMgr::Instance() && !IsWndVisible(eUIWnd::UI_Common_Loading); }, 10);
    EXPECT_TRUE(Systems().characterSystem->GetCharacterSystemData(nPlayer)->listTeamateCapture().empty());
}

}  // namespace
