#pragma once

#include "buildings/kinds/clock_working_building.h"
#include "data/tables/production_config.h"

/// A workshop where a paid worker makes its one material. How fast depends on the tool, the clothes and the talents
/// he has for its kind of work; without any, nothing comes of it. Its one input row never runs out: it only carries
/// the time towards the next unit, which is lost whenever nobody paid is there to work.
class CBuilding_Produce final : public CClockWorkingBuilding {
public:
    /// Whatever the time, the unit in hand starts again.
    void ResetInputDataTime(int nGameTimeSeconds);

protected:
    float CalculateInputProgress(int nIndex) const override;
    bool OnCreate() override;
    void OnRelease() override { StopListeningToClock(); }
    void OnActive() override;
    void OnShutDown() override { StopListeningToClock(); }
    void OnReqOperate() override;
    bool WorkSubStep(int nPrev, int nCur) override;

private:
    ConfigPtr<sProduceConfig> ProduceRow() const;
};

/// A workshop that works without anyone, such as the bee box, whose bees make honey on their own: one unit in the
/// make time of its production row, while it stands at a point. Its one input row carries the time, as a worked
/// workshop's does.
class CBuilding_ProduceWithoutWorker final : public CClockWorkingBuilding {
protected:
    float CalculateInputProgress(int nIndex) const override;
    bool OnCreate() override;
    void OnRelease() override { StopListeningToClock(); }
    void OnActive() override;
    void OnShutDown() override { StopListeningToClock(); }
    void OnReqOperate() override;
    bool WorkSubStep(int nPrev, int nCur) override;

private:
    ConfigPtr<sProduceConfig> ProduceRow() const;
};
