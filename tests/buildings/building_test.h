#pragma once

#include <gmock/gmock.h>

#include "buildings/building_system.h"
#include "buildings/staff/worker_system.h"
#include "core/client_global.h"
#include "core/clock_listeners.h"
#include "core/game_system.h"
#include "items/containers/container_system.h"
#include "items/equipment/equipment_system.h"
#include "items/materials/material.h"
#include "save/db_game_world.h"
#include "support/game/game_test.h"
#include "support/game/ids.h"
#include "world/clock/clock_system.h"

/// A material and a count, as the buildings list them.
struct Stack {
    int nConfigID = 0;
    int nNum = 0;
    bool operator==(const Stack&) const = default;
    friend void PrintTo(const Stack& stack, std::ostream* os) { *os << stack.nNum << " of " << stack.nConfigID; }
};

/// The game world of a new game, with its buildings at hand and the clock moved by hand.
class BuildingTest : public GameTest {
protected:
    BuildingTest() { CClientGlobal::Instance().EnterGameWorld(); }

    static CBuildingSystem& buildings() { return dynamic_cast<CBuildingSystem&>(*Systems().buildingSystem); }
    static IClockSystem& clock() { return *Systems().clockSystem; }
    static IWorkerSystem& workers() { return *Systems().workerSystem; }

    /// Takes a worker on, paid for today, and puts him in the building.
    static CWorker& Staff(int nBuildingID, int nWorkerID) {
        workers().AddWorker(nWorkerID);
        CWorker* pWorker = workers().GetWorker(nWorkerID);
        pWorker->SetPayState(true);
        buildings().AddWorker(nBuildingID, nWorkerID);
        return *pWorker;
    }
    /// Gives the worker a tool or clothes from the player's bag to wear.
    static void Dress(int nWorkerID, int nItemID) {
        Systems().containerSystem->AddMaterialToContainer(kPlayer, eContainerTypeEnum::Bag, nItemID, 1, true);
        const auto listItem =
            Systems().containerSystem->GetMaterielByConfigID(kPlayer, eContainerTypeEnum::Bag, nItemID);
        Systems().equipmentSystem->EquipEquipment(listItem.back()->UID(), nWorkerID, kPlayer);
    }
    /// The game seconds that the building's input row has gathered, as the save writes them: rounded up.
    static int SavedPassedTime(int nBuildingID, int nIndex = 0) {
        const sDBGameWorld world = SaveBuildings();
        int nRow = 0;
        for (const auto& row : world.list_BuildingInput) {
            if (row.nBuildingID == nBuildingID && nRow++ == nIndex) return row.nPassedGameTimeSecond;
        }
        return -1;
    }
    /// To that many real seconds before the next morning.
    static void JumpToBeforeMorning(int nRealSeconds) {
        clock().AddGameTime(clock().GetNextDayGameTimeSeconds() - nRealSeconds * kGameSecondsPerTick);
    }

    /// A new building of that row, standing at a point of the shelter.
    static int Build(int nConfigID, int nPointID = 1) {
        const int nID = buildings().CreateBuilding(nConfigID);
        buildings().BindBuilding(nID, kHome, nPointID);
        return nID;
    }
    /// One real second of the clock at a time.
    static void Tick(int nTicks = 1) {
        for (int i = 0; i < nTicks; ++i) clock().AddGameTime(kGameSecondsPerTick);
    }
    /// That many real seconds of game time, a tick at a time or in one jump of the clock.
    static void PassRealSeconds(int nSeconds, bool bJump) {
        if (bJump)
            clock().AddGameTime(nSeconds * kGameSecondsPerTick);
        else
            Tick(nSeconds);
    }
    static std::vector<Stack> Outputs(int nBuildingID) {
        std::vector<Stack> listStack;
        for (const auto& row : buildings().GetWorkingOutputDataList(nBuildingID))
            listStack.push_back({row.nConfigID, row.nNum});
        return listStack;
    }
    static std::vector<Stack> Inputs(int nBuildingID) {
        std::vector<Stack> listStack;
        for (const auto& row : buildings().GetWorkingInputDataList(nBuildingID))
            listStack.push_back({row.nConfigID, row.nNum});
        return listStack;
    }
    /// Leaves the game world and comes back into it with this save.
    static void ReloadFrom(const sDBGameWorld& world) {
        CClientGlobal::Instance().ExitGameWorld();
        CClientGlobal::Instance().EnterGameWorld();
        buildings().LoadFromDB(world);
    }
    /// Saves the whole game to its file, leaves the game world and comes back into it from that file.
    void SaveAndComeBack() {
        const int nNow = Clock::Now();
        bool bSaved = false;
        CGameSystem::Instance().SaveToDB([&](bool bSucc) { bSaved = bSucc; }, false);
        game.StepUntil([&] { return bSaved; });
        CClientGlobal::Instance().ExitGameWorld();
        CClientGlobal::Instance().EnterGameWorld();
        ASSERT_EQ(Clock::Now(), nNow) << "the clock is moved by hand alone";
    }
    static sDBGameWorld SaveBuildings() {
        sDBGameWorld world;
        buildings().SaveToDB(world);
        return world;
    }
};
