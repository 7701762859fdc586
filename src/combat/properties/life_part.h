/*
 * Hosts the gauge rules on an entity and joins their start and stop to its life cycle.
 */
#pragma once

#include "combat/entity.h"
#include "combat/properties/life_gauges.h"

/// A character's energy, hunger and mind.
class CLifePart final : public CLaunched<eMonoLaunchPriority::LifePart, CEntityPartBase>, public CLifeGauges {
private:
    CPropertyTable* OwnerProperties() const override;
    CBuffTable* OwnerBuffs() const override;

    void OnMonoLaunchActive() override;
    // Stops only the clock's drain; disabling also drops the sleep events.
    void OnMonoLaunchShutDown() override { StopDecay(); }
    void OnEnabled() override;
    void OnDisabled() override { StopLiving(); }
    void OnFrame() override;

    bool m_bInit = false;
};
