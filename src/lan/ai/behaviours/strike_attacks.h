#pragma once

#include "lan/ai/behaviours/attack_behavior.h"

namespace LAN {

/// A strike of the sector before the creature, foretold by a sector that follows it on every machine for the whole
/// preparation.
class CLanBehavior_Attack_NearSector final : public CLanBehavior_Attack {
protected:
    void OnActive(const engine::Any& obj) override;
    void OnStartAttackPrepare() override;
    void OnAttackPrepareEnd() override;
    void OnAttackDoEvent() override;
    void OnAttackDoEnd() override {}

private:
    /// Fills the hit record from the creature as it stands, before each hit test.
    void FillFightData();

    /// The gain of the record that the activation handed in; the creature's own gain is added afresh at each fill.
    int m_nHandedDamageGain = 0;
};

}  // namespace LAN
