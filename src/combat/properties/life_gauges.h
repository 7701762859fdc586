#pragma once

#include "core/clock_listeners.h"
#include "core/events.h"
#include "engine/base/signal.h"

class CBuffTable;
class CPropertyTable;

/// The rules of energy, hunger and mind, whichever component hosts them. All three are properties, in thousandths.
class CLifeGauges : public IClockGapHandler, public BaseCore::IEventExecuteSink {
public:
    int GetCurEnergy() const;
    int GetMaxEnergy() const;
    int GetCurHungry() const;
    int GetMaxHungry() const;
    int GetCurMind() const;
    int GetMaxMind() const;
    float GetEnergyProgress() const;
    /// The share of the energy bar that a reduced maximum still fills.
    float GetMaxEnergyGainPercent() const;
    /// The mind that each gap of the clock takes, asleep or awake.
    int GetMindDecayPerGap() const;

    /// Up to the maximum at most, and raises `onEnergyChange`.
    void AddCurEnergy(int nValue);
    /// Restarts the rest after which energy comes back.
    void ReduceCurEnergy(int nValue);
    void AddCurHungry(int nValue, bool bShowFlowTips);
    void ReduceCurHungry(int nValue);
    void AddCurMind(int nValue);
    void ReduceCurMind(int nValue);

    /// These leave the owner with the one buff of the band that the gauge is in.
    void CheckHungryBuff();
    void CheckMindBuff();
    void CheckRecoverEnergy(float fDt);

    void OnClockGap(int nClockID, int nGapNum, int nGameTimeSecond) override;
    void OnExecute(eMSG::EVENT eEvent, int dwSrcID, const engine::Any& sData) override;

    engine::Signal<> onEnergyChange;

protected:
    /// Either may be null.
    virtual CPropertyTable* OwnerProperties() const = 0;
    virtual CBuffTable* OwnerBuffs() const = 0;

    /// The owner's properties and buffs, through OwnerProperties and OwnerBuffs unless an owner keeps them
    /// elsewhere.
    virtual int ReadProperty(int nKey) const;
    virtual void WriteProperty(int nKey, int nValue);
    virtual float MaxShare(int nKey) const;
    virtual bool OwnerHasBuff(int nBuffID) const;
    virtual void OwnerAddBuff(int nBuffID);
    virtual void OwnerRemoveBuff(int nBuffID);

    /// Listens to the clock and to sleeps, and begins a new rest.
    void StartLiving();
    void StopDecay();
    void StopLiving();

public:
    struct sBands;

private:
    void KeepBandBuff(const sBands& bands, int nValue);
    int Read(int nKey) const;
    void Write(int nKey, std::int64_t nValue);
    void Raise(int nKey, int nMaxKey, int nValue);
    void Lower(int nKey, int nValue);

    /// The sleeps in progress.
    int m_nSleepLock = 0;
    /// Seconds since energy was last spent.
    float m_fGapTimeCount = 0;
};
