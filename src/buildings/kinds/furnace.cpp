/*
 * Runs a furnace on two timers: the time gathered by the first row of the queue, and the time
 * since the last fuel unit was taken. Starting takes a unit and begins listening to the clock.
 * Each step then smelts, takes more fuel if the unit has burnt out, and decides whether the
 * furnace goes out.
 */
#include "buildings/kinds/furnace.h"

#include "data/tables/production_config.h"
#include "windows/buildings/building_window_records.h"

namespace {

constexpr int kOneUnit = 1;

ConfigPtr<sFurnaceConfig> RecipeOf(int nMaterialID) {
    return Table<CFurnaceConfigLoader>().GetConfig(nMaterialID);
}

}  // namespace

float CBuilding_Furnace::CalculateInputProgress(int nIndex) const {
    const auto& listRow = InputRows();
    if (nIndex < 0 || nIndex >= std::ssize(listRow)) return 0;
    const auto pRecipe = RecipeOf(listRow[nIndex].nConfigID);
    return pRecipe ? WorkProgress(listRow[nIndex].fPassedGameTime, pRecipe->nMakeTime) : 0;
}

bool CBuilding_Furnace::OnCreate() {
    SetSwitchQuietly(false);
    return true;
}

void CBuilding_Furnace::OnActive() {
    // A furnace that is already switched on takes a new unit here but keeps the time its rows have
    // gathered, unlike in OnStartWorking.
    if (IsSwitchedOn() && GetFuelNum() > 0) ExStartWorking();
}

void CBuilding_Furnace::OnReqOperate() {
    OpenWindow(CUIDefine::eUIWnd::UI_Game_Furnace, sUI_Game_Furnace{GetBuildingID()});
}

void CBuilding_Furnace::OnStartWorking() {
    ResetInputTime();
    ExStartWorking();
}

void CBuilding_Furnace::OnWorkingInputDataDelete(int nIndex) {
    if (nIndex == 0) ResetInputTime();
}

void CBuilding_Furnace::ExStartWorking() {
    if (GetFuelNum() <= 0) {
        StopWorking();
        return;
    }
    ReduceFuel(kOneUnit, Clock::Now());
    ListenToClock(eClockPriority::Building);
}

void CBuilding_Furnace::ResetInputTime() {
    for (auto& row : InputRows()) row.fPassedGameTime = 0;
}

bool CBuilding_Furnace::IsFuelUnitBurntOut(int nGameTimeSecond) const {
    // Counted in ticks: game second 3000 is tick 100, so a unit taken at tick 40 with a keep time
    // of 60 has just burnt out.
    return nGameTimeSecond / kGameSecondsPerTick - GetLastReduceFuelTime() >= GetConfig()->nFuelKeepTime;
}

bool CBuilding_Furnace::WorkSubStep(int nPrev, int nCur) {
    if (!IsSwitchedOn()) return false;
    if (!InputRows().empty()) SmeltFirstRow(nPrev, nCur);
    if (IsFuelUnitBurntOut(nCur) && GetFuelNum() > 0) ReduceFuel(kOneUnit, nCur);
    // Burning is tested again after refuelling, since a fuel count of 0 alone does not put the
    // furnace out: the last unit may have just been lit.
    if (InputRows().empty() || (IsFuelUnitBurntOut(nCur) && GetFuelNum() == 0)) {
        StopWorking();
        return false;
    }
    return true;
}

// The events of the outputs may change the queue, so row 0 is looked up again after each of them.
void CBuilding_Furnace::SmeltFirstRow(int nPrev, int nCur) {
    const auto pRecipe = RecipeOf(InputRows()[0].nConfigID);
    if (!pRecipe) {
        // Without a recipe the whole row goes, not one unit, so that it cannot hold up the
        // materials behind it.
        RemoveWorkingInputData(0, InputRows()[0].nNum);
        return;
    }
    InputRows()[0].fPassedGameTime += static_cast<float>(nCur - nPrev);
    // Negated so that a NaN progress waits as well.
    if (!(CalculateInputProgress(0) >= 1)) return;
    InputRows()[0].fPassedGameTime = 0;
    for (const auto& product : {pRecipe->pItem_1, pRecipe->pItem_2}) {
        // A recipe with a single product leaves the other item's ID or count at 0.
        if (product.nID != 0 && product.nNum != 0) AddWorkingOutputData(product.nID, product.nNum, true);
    }
    RemoveWorkingInputData(0, kOneUnit);
}
