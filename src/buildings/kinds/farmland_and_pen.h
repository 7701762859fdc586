#pragma once

#include <optional>

#include "buildings/kinds/clock_working_building.h"

/// A plot or a pen whose rows each grow on their own and bear again and again while they stay in place. Every row
/// grows at once, faster by its speed-up percent until the speed-up ends.
class CGrowingBuilding : public CClockWorkingBuilding {
protected:
    /// What a seed or an animal gives, and how often.
    struct sYield {
        int nRealSecondsPerYield = 0;
        int nMaterialID = 0;
        int nNum = 0;
    };

    float CalculateInputProgress(int nIndex) const final;
    bool OnCreate() final;
    void OnRelease() final { StopListeningToClock(); }
    void OnActive() final { ListenToClock(eClockPriority::Building); }
    void OnShutDown() final { StopListeningToClock(); }
    bool WorkSubStep(int nPrev, int nCur) final;

    /// None for a seed or an animal that has no row.
    virtual std::optional<sYield> YieldOf(int nConfigID) const = 0;

private:
    void GrowRow(int nIndex, int nPrev, int nCur);
};

/// Fields of crops. Fertilising a plot grows it at once over no time, which also ends the speed-ups that are over.
class CBuilding_Farmland final : public CGrowingBuilding {
protected:
    void OnReqOperate() override;
    void OnSpeedUpInputData(int nIndex) override;
    std::optional<sYield> YieldOf(int nConfigID) const override;
};

/// A pen of animals that give eggs, milk or wool.
class CBuilding_Breed final : public CGrowingBuilding {
protected:
    void OnReqOperate() override;
    std::optional<sYield> YieldOf(int nConfigID) const override;
};
