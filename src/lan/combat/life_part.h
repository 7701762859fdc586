#pragma once

#include "combat/properties/life_gauges.h"
#include "lan/entities/lan_entity.h"

namespace LAN {

/// Energy, hunger and mind of a player's character, on that player's machine: the single-player rules over the
/// networked character's properties and buffs. Nothing of them travels.
class CLanLifePart : public CLanEntityPartNetBase, public CLifeGauges {
public:
    static void Describe(engine::Schema<CLanLifePart>& schema);

    /// Only on the local player's own copy, and not while its character is dead; once a gap, whatever its count.
    void OnClockGap(int nClockID, int nGapNum, int nGameTimeSecond) override;
    /// The share of the energy bar that a reduced maximum still fills, as the head bar reads it.
    float GetEnergyGainPercent() const { return GetMaxEnergyGainPercent(); }

protected:
    CPropertyTable* OwnerProperties() const override { return nullptr; }
    CBuffTable* OwnerBuffs() const override { return nullptr; }
    int ReadProperty(int nKey) const override;
    void WriteProperty(int nKey, int nValue) override;
    float MaxShare(int nKey) const override;
    bool OwnerHasBuff(int nBuffID) const override;
    void OwnerAddBuff(int nBuffID) override;
    void OwnerRemoveBuff(int nBuffID) override;

private:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;

    /// The local player's own copy with a character that is alive.
    bool IsLiving() const;
};

}  // namespace LAN
