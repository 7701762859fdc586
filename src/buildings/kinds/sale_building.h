#pragma once

#include "buildings/kinds/clock_working_building.h"
#include "core/events.h"

/// The shop of the shelter. While it is open, its paid worker sells a unit of the dearest good in its queue each time
/// the sale time has passed; what is sold waits among its outputs to be turned into coins. The sale time is the row's
/// base, shortened or lengthened by the worker's talents and clothes, and drawn anew after each sale.
class CBuilding_Sale final : public CClockWorkingBuilding, public BaseCore::IEventExecuteSink {
public:
    void OnExecute(eMSG::EVENT eEvent, int dwSrcID, const engine::Any& sData) override;

    /// Game seconds, though the name says otherwise; 0 until first worked out.
    int GetTargetRealTime() const { return m_nTargetRealTime; }

protected:
    float CalculateInputProgress(int nIndex) const override;
    bool OnCreate() override;
    void OnRelease() override;
    void OnActive() override;
    void OnShutDown() override;
    void OnReqOperate() override;
    void OnStartWorking() override;
    void OnStopWorking() override { StopListeningToClock(); }
    bool WorkSubStep(int nPrev, int nCur) override;

private:
    void ExStartWorking() { ListenToClock(eClockPriority::Building); }
    void ResetTimeCount();
    void CalculateTargetTime();
    /// The dearest row that the shop can sell, the later one on equal prices; row 0 when it can sell none.
    int ChooseRowToSell() const;
    void SellFrom(int nIndex);

    int m_nTargetRealTime = 0;
};
