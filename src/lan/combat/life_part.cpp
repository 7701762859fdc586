#include "lan/combat/life_part.h"

#include "engine/scene/schema.h"

namespace LAN {

// TODO(fight object): the networked life part.

void CLanLifePart::Describe(engine::Schema<CLanLifePart>& schema) {
    schema.Inherit<CLanEntityPartNetBase>();
}

void CLanLifePart::AddCurHungry(int /*nValue*/, bool /*bShowTips*/) {}

void CLanLifePart::AddCurMind(int /*nValue*/) {}

int CLanLifePart::GetCurEnergy() const {
    return 0;
}

void CLanLifePart::ReduceCurEnergy(int /*nValue*/) {}

float CLanLifePart::GetEnergyProgress() const {
    return 0;
}

float CLanLifePart::GetEnergyGainPercent() const {
    return 0;
}

}  // namespace LAN
