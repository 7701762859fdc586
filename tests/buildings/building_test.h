#pragma once

#include <gmock/gmock.h>

#include "buildings/building_system.h"
#include "core/client_global.h"
#include "save/db_game_world.h"
#include "support/game/game_test.h"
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
    static constexpr int kHomeScene = 101;

    BuildingTest() { CClientGlobal::Instance().EnterGameWorld(); }

    static CBuildingSystem& buildings() { return dynamic_cast<CBuildingSystem&>(*Systems().buildingSystem); }
    static IClockSystem& clock() { return *Systems().clockSystem; }

    /// A new building of that row, standing at a point of the shelter.
    static int Build(int nConfigID, int nPointID = 1) {
        const int nID = buildings().CreateBuilding(nConfigID);
        buildings().BindBuilding(nID, kHomeScene, nPointID);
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
    static sDBGameWorld SaveBuildings() {
        sDBGameWorld world;
        buildings().SaveToDB(world);
        return world;
    }
};
