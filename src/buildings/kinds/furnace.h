#pragma once

#include "buildings/kinds/clock_working_building.h"

/// Smelts the first material of its queue, a unit at a time, into the one or two products of its recipe, while fuel
/// burns. Lighting it takes a unit at once; each further unit is taken when the one before has burnt out. It goes out
/// when the queue is empty, or when the last unit has burnt out.
class CBuilding_Furnace final : public CClockWorkingBuilding {
protected:
    float CalculateInputProgress(int nIndex) const override;
    bool OnCreate() override;
    void OnRelease() override { StopListeningToClock(); }
    void OnActive() override;
    void OnShutDown() override { StopWorking(); }
    void OnReqOperate() override;
    bool CanStartWorking() const override { return GetFuelNum() > 0; }
    void OnStartWorking() override;
    void OnStopWorking() override { StopListeningToClock(); }
    /// The next material starts from nothing.
    void OnWorkingInputDataDelete(int nIndex) override;
    bool WorkSubStep(int nPrev, int nCur) override;

private:
    void ExStartWorking();
    void ResetInputTime();
    void SmeltFirstRow(int nPrev, int nCur);
    /// The unit that burns now has lasted its time by then.
    bool IsFuelUnitBurntOut(int nGameTimeSecond) const;
};
