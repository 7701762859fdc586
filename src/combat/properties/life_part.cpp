/*
 * Ties the gauges to an entity's properties and buffs and to its launch, enabling and frames.
 */
#include "combat/properties/life_part.h"

#include "combat/buffs/buff_part.h"
#include "combat/entity_parts.h"
#include "combat/properties/property_part.h"
#include "engine/scene/time.h"

CPropertyTable* CLifePart::OwnerProperties() const {
    return EntityParts::PropertiesOf(entity());
}

CBuffTable* CLifePart::OwnerBuffs() const {
    return entity() ? entity()->buffPart.Get() : nullptr;
}

void CLifePart::OnMonoLaunchActive() {
    m_bInit = true;
    StartLiving();
    // Energy is filled at launch only; enabling again keeps what was left.
    AddCurEnergy(GetMaxEnergy());
    CheckHungryBuff();
    CheckMindBuff();
}

void CLifePart::OnEnabled() {
    // Before the launch there is nothing to resume; OnMonoLaunchActive does the first start.
    if (!m_bInit) return;
    StartLiving();
    CheckHungryBuff();
    CheckMindBuff();
}

void CLifePart::OnFrame() {
    CheckRecoverEnergy(engine::Time::Delta());
}
