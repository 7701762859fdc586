/*
 * Grows all rows of a farmland or a pen through the same clock steps and puts what a ripe row
 * bears into the building's output. The shared class does the timing, and the two kinds supply
 * their figures through YieldOf, each from its own table. A row that has borne starts again from
 * 0.
 */
#include "buildings/kinds/farmland_and_pen.h"

#include "data/tables/material_config.h"
#include "data/tables/production_config.h"
#include "windows/buildings/building_window_records.h"

float CGrowingBuilding::CalculateInputProgress(int nIndex) const {
    const auto& listRow = InputRows();
    if (nIndex < 0 || nIndex >= std::ssize(listRow)) return 0;
    const auto yield = YieldOf(listRow[nIndex].nConfigID);
    return yield ? WorkProgress(listRow[nIndex].fPassedGameTime, yield->nRealSecondsPerYield) : 0;
}

bool CGrowingBuilding::OnCreate() {
    SetSwitchQuietly(true);
    return true;
}

bool CGrowingBuilding::WorkSubStep(int nPrev, int nCur) {
    if (!IsSwitchedOn() || InputRows().empty()) return false;
    // A yield fires events whose listeners may change the rows, so the count is read again for every row.
    for (int i = 0; i < std::ssize(InputRows()); ++i) GrowRow(i, nPrev, nCur);
    return true;
}

void CGrowingBuilding::GrowRow(int nIndex, int nPrev, int nCur) {
    auto& row = InputRows()[nIndex];
    // The speed-up ends once a step goes past its target, and that whole step then runs at plain
    // speed: with a target of 100, the step from 90 to 120 adds 30.
    if (row.nSpeedUpTargetGameTime != 0 && row.nSpeedUpTargetGameTime < nCur) {
        row.nSpeedUpPercent = 0;
        row.nSpeedUpTargetGameTime = 0;
    }
    // At 50 percent, a step of 30 seconds adds 45.
    row.fPassedGameTime += static_cast<float>(row.nSpeedUpPercent + 100) / 100.0f * static_cast<float>(nCur - nPrev);
    // Negated so that a NaN progress, from a make time of 0, does not bear.
    if (!(CalculateInputProgress(nIndex) >= 1)) return;
    // Cleared before the output is added, because listeners may change the rows and `row` must not
    // be used after that.
    row.fPassedGameTime = 0;
    if (const auto yield = YieldOf(row.nConfigID)) AddWorkingOutputData(yield->nMaterialID, yield->nNum, true);
}

void CBuilding_Farmland::OnReqOperate() {
    OpenWindow(CUIDefine::eUIWnd::UI_Game_Farmland, sUI_Game_Farmland{GetBuildingID()});
}

void CBuilding_Farmland::OnSpeedUpInputData(int /*nIndex*/) {
    const int nNow = Clock::Now();
    // The step of length 0 adds no time, but a row that already has enough bears now.
    OnClockChange(kBuildingClockID, nNow, nNow);
}

std::optional<CGrowingBuilding::sYield> CBuilding_Farmland::YieldOf(int nConfigID) const {
    const auto pSeed = Table<CFarmlandConfigLoader>().GetConfig(nConfigID);
    if (!pSeed) return std::nullopt;
    return sYield{pSeed->nMakeTime, pSeed->nMakeMaterialID, pSeed->nMakeNum};
}

void CBuilding_Breed::OnReqOperate() {
    OpenWindow(CUIDefine::eUIWnd::UI_Game_Breed, sUI_Game_Breed{GetBuildingID()});
}

std::optional<CGrowingBuilding::sYield> CBuilding_Breed::YieldOf(int nConfigID) const {
    const auto pAnimal = FindConfig<sAnimalConfig>(nConfigID);
    if (!pAnimal) return std::nullopt;
    return sYield{pAnimal->nProduceTime, pAnimal->nProductID, pAnimal->nProductNum};
}
