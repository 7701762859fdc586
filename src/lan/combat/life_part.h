#pragma once

#include "lan/entities/lan_entity.h"

namespace LAN {

/// Energy, hunger and mind of a player's character, on that player's machine.
class CLanLifePart : public CLanEntityPartNetBase {
public:
    static void Describe(engine::Schema<CLanLifePart>& schema);

    virtual void AddCurHungry(int nValue, bool bShowTips);
    virtual void AddCurMind(int nValue);
    /// In thousandths.
    virtual int GetCurEnergy() const;
    /// Restarts the rest after which energy comes back.
    virtual void ReduceCurEnergy(int nValue);
    /// Energy over its maximum, 0..1.
    virtual float GetEnergyProgress() const;
    /// The gain on maximum energy, in percent.
    virtual float GetEnergyGainPercent() const;
};

}  // namespace LAN
