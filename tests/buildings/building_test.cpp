/*
 * Tests the bookkeeping of the building system: numbering, binding to points, stacked goods, fuel,
 * workers and the way through a save. The fixture enters a new game world, and tests reload it
 * from a save record they fill by hand or take from SaveToDB. Several tests start an event log
 * just before the calls they examine, so that they can check which messages were sent, in what
 * order, and that repeated calls stay silent.
 */
#include "building_test.h"

#include "support/game/event_log.h"
#include "support/game/ids.h"

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

namespace {

using Buildings = BuildingTest;

TEST_F(Buildings, AreNumberedOnFromTheHighestSavedIdEvenOfARowThatIsGone) {
    sDBGameWorld world;
    // Row 4242 is in no table, so building 7 is dropped on loading, yet its number stays used and
    // the next building is 8. A failed creation returns 0 and uses up no number, which is why 9
    // follows.
    world.list_Building = {{.nBuildingID = 3, .nConfigID = kWorkbench}, {.nBuildingID = 7, .nConfigID = 4242}};
    ReloadFrom(world);

    EXPECT_THAT(buildings().GetBuildingAll(), ElementsAre(3));
    EXPECT_EQ(buildings().CreateBuilding(kWorkbench), 8);
    EXPECT_EQ(buildings().CreateBuilding(4242), 0);
    EXPECT_EQ(buildings().CreateBuilding(kRefitBench), 9);
}

TEST_F(Buildings, AreFoundAtTheirPointInTheOrderTheyCame) {
    const int nFirst = buildings().CreateBuilding(kWorkbench);
    const int nSecond = buildings().CreateBuilding(kRefitBench);
    const int nLoose = buildings().CreateBuilding(kWorkbench);
    buildings().BindBuilding(nSecond, 101, 4);
    buildings().BindBuilding(nFirst, 101, 4);
    buildings().BindBuilding(nLoose, 101, 0);

    // The second building was bound to the point first, but the one created earlier is found. The
    // order of creation decides, not the order of binding.
    EXPECT_EQ(buildings().GetBuildingID(101, 4), nFirst);
    // Point 0 means standing nowhere: the building counts as unbound, though it is still listed
    // under its scene.
    EXPECT_THAT(buildings().GetUnBindBuildingAll(), ElementsAre(nLoose));
    EXPECT_THAT(buildings().GetBuildingAllBySceneID(101), ElementsAre(nFirst, nSecond, nLoose));
    EXPECT_EQ(buildings().GetBuildingConfigID(nSecond), kRefitBench);
    EXPECT_EQ(buildings().GetBuildingConfigID(99), 0);
}

TEST_F(Buildings, UnbindingTellsWhereTheBuildingStoodAndSendsTheWorkersAway) {
    const int nID = buildings().CreateBuilding(kWorkbench);
    buildings().BindBuilding(nID, 101, 4);
    buildings().AddWorker(nID, 1001);
    buildings().AddWorker(nID, 1001);
    buildings().AddWorker(nID, 1002);
    const CEventLog log({eMSG::Building_UnBind, eMSG::Building_WorkerRemove});

    buildings().UnBindBuilding(nID);

    // The workers leave without a removal message of their own; the unbinding is the one message
    // sent. It carries the old scene and point.
    ASSERT_THAT(log.listEvent, ElementsAre(eMSG::Building_UnBind));
    const auto* pPayload = log.listPayload[0].Get<eMSG::sBuilding_UnBind>();
    EXPECT_EQ(pPayload->nSceneID, 101);
    EXPECT_EQ(pPayload->nPointID, 4);
    EXPECT_THAT(buildings().GetWorkerList(nID), IsEmpty());
}

TEST_F(Buildings, CombineOutputQuietlyAndDeleteInputRowsThatRunOut) {
    const int nID = buildings().CreateBuilding(kWorkbench);
    const CEventLog log({eMSG::Building_AddOutput, eMSG::Building_RemoveInput, eMSG::Building_AddInput});
    buildings().GetBuilding(nID)->AddWorkingOutputData(7, 2, true);
    buildings().GetBuilding(nID)->AddWorkingOutputData(7, 2, true);
    buildings().AddWorkingInputData(nID, kWood, 3, -1);
    buildings().AddWorkingInputData(nID, kWood, 3, 5);
    // The two additions made one row of 3 + 3 = 6. Taking 5 leaves 1, and taking that last one
    // deletes the row. Only the deletion sends a removal message, as only the first addition sent
    // one.
    buildings().RemoveWorkingInputData(nID, 0, 5);
    buildings().RemoveWorkingInputData(nID, 0, 1);

    EXPECT_THAT(log.listEvent,
                ElementsAre(eMSG::Building_AddOutput, eMSG::Building_AddInput, eMSG::Building_RemoveInput));
    ASSERT_EQ(buildings().GetWorkingOutputDataList(nID).size(), 1u);
    EXPECT_EQ(buildings().GetWorkingOutputData(nID, 0).nNum, 4);
    EXPECT_THAT(buildings().GetWorkingInputDataList(nID), IsEmpty());
    // A place outside the list, past its end or negative, gives a row marked as not valid.
    EXPECT_FALSE(buildings().GetWorkingInputData(nID, 5).bIsValid);
    EXPECT_FALSE(buildings().GetWorkingInputData(nID, -1).bIsValid);
}

TEST_F(Buildings, BurnFuelAUnitAtATime) {
    CBuildingBase* pFurnace = buildings().GetBuilding(buildings().CreateBuilding(kFurnace));
    const int nKeep = pFurnace->GetConfig()->nFuelKeepTime;
    // Taking fuel from an empty furnace must leave it at nothing, not below.
    pFurnace->ReduceFuel(1, 600);
    EXPECT_EQ(pFurnace->GetFuelKeepTimeLeft(600), 0);

    pFurnace->AddFuel(4);
    pFurnace->StartWorking();  // Lighting it takes the first unit.
    pFurnace->ReduceFuel(1, 3000);
    // Of 4 units, lighting takes one and ReduceFuel another, so 2 whole units remain beside the
    // one begun at 3000. Times count in steps of 30 game seconds: 3000 is step 100 and 3900 is
    // step 130, so the burning unit has nKeep - 30 left.
    EXPECT_EQ(pFurnace->GetFuelKeepTimeLeft(3900), nKeep * 2 + (100 - 130 + nKeep));
    EXPECT_TRUE(pFurnace->IsWorking(3900));
    // The burning unit and the 2 whole ones last 3 * nKeep steps from 3000. At that very moment
    // the furnace is already out.
    EXPECT_FALSE(pFurnace->IsWorking(3000 + 30 * nKeep * 3));
}

TEST_F(Buildings, GiveBackWhatTheyHold) {
    CBuildingBase* pFurnace = buildings().GetBuilding(buildings().CreateBuilding(kFurnace));
    pFurnace->AddWorkingInputData(5, 2, -1);
    pFurnace->AddWorkingOutputData(5, 1, true);
    pFurnace->AddFuel(3);
    // Input and output of the same material are added up, 2 + 1 = 3, and unburnt fuel comes back
    // as wood, one for each unit.
    EXPECT_THAT(pFurnace->GetReturnItem(), ElementsAre(Pair(5, 3), Pair(kWood, 3)));
}

TEST_F(Buildings, ComeBackFromTheSaveWithoutAFireThatHasNoFuel) {
    const int nFurnace = buildings().CreateBuilding(kFurnace);
    const int nBench = buildings().CreateBuilding(kWorkbench);
    buildings().BindBuilding(nBench, 101, 2);
    buildings().AddUpgradeItem(nBench, 1501);
    buildings().SetBuildingLevel(nBench, 1);
    buildings().AddWorker(nBench, 1001);
    buildings().AddWorker(nBench, 424242);
    // The furnace is started with no fuel in it, so it must come back switched off. The workbench
    // is never started here and still counts as switched on.
    buildings().StartWorking(nFurnace);
    buildings().AddWorkingInputData(nFurnace, kWood, 4, -1);
    sDBGameWorld world;
    buildings().SaveToDB(world);
    world.list_BuildingInput[0].nPassedGameTimeSecond = 12;

    ReloadFrom(world);

    EXPECT_FALSE(buildings().GetBuilding(nFurnace)->IsSwitchedOn());
    EXPECT_TRUE(buildings().GetBuilding(nBench)->IsSwitchedOn());
    EXPECT_TRUE(buildings().IsOwnUpgradeItem(nBench, 1501));
    EXPECT_EQ(buildings().GetBuildingLevel(nBench), 1);
    EXPECT_EQ(buildings().GetBuildingID(101, 2), nBench);
    // Worker 424242 was added to the bench before saving but is not there after loading.
    EXPECT_THAT(buildings().GetWorkerList(nBench), ElementsAre(1001));
    EXPECT_EQ(buildings().GetWorkingInputData(nFurnace, 0).nNum, 4);
}

TEST_F(Buildings, StartOnceAndStopOnce) {
    const int nID = buildings().CreateBuilding(kFurnace);
    buildings().AddFuel(nID, 2);
    // The log starts after the fuel is in, and the second start and the second stop must add
    // nothing to it.
    const CEventLog log({eMSG::Building_StartWorking, eMSG::Building_StopWorking});
    buildings().StartWorking(nID);
    buildings().StartWorking(nID);
    buildings().StopWorking(nID);
    buildings().StopWorking(nID);
    EXPECT_THAT(log.listEvent, ElementsAre(eMSG::Building_StartWorking, eMSG::Building_StopWorking));
}

}  // namespace
